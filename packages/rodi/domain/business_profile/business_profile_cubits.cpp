#include "rodi/domain/business_profile/business_profile_cubits.h"

#include <optional>

#include <QPointer>

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/network/resource.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

// A use case that cannot be built fails the read with the reason, so the page
// shows an error rather than a spinner for ever.
template <typename T>
zt_core::Resource<T> failedLookup(const std::exception& error) {
    return zt_core::Error<T>{QString::fromUtf8(error.what())};
}

}  // namespace

QCoro::Task<void> GetStoreDetailCubit::getStoreDetail(qint64 storeId) {
    auto emitNext = emitter();
    emitNext(GetStoreDetailLoading{});
    std::optional<zt_core::Resource<zt_core::StoreDetail>> answer;
    try {
        const auto useCase = zt_core::CoreDependencyInjection::inject<GetStoresUseCase>();
        auto reading = useCase->getStoreById(storeId);
        answer = co_await std::move(reading);
    } catch (const std::exception& error) {
        answer = failedLookup<zt_core::StoreDetail>(error);
    }
    if (const auto* found = std::get_if<zt_core::Result<zt_core::StoreDetail>>(&*answer)) {
        emitNext(GetStoreDetailResult{found->data});
    } else {
        emitNext(GetStoreDetailError{std::get<zt_core::Error<zt_core::StoreDetail>>(*answer).message});
    }
}

QCoro::Task<void> GetChainDetailCubit::getChainDetail(qint64 chainId) {
    auto emitNext = emitter();
    emitNext(GetChainDetailLoading{});
    std::optional<zt_core::Resource<zt_core::ChainDetail>> answer;
    try {
        const auto useCase = zt_core::CoreDependencyInjection::inject<GetChainUseCase>();
        auto reading = useCase->getChainById(chainId);
        answer = co_await std::move(reading);
    } catch (const std::exception& error) {
        answer = failedLookup<zt_core::ChainDetail>(error);
    }
    if (const auto* found = std::get_if<zt_core::Result<zt_core::ChainDetail>>(&*answer)) {
        emitNext(GetChainDetailResult{found->data});
    } else {
        emitNext(GetChainDetailError{std::get<zt_core::Error<zt_core::ChainDetail>>(*answer).message});
    }
}

}  // namespace rodi

#include "moc_business_profile_cubits.cpp"
