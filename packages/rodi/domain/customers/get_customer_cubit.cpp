#include "rodi/domain/customers/get_customer_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>> localCustomerRead(std::shared_ptr<GetCustomerUseCase> useCase,
                                                                      qint64 id) {
    co_return co_await useCase->call(id);
}

}  // namespace

GetCustomerCubit::GetCustomerCubit(Source source, QObject* parent)
    : Cubit(GetCustomerInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        source_ = [](qint64 id) {
            return localCustomerRead(zt_core::CoreDependencyInjection::inject<GetCustomerUseCase>(), id);
        };
    }
}

QCoro::Task<void> GetCustomerCubit::getCustomer(qint64 customerId) {
    QPointer<GetCustomerCubit> self(this);
    emitState(GetCustomerLoading{});
    auto reading = source_(customerId);
    const zt_core::Resource<zt_core::CustomerDetail> answer = co_await std::move(reading);
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<zt_core::CustomerDetail>>(&answer)) {
        emitState(GetCustomerError{error->message});
    } else {
        emitState(GetCustomerResult{std::get<zt_core::Result<zt_core::CustomerDetail>>(answer).data});
    }
}

}  // namespace rodi
