#include "rodi/domain/customers/get_customer_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>> localCustomerRead(std::shared_ptr<GetCustomerUseCase> useCase,
                                                                      qint64 id) {
    co_return co_await useCase->call(id);
}

QCoro::Task<zt_core::Resource<std::optional<zt_core::CustomerDetail>>> onlineCustomerRead(
    std::shared_ptr<GetCustomerUseCase> useCase, QString phone) {
    co_return co_await useCase->online(std::move(phone));
}

}  // namespace

GetCustomerCubit::GetCustomerCubit(Source source, QObject* parent) : GetCustomerCubit(std::move(source), {}, parent) {}

GetCustomerCubit::GetCustomerCubit(Source source, OnlineSource online, QObject* parent)
    : Cubit(GetCustomerInitial{}, parent), source_(std::move(source)), online_(std::move(online)) {
    if (!source_) {
        source_ = [](qint64 id) {
            return localCustomerRead(zt_core::CoreDependencyInjection::inject<GetCustomerUseCase>(), id);
        };
    }
    if (!online_) {
        online_ = [](QString phone) {
            return onlineCustomerRead(zt_core::CoreDependencyInjection::inject<GetCustomerUseCase>(), std::move(phone));
        };
    }
}

QCoro::Task<void> GetCustomerCubit::getCustomer(qint64 customerId, bool online) {
    QPointer<GetCustomerCubit> self(this);
    const quint64 asked = ++generation_;
    emitState(GetCustomerLoading{});
    auto reading = source_(customerId);
    const zt_core::Resource<zt_core::CustomerDetail> answer = co_await std::move(reading);
    if (!self || asked != generation_) co_return;
    if (const auto* error = std::get_if<zt_core::Error<zt_core::CustomerDetail>>(&answer)) {
        emitState(GetCustomerError{error->message});
        co_return;
    }
    const zt_core::CustomerDetail found = std::get<zt_core::Result<zt_core::CustomerDetail>>(answer).data;
    if (online) zt_logging::runGuarded(getCustomerOnline(found.info.phone));
    emitState(GetCustomerResult{found});
}

QCoro::Task<void> GetCustomerCubit::getCustomerOnline(QString phone) {
    QPointer<GetCustomerCubit> self(this);
    const quint64 asked = ++generation_;
    auto reading = online_(std::move(phone));
    const zt_core::Resource<std::optional<zt_core::CustomerDetail>> answer = co_await std::move(reading);
    if (!self || asked != generation_) co_return;
    if (const auto* error = std::get_if<zt_core::Error<std::optional<zt_core::CustomerDetail>>>(&answer)) {
        emitState(GetCustomerError{error->message});
        co_return;
    }
    const auto& found = std::get<zt_core::Result<std::optional<zt_core::CustomerDetail>>>(answer).data;
    if (found) emitState(GetCustomerResult{*found});
}

void GetCustomerCubit::showCustomer(const zt_core::CustomerDetail& customer) {
    emitState(GetCustomerResult{customer});
    zt_logging::runGuarded(getCustomerOnline(customer.info.phone));
}

}  // namespace rodi

#include "moc_get_customer_cubit.cpp"
