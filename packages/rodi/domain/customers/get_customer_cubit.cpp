/*
 * Delivers one customer in up to two steps, a local read by id and a back office read by phone,
 * and publishes the outcome as the cubit's state. getCustomer and showCustomer both put a record
 * on show and start getCustomerOnline for it, getCustomer only when asked to. The lookups share
 * one generation counter, raised at the start of each, and a reply whose number is no longer
 * current is dropped without a state.
 */
#include "rodi/domain/customers/get_customer_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

// The shared pointer is a by-value parameter, so the coroutine frame keeps the use case alive
// until the read ends; a reference to the caller's temporary would dangle after the first
// suspension.
QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>> localCustomerRead(std::shared_ptr<GetCustomerUseCase> useCase,
                                                                      qint64 id) {
    co_return co_await useCase->call(id);
}

QCoro::Task<zt_core::Resource<std::optional<zt_core::CustomerDetail>>> onlineCustomerRead(
    std::shared_ptr<GetCustomerUseCase> useCase, QString phone, std::optional<qint64> customerId) {
    co_return co_await useCase->online(std::move(phone), customerId);
}

const QString kNotOnBackOffice =
    QStringLiteral("The back office did not answer for this customer by its phone; the figures shown are not refreshed.");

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
        online_ = [](QString phone, std::optional<qint64> customerId) {
            return onlineCustomerRead(zt_core::CoreDependencyInjection::inject<GetCustomerUseCase>(), std::move(phone),
                                      customerId);
        };
    }
}

QCoro::Task<void> GetCustomerCubit::getCustomer(qint64 customerId, bool online) {
    QPointer<GetCustomerCubit> self(this);
    const quint64 asked = ++generation_;
    emitState(GetCustomerLoading{});
    auto reading = source_(customerId);
    const zt_core::Resource<zt_core::CustomerDetail> answer = co_await std::move(reading);
    // With lookups 1 and 2 in flight generation_ is 2, so reply 1 is dropped even when it arrives
    // last.
    if (!self || asked != generation_) co_return;
    if (const auto* error = std::get_if<zt_core::Error<zt_core::CustomerDetail>>(&answer)) {
        emitState(GetCustomerError{error->message});
        co_return;
    }
    const zt_core::CustomerDetail found = std::get<zt_core::Result<zt_core::CustomerDetail>>(answer).data;
    // Starting the refresh raises generation_ past asked. The local result below is emitted
    // without another check, so it is not dropped as outdated.
    if (online) zt_logging::runGuarded(getCustomerOnline(found.info.phone, found.info.customerID));
    emitState(GetCustomerResult{found});
}

QCoro::Task<void> GetCustomerCubit::getCustomerOnline(QString phone, std::optional<qint64> customerId) {
    QPointer<GetCustomerCubit> self(this);
    const quint64 asked = ++generation_;
    auto reading = online_(std::move(phone), customerId);
    const zt_core::Resource<std::optional<zt_core::CustomerDetail>> answer = co_await std::move(reading);
    if (!self || asked != generation_) co_return;
    // The record of the asked customer that is shown, kept when the refresh
    // brings nothing for it.
    const auto* shown = std::get_if<GetCustomerResult>(&state());
    // A refresh for id 7 while id 5 is on show must not present 5's record as the answer, so it
    // counts as nothing shown.
    if (shown && customerId && shown->customer.info.customerID != *customerId) shown = nullptr;
    if (const auto* error = std::get_if<zt_core::Error<std::optional<zt_core::CustomerDetail>>>(&answer)) {
        if (shown && customerId) {
            // The notice goes out with a copy of the shown record, and fromBackOffice keeps its
            // value, so figures fetched earlier stay marked as the back office's.
            emitState(GetCustomerResult{shown->customer, shown->fromBackOffice, error->message});
        } else {
            emitState(GetCustomerError{error->message});
        }
        co_return;
    }
    const auto& found = std::get<zt_core::Result<std::optional<zt_core::CustomerDetail>>>(answer).data;
    if (found && (!customerId || found->info.customerID == *customerId)) {
        emitState(GetCustomerResult{*found, true});
    } else if (shown && customerId) {
        emitState(GetCustomerResult{shown->customer, shown->fromBackOffice, kNotOnBackOffice});
    }
}

// The record is emitted before the refresh starts, so that getCustomerOnline finds it in the state
// and can keep it when the refresh fails.
void GetCustomerCubit::showCustomer(const zt_core::CustomerDetail& customer) {
    emitState(GetCustomerResult{customer});
    zt_logging::runGuarded(getCustomerOnline(customer.info.phone, customer.info.customerID));
}

}  // namespace rodi

#include "moc_get_customer_cubit.cpp"
