/*
 * Runs a save as up to two calls in a row, a phone change and then the create request, and reports
 * the outcome through the cubit's state. Both calls go through replaceable functions that fall
 * back to the registered use cases. The old and new number of a phone change that went through are
 * remembered between saves, so a retry after a failed create goes straight to the create request.
 */
#include "rodi/domain/customers/create_customer_cubit.h"

#include <memory>

#include <QPointer>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

CreateCustomerCubit::CreateCustomerCubit(PhoneChange phoneChange, Create create, QObject* parent)
    : Cubit(CreateCustomerInitial{}, parent), phoneChange_(std::move(phoneChange)), create_(std::move(create)) {
    if (!phoneChange_) {
        phoneChange_ = [](zt_core::UpdateCustomerPhoneRequest request) {
            return zt_core::CoreDependencyInjection::inject<UpdateCustomerPhoneUseCase>()->call(std::move(request));
        };
    }
    if (!create_) {
        create_ = [](zt_core::CustomerCreateRequest request) {
            return zt_core::CoreDependencyInjection::inject<CreateCustomerUseCase>()->call(std::move(request));
        };
    }
}

QCoro::Task<void> CreateCustomerCubit::saveCustomer(std::optional<zt_core::UpdateCustomerPhoneRequest> phoneRequest,
                                                    zt_core::CustomerCreateRequest createRequest) {
    // A save in flight is the one save: a second call would post a second create.
    if (std::holds_alternative<CreateCustomerLoading>(state())) co_return;
    // If the cubit is deleted while a reply is pending, this dangles on resumption, so self is
    // tested after each co_await before a member is touched.
    QPointer<CreateCustomerCubit> self(this);
    emitState(CreateCustomerLoading{});
    if (phoneRequest && !phoneChangeDone(*phoneRequest)) {
        // A second new number after a change that went through moves on from
        // the number the back office now holds.
        if (changedPhone_ && phoneRequest->oldPhone == changedPhone_->first) phoneRequest->oldPhone = changedPhone_->second;
        const zt_core::UpdateCustomerPhoneRequest sent = *phoneRequest;
        auto changing = phoneChange_(*phoneRequest);
        const zt_core::Resource<zt_core::GenericApiResponse> changed = co_await std::move(changing);
        if (!self) co_return;
        if (const auto* error = std::get_if<zt_core::Error<zt_core::GenericApiResponse>>(&changed)) {
            emitState(CreateCustomerError{error->message});
            co_return;
        }
        // Only the new number is replaced; the first old one stays as the key. After 111 to 222, a
        // request 111 to 333 is sent as 222 to 333 and leaves the pair 111, 333, so repeating 111
        // to 333 counts as done.
        if (!changedPhone_) changedPhone_ = std::pair{sent.oldPhone, sent.phone};
        else changedPhone_->second = sent.phone;
    }
    auto creating = create_(std::move(createRequest));
    const zt_core::Resource<zt_core::CustomerDetail> saved = co_await std::move(creating);
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<zt_core::CustomerDetail>>(&saved)) {
        emitState(CreateCustomerError{error->message});
    } else {
        emitState(CreateCustomerResult{std::get<zt_core::Result<zt_core::CustomerDetail>>(saved).data});
    }
}

bool CreateCustomerCubit::phoneChangeDone(const zt_core::UpdateCustomerPhoneRequest& request) const {
    return changedPhone_ && changedPhone_->first == request.oldPhone && changedPhone_->second == request.phone;
}

}  // namespace rodi

#include "moc_create_customer_cubit.cpp"
