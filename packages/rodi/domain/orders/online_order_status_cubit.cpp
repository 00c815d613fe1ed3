/*
 * Sends one status change through the use case and emits loading, then success or failure. A
 * failure has two sources: the call itself ends in an Error, or it goes through and its inner
 * status reads as a refusal under onlineStatusAnswerIsError. Success hands back the proforma
 * invoice id, so a listener can tell which order changed.
 */
#include "rodi/domain/orders/online_order_status_cubit.h"

#include <QPointer>

#include "rodi/domain/orders/online_order_status_rules.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace page = online_order_page;

UpdateOnlineOrderStatusCubitForOrderDetailPage::UpdateOnlineOrderStatusCubitForOrderDetailPage(
    std::shared_ptr<UpdateOnlineOrderStatusUseCaseForOrderDetail> useCase, QObject* parent)
    : Cubit(page::UpdateOnlineOrderStatusInitial{}, parent), useCase_(std::move(useCase)) {}

UpdateOnlineOrderStatusCubitForOrderDetailPage* UpdateOnlineOrderStatusCubitForOrderDetailPage::fromLocator(
    QObject* parent) {
    // The new object belongs to the given parent; with a null parent the caller has to delete it.
    return new UpdateOnlineOrderStatusCubitForOrderDetailPage(
        zt_core::CoreDependencyInjection::inject<UpdateOnlineOrderStatusUseCaseForOrderDetail>(), parent);
}

QCoro::Task<void> UpdateOnlineOrderStatusCubitForOrderDetailPage::updateOnlineOrderStatus(
    zt_core::Json itemTrackerList, QString message, OnlineOrderStatus status, OnlineOrderType source,
    qint64 productCount, double amount, QString proformaInvoiceId) {
    emitState(page::UpdateOnlineOrderStatusLoading{});
    QPointer<UpdateOnlineOrderStatusCubitForOrderDetailPage> self(this);
    auto sending = useCase_->updateOnlineOrderStatus(message, status, source, productCount, proformaInvoiceId, amount,
                                                     std::move(itemTrackerList));
    const auto answer = co_await std::move(sending);
    // The cubit can be deleted while the call is out, and emitState would then run on a dead
    // object.
    if (!self) co_return;
    using Reply = zt_core::UpdateOnlineOrderStatusResponse;
    if (const auto* result = std::get_if<zt_core::Result<Reply>>(&answer)) {
        // The inner response is tested before its status is read, since it may be absent.
        if (result->data.response && onlineStatusAnswerIsError(result->data.response->status)) {
            emitState(page::UpdateOnlineOrderStatusFailure{result->data.response->message});
        } else {
            emitState(page::UpdateOnlineOrderStatusSuccess{proformaInvoiceId});
        }
    } else {
        emitState(page::UpdateOnlineOrderStatusFailure{std::get<zt_core::Error<Reply>>(answer).message});
    }
}

}  // namespace rodi
