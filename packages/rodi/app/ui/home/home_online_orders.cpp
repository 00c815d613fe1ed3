/*
 * Turns incoming online orders into banners on the home page, sends the cashier's decision to the
 * back office and prints a kitchen ticket once an acceptance has succeeded. start() creates two
 * cubits whose state changes drive the rest: one reports orders received and resolved, the other
 * the progress of a status update. accept() and reject() both end in updateOrderStatus(), which
 * notes acceptances in acceptancesSent_; onStatusUpdate() consults that set to decide whether the
 * order is loaded and printed. The page or this object can disappear while a coroutine waits, so
 * both are tested again before they are used.
 */
#include "rodi/app/ui/home/home_online_orders.h"

#include <QWidget>

#include "rodi/app/ui/home/order_notification_banner.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "rodi/domain/home/online_order_notifications.h"
#include "rodi/domain/orders/online_order_detail_cubit.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "rodi/domain/usecases/urban_piper/urban_piper_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kOnlineOrdersTag = QStringLiteral("HomeOnlineOrders");

}  // namespace

HomeOnlineOrdersOptions& homeOnlineOrdersOptions() {
    // Built on the first call and shared from then on. The constructor copies the options, so a
    // change made through this reference reaches objects created afterwards, not those already
    // running.
    static HomeOnlineOrdersOptions options;
    return options;
}

// The page is the QObject parent, which deletes this object along with it, and is also kept as a
// QPointer that turns null when the page goes. The slots can therefore test page_ instead of
// relying on the order of destruction.
HomeOnlineOrders::HomeOnlineOrders(QWidget* page, HomeOnlineOrdersOptions options)
    : QObject(page), page_(page), options_(std::move(options)) {}

HomeOnlineOrders::~HomeOnlineOrders() {
    // Closing the page can interrupt a status update that is still loading. The flag limits the
    // call below to a progress indicator this object put up itself.
    if (notifications_) notifications_->close();
    if (progressShown_) zt_core::ProgressHelper::hideProgress();
}

void HomeOnlineOrders::start() {
    if (started_) return;
    // Set ahead of the checks, so the first call is final: if the integration is off or a use case
    // is unregistered then, a later call returns at once even when that has changed.
    started_ = true;
    if (dayShiftFlag("isUrbanpiperIntegrationEnabled") <= 0) return;
    auto realtime = zt_core::injectOrNull<UrbanPiperUseCase>();
    auto orders = zt_core::injectOrNull<FetchOnlineOrderUseCase>();
    auto statuses = zt_core::injectOrNull<UpdateOnlineOrderStatusUseCase>();
    // All three use cases or nothing: the two cubits are created together, so outside this
    // function notifications_ and statusUpdates_ are either both set or both null.
    if (!realtime || !orders || !statuses) return;
    notifications_ = new NotificationCubit(std::move(realtime), std::move(orders), options_.timers, this);
    statusUpdates_ = new UpdateOnlineOrderStatusCubit(std::move(statuses), this);
    // Both connections stand before startListening(), so a state announced during that call is not
    // missed.
    connect(notifications_, &NotificationCubit::stateChanged, this, &HomeOnlineOrders::onNotification);
    connect(statusUpdates_, &UpdateOnlineOrderStatusCubit::stateChanged, this, &HomeOnlineOrders::onStatusUpdate);
    notifications_->startListening();
}

void HomeOnlineOrders::onNotification() {
    if (!page_) return;
    const NotificationState& state = notifications_->state();
    if (const auto* received = std::get_if<NotificationReceived>(&state)) {
        QPointer<HomeOnlineOrders> self(this);
        // Copied out of the state, because the banner's callbacks run when the cashier taps, and
        // by then the cubit may hold another order's state.
        const zt_core::RealtimeUpdateDto update = received->update;
        OrderNotificationBanner::show(
            page_, update,
            [self, update] {
                if (self) self->accept(update);
            },
            [self, update](const QString&) {
                // The banner's reason is not sent: the cashier picks the remark.
                if (self) zt_logging::runGuarded(self->reject(update), kOnlineOrdersTag);
            });
    } else if (const auto* resolved = std::get_if<NotificationOrdersResolved>(&state)) {
        // Each dismissal is started as its own guarded task; the loop does not wait for one banner
        // to go before it starts on the next.
        for (const QString& id : resolved->orderIds) {
            zt_logging::runGuarded(OrderNotificationBanner::dismiss(id), kOnlineOrdersTag);
        }
    }
}

void HomeOnlineOrders::accept(const zt_core::RealtimeUpdateDto& update) { updateOrderStatus(update, true); }

// Takes the update by value: the coroutine is suspended while the remark sheet is open, and a
// reference to the caller's object could dangle by the time the decision is sent.
QCoro::Task<void> HomeOnlineOrders::reject(zt_core::RealtimeUpdateDto update) {
    if (!page_) co_return;
    QPointer<HomeOnlineOrders> self(this);
    // The remarks on offer depend on the kind of order, which is read from the update's summary.
    const QString type = rejectionRemarkType(onlineOrderTypeOf(syncSummaryOf(update)));
    auto picking = RemarkSelectionBottomSheet::navigate(page_, type);
    const std::optional<zt_core::GlobalRemark> remark = co_await std::move(picking);
    // Closed without a choice: the order and its banner stay as they are.
    if (!self || !page_ || !remark) co_return;
    updateOrderStatus(update, false, remark->remark);
}

void HomeOnlineOrders::updateOrderStatus(const zt_core::RealtimeUpdateDto& update, bool accepted,
                                         const QString& message) {
    if (!statusUpdates_) return;
    // syncSummaryOf() hands back a plain value, which cannot tell a missing summary from an empty
    // one. The walk through data, payload and summary below makes that difference, and an empty
    // invoice id stops the update as well, since the answer could not be matched to an order.
    const zt_core::SyncSummary summary = syncSummaryOf(update);
    const bool hasSummary = update.data && update.data->payload && update.data->payload->summary;
    if (!hasSummary || summary.proformaInvoiceId.isEmpty()) {
        zt_logging::debugConsolePrint(QStringLiteral("Order Update Error: Missing summary or proformaInvoiceId"));
        return;
    }
    const OnlineOrderType type = onlineOrderTypeOf(summary);
    const qint64 items = static_cast<qint64>(syncItemsOf(update).size());
    // Noted before the request starts, because onStatusUpdate() looks the id up when the answer
    // arrives. The last decision counts: accepting order A inserts A, and rejecting A afterwards
    // erases it, so the success of that rejection prints no ticket.
    if (accepted) {
        acceptancesSent_.insert(summary.proformaInvoiceId);
    } else {
        acceptancesSent_.erase(summary.proformaInvoiceId);
    }
    zt_logging::runGuarded(statusUpdates_->updateOnlineOrderStatus(summary.proformaInvoiceId, items,
                                                                   onlineOrderDecisionStatus(type, accepted), type,
                                                                   message, summary.total),
                           kOnlineOrdersTag);
}

// Loading puts the progress indicator up and returns; whatever state follows takes it down first
// and is then examined for an outcome.
void HomeOnlineOrders::onStatusUpdate() {
    const UpdateOnlineOrderStatusState& state = statusUpdates_->state();
    if (std::holds_alternative<UpdateOnlineOrderStatusLoading>(state)) {
        if (!page_) return;
        zt_core::ProgressHelper::showProgress(page_, zt_widgets::textsOf(page_)->updating_status());
        progressShown_ = true;
        return;
    }
    // Done before the outcome is looked at, so a state that is neither success nor failure also
    // ends the progress display.
    if (progressShown_) {
        zt_core::ProgressHelper::hideProgress();
        progressShown_ = false;
    }
    QString orderId;
    QString message;
    bool succeeded = false;
    if (const auto* done = std::get_if<UpdateOnlineOrderStatusSuccess>(&state)) {
        orderId = done->orderId;
        succeeded = true;
        if (page_) message = zt_widgets::textsOf(page_)->order_updated_successfully();
    } else if (const auto* failed = std::get_if<UpdateOnlineOrderStatusFailure>(&state)) {
        orderId = failed->orderId;
        message = failed->message;
    } else {
        // Neither an outcome nor loading: there is no order id, so there is no banner to dismiss
        // and nothing to print.
        return;
    }
    if (page_ && !message.isEmpty()) {
        zt_core::SnackBarOptions options;
        options.alertType = succeeded ? zt_core::AlertType::success : zt_core::AlertType::error;
        zt_core::showSnackBar(page_, message, options);
    }
    // The banner goes after a failure too; the snack bar above has then shown the reason, if one
    // was given and the page still stands.
    zt_logging::runGuarded(OrderNotificationBanner::dismiss(orderId), kOnlineOrdersTag);
    // The kitchen starts on an order only once the back office took the
    // acceptance: a refused one prints nothing.
    const bool wasAcceptance = acceptancesSent_.erase(orderId) > 0;
    // erase() above returned 1 for an acceptance waiting for its answer and 0 for a rejection. It
    // runs on failure as well, so a refused acceptance leaves no id behind that a later success
    // could mistake for its own.
    if (succeeded && wasAcceptance) loadAndPrintKot(orderId);
}

void HomeOnlineOrders::loadAndPrintKot(const QString& proformaInvoiceId) {
    auto useCase = zt_core::injectOrNull<FetchOnlineOrderDetailUseCase>();
    if (!useCase) return;
    // One holder per order, so two acceptances in a row print one ticket each.
    auto* detail = new FetchOnlineOrdersDetailsCubit(std::move(useCase), this);
    // The connection is tied to this object, and the holder is its child, so neither outlives it.
    // Intermediate states fall through both branches and leave the holder waiting for its result.
    connect(detail, &FetchOnlineOrdersDetailsCubit::stateChanged, this, [this, detail] {
        const FetchOnlineOrdersDetailsState& state = detail->state();
        if (const auto* found = std::get_if<FetchOnlineOrdersDetailsSuccess>(&state)) {
            zt_logging::runGuarded(printKot(found->order), kOnlineOrdersTag);
            // printKot() has its own copy of the order, so the holder may go while the ticket is
            // still printing. deleteLater() is needed because this code runs inside the holder's
            // own signal, where deleting it at once would destroy the sender.
            detail->deleteLater();
        } else if (std::holds_alternative<FetchOnlineOrdersDetailsError>(state)) {
            detail->deleteLater();
        }
    });
    zt_logging::runGuarded(detail->fetchOnlineOrderDetails(proformaInvoiceId), kOnlineOrdersTag);
}

QCoro::Task<void> HomeOnlineOrders::printKot(OnlineOrderUiModel order) {
    if (!page_) co_return;
    QPointer<HomeOnlineOrders> self(this);
    const zt_core::KotPrintData kot = KotPrintDataHelper().getKotPrintDataFromOnlineOrderDetail(order);
    GenericPrintResponse printed;
    // A printer given in the options replaces the whole lookup below, so the printer use cases
    // need not be registered in that case.
    if (options_.kotPrinter) {
        auto printing = options_.kotPrinter(kot);
        printed = co_await std::move(printing);
    } else {
        // Both objects live in the coroutine's frame until printing has finished. The helper is
        // built on printers, so printers is declared first and is destroyed after it.
        GetPrinterCubit printers(zt_core::CoreDependencyInjection::inject<PrinterUseCase>(),
                                 zt_core::CoreDependencyInjection::inject<ReceiptSettingUseCase>());
        PrintHelper helper(printers, options_.print);
        auto printing = helper.printKot(kot);
        printed = co_await std::move(printing);
    }
    // The ticket may have been printed by now; if the page has closed there is just no place left
    // to show the printer's answer.
    if (!self || !page_) co_return;
    PrinterErrorHelper::showPrinterErrorMessage(page_, printed);
}

}  // namespace rodi

#include "moc_home_online_orders.cpp"
