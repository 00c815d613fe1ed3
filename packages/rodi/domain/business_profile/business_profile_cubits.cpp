/*
 * Reads one store or chain record through its use case and reports the progress as cubit states.
 * Both cubits share one coroutine template and differ only in their types and in the call made.
 */
#include "rodi/domain/business_profile/business_profile_cubits.h"

#include <functional>
#include <optional>

#include <QPointer>

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/network/resource.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

// Loading, then the record or the failure's message. A use case that cannot
// be built fails the read with the reason, so the page shows an error rather
// than a spinner for ever.
template <typename T, typename UseCase, typename Loading, typename Loaded, typename Failed, typename State>
QCoro::Task<void> readDetail(zt_core::StateEmitter<State> emitNext,
                             std::function<QCoro::Task<zt_core::Resource<T>>(UseCase&)> read) {
    emitNext(Loading{});
    std::optional<zt_core::Resource<T>> answer;
    try {
        // Stays in scope until the await ends, so the use case outlives the read it started.
        const auto useCase = zt_core::CoreDependencyInjection::inject<UseCase>();
        auto reading = read(*useCase);
        answer = co_await std::move(reading);
    } catch (const std::exception& error) {
        // A thrown exception becomes an Error answer, so both kinds of failure leave through the
        // same Failed state below.
        answer = zt_core::Error<T>{QString::fromUtf8(error.what())};
    }
    if (const auto* found = std::get_if<zt_core::Result<T>>(&*answer)) {
        emitNext(Loaded{found->data});
    } else {
        emitNext(Failed{std::get<zt_core::Error<T>>(*answer).message});
    }
}

}  // namespace

QCoro::Task<void> GetStoreDetailCubit::getStoreDetail(qint64 storeId) {
    // The first five template arguments are named and State is deduced from the emitter. With T
    // and UseCase fixed, the lambda can convert to the std::function parameter; it copies the id.
    co_await readDetail<zt_core::StoreDetail, GetStoresUseCase, GetStoreDetailLoading, GetStoreDetailResult,
                        GetStoreDetailError>(
        emitter(), [storeId](GetStoresUseCase& stores) { return stores.getStoreById(storeId); });
}

QCoro::Task<void> GetChainDetailCubit::getChainDetail(qint64 chainId) {
    co_await readDetail<zt_core::ChainDetail, GetChainUseCase, GetChainDetailLoading, GetChainDetailResult,
                        GetChainDetailError>(
        emitter(), [chainId](GetChainUseCase& chains) { return chains.getChainById(chainId); });
}

}  // namespace rodi

#include "moc_business_profile_cubits.cpp"
