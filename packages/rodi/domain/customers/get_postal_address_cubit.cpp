/*
 * Looks up the post offices of a PIN code through an injected source, or through the located use
 * case when none is given. The list goes back to the awaiting caller; the cubit's own state only
 * moves to Loading.
 */
#include "rodi/domain/customers/get_postal_address_cubit.h"

#include <memory>

#include <QPointer>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

GetPostalAddressCubit::GetPostalAddressCubit(Source source, QObject* parent)
    : Cubit(GetPostalAddressInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        source_ = [](QString pinCode) {
            return zt_core::CoreDependencyInjection::inject<GetPostalAddressUseCase>()->call(std::move(pinCode));
        };
    }
}

QCoro::Task<std::vector<zt_core::PostalAddress>> GetPostalAddressCubit::getInstantPostalAddress(QString pinCode) {
    emitState(GetPostalAddressLoading{});
    auto lookup = source_(std::move(pinCode));
    const zt_core::Resource<std::vector<zt_core::PostalAddress>> answer = co_await std::move(lookup);
    // Any other alternative of the Resource ends in the empty list, so the caller cannot tell a
    // failed lookup from one without matches.
    if (const auto* found = std::get_if<zt_core::Result<std::vector<zt_core::PostalAddress>>>(&answer)) {
        co_return found->data;
    }
    co_return std::vector<zt_core::PostalAddress>{};
}

}  // namespace rodi

#include "moc_get_postal_address_cubit.cpp"
