/*
 * Handles a payment left pending: a found record opens a dialog whose choices either rebuild the
 * order in the cart and go on to payment, or delete the order and start afresh. onPaymentState is
 * the entry, and the callbacks it hands to the dialog lead to recoverPendingPayment, startNewOrder
 * and finished. The page's pendingPaymentHandled flag keeps one record from being offered twice at
 * a time. Database access goes through replaceable functions in PaymentRecoverySources, and each
 * coroutine checks after its waits that this object is still alive.
 */
#include "rodi/domain/billing/page/billing_payment_recovery.h"

#include <exception>

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/payment_hand_over.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/extensions/local_order_row_mappers.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/daos/pending_payment_dao.h"

namespace rodi {

// Fills the sources with functions over the local database. Each looks its DAO up when it is
// called, so building the sources touches no database object.
PaymentRecoverySources PaymentRecoverySources::fromLocator() {
    using zt_core::CoreDependencyInjection;
    PaymentRecoverySources s;
    s.order = [](QString orderId) -> QCoro::Task<std::optional<zt_database::Orders>> {
        co_return co_await CoreDependencyInjection::inject<zt_database::OrderDao>()->getActiveOrderByOrderId(orderId);
    };
    // Each stored row becomes a DTO and then a cart line. An exception is not caught here;
    // recoverPendingPayment treats it like an order without items.
    s.items = [](QString orderId) -> QCoro::Task<std::vector<zt_core::CartItem>> {
        const auto rows = co_await CoreDependencyInjection::inject<zt_database::OrderItemDao>()->getItemsByOrderId(orderId);
        zt_core::DevLog::write(QStringLiteral("PAYMENT RECOVERY: Direct DB items query found ") +
                               QString::number(rows.size()) + QStringLiteral(" items."));
        std::vector<zt_core::CartItem> lines;
        for (const auto& row : rows)
            lines.push_back(zt_data_source::OrderItemDtoMapper::toCartItem(zt_data_source::OrderItemsMapper::toDto(row)));
        zt_core::DevLog::write(QStringLiteral("PAYMENT RECOVERY: Mapped items count: ") + QString::number(lines.size()));
        co_return lines;
    };
    // A std::exception ends here, so startNewOrder still goes on to the record, the cart and the
    // dialog.
    s.deleteOrder = [](QString orderId) -> QCoro::Task<void> {
        try {
            co_await CoreDependencyInjection::inject<zt_database::OrderDao>()->deleteById(orderId);
            co_await CoreDependencyInjection::inject<zt_database::OrderItemDao>()->deleteByOrderId(orderId);
            co_await CoreDependencyInjection::inject<zt_database::OrderTransactionDao>()->deleteByOrderId(orderId);
        } catch (const std::exception&) {
        }
    };
    s.deleteRecord = [](qint64 id) -> QCoro::Task<void> {
        try {
            co_await CoreDependencyInjection::inject<zt_database::PendingPaymentDao>()->deletePendingPayment(id);
        } catch (const std::exception&) {
        }
    };
    return s;
}

BillingPaymentRecovery::BillingPaymentRecovery(BillingPageState& page, PaymentHandOver& handOver,
                                               PaymentRecoveryHost& host, PaymentRecoverySources sources,
                                               QObject* parent)
    : QObject(parent), page_(page), handOver_(handOver), host_(host), sources_(std::move(sources)) {}

// Acts on three states: a pending payment found, a cancellation and an error. Other states pass
// without effect, and so does everything once the page is gone.
void BillingPaymentRecovery::onPaymentState(const zt_payment::PaymentState& state) {
    if (!page_.mounted()) return;
    if (const auto* found = std::get_if<zt_payment::PendingPaymentFoundState>(&state)) {
        // While one record is being dealt with, further found states are dropped. The flag falls
        // again in each of the three dialog callbacks.
        if (page_.pendingPaymentHandled) return;
        page_.pendingPaymentHandled = true;
        // Copied, because found points into the caller's state while the callbacks below run
        // later.
        const zt_database::PendingPaymentEntityData record = found->record;
        host_.pollPendingPayment(record);
        // The dialog may call back after this object is deleted; the guarded pointer is then null
        // and the callback does nothing.
        QPointer<BillingPaymentRecovery> self(this);
        PaymentRecoveryActions actions;
        actions.proceed = [self, record] {
            if (!self) return;
            // Lowered before the recovery starts, so a later found state can open the dialog
            // again.
            self->page_.pendingPaymentHandled = false;
            self->host_.closeRecoveryDialog();
            self->recoverPendingPayment(record);
        };
        actions.startNewOrder = [self, record] {
            if (self) self->startNewOrder(record);
        };
        actions.finished = [self] {
            if (self) self->finished();
        };
        host_.openRecoveryDialog(record, std::move(actions));
        return;
    }
    // Only the recovery dialog this page opened closes; any other route stays.
    if (std::holds_alternative<zt_payment::PaymentCancelled>(state)) {
        if (host_.isRecoveryDialogOpen()) host_.closeRecoveryDialog();
    } else if (const auto* error = std::get_if<zt_payment::PaymentError>(&state)) {
        if (host_.isRecoveryDialogOpen()) host_.closeRecoveryDialog();
        page_.host().showSnackBar(error->message);
    }
}

// The record is taken by value, so the coroutine frame keeps its own copy across the waits. A
// record without an order id skips the order's deletion but is itself still deleted.
QCoro::Task<void> BillingPaymentRecovery::startNewOrder(zt_database::PendingPaymentEntityData record) {
    QPointer<BillingPaymentRecovery> self(this);
    page_.pendingPaymentHandled = false;
    if (record.orderId && sources_.deleteOrder) co_await sources_.deleteOrder(*record.orderId);
    if (!self) co_return;
    if (sources_.deleteRecord) co_await sources_.deleteRecord(record.id);
    if (!self) co_return;
    // The cart is cleared only after both deletions have returned, and only while the page is
    // shown.
    if (page_.mounted()) page_.holders().cart().add(cart::ClearCartEvent{});
    if (host_.isRecoveryDialogOpen()) host_.closeRecoveryDialog();
}

// Same ending as startNewOrder, but nothing is deleted here.
void BillingPaymentRecovery::finished() {
    page_.pendingPaymentHandled = false;
    if (page_.mounted()) page_.holders().cart().add(cart::ClearCartEvent{});
    if (host_.isRecoveryDialogOpen()) host_.closeRecoveryDialog();
}

// Loads the order and its items, restores them into the cart, waits for the new price and then
// opens the payment page. Each failure ends in an alert or a snack bar, provided the page is still
// there.
QCoro::Task<void> BillingPaymentRecovery::recoverPendingPayment(zt_database::PendingPaymentEntityData record) {
    QPointer<BillingPaymentRecovery> self(this);
    BillingPageHost& screen = page_.host();
    // With no order there is nothing to rebuild, so the record is dropped before the cashier is
    // told.
    if (!record.orderId) {
        if (sources_.deleteRecord) co_await sources_.deleteRecord(record.id);
        if (self && page_.mounted()) host_.showErrorAlert(QStringLiteral("Error"), QStringLiteral("No pending order attached to this payment."));
        co_return;
    }
    const QString orderId = *record.orderId;
    screen.showProgress(QStringLiteral("Recovering Cart..."));
    try {
        const std::optional<zt_database::Orders> order = co_await sources_.order(orderId);
        if (!self || !page_.mounted()) co_return;
        if (!order) {
            screen.hideProgress();
            host_.showErrorAlert(QStringLiteral("Error"), QStringLiteral("Failed to recover order details."));
            co_return;
        }
        std::vector<zt_core::CartItem> lines;
        // A failed load is logged and leaves the list empty, so it ends in the same alert as an
        // order without items.
        try {
            lines = co_await sources_.items(orderId);
        } catch (const std::exception& e) {
            zt_core::DevLog::write(QStringLiteral("PAYMENT RECOVERY ERROR: Direct DB fetch/mapping failed: ") +
                                   QString::fromUtf8(e.what()) + QStringLiteral("\n"));
            lines.clear();
        }
        if (!self || !page_.mounted()) co_return;
        if (lines.empty()) {
            screen.hideProgress();
            host_.showErrorAlert(QStringLiteral("Error"), QStringLiteral("Failed to recover order items."));
            co_return;
        }
        const HoldOrderRestoreState restored = OrderRestoreMapper::parse(*order);
        // Emitted before the cart is restored, so the page's customer reaction starts ahead of the
        // restore event. An order without a customer leaves the current selection alone.
        if (restored.customer) page_.holders().selectedCustomer().emitState(restored.customer);
        cart::RestoreRecoveredCartEvent restore;
        for (const zt_core::CartItem& line : lines) restore.items.push_back(cart::lineOf(line));
        restore.orderId = order->orderID;
        restore.customer = restored.customer;
        restore.discounts = restored.discounts;
        restore.charges = restored.charges;
        // The amounts go to the payment page once the restored cart is priced.
        cart::CalculateCartCubit& priced = page_.holders().calculateCart();
        // The wait is set up before the restore event is added; otherwise a price change signalled
        // during add() would be missed and the coroutine could stay suspended.
        auto repriced = qCoro(&priced, &zt_core::StateNotifier::stateChanged);
        page_.holders().cart().add(restore);
        co_await std::move(repriced);
        if (!self || !page_.mounted()) co_return;
        PaymentPageOpening opening;
        // Without an item state the opening keeps its default summary.
        if (const cart::CartItemState* state = page_.holders().cart().itemState()) opening.itemSummary = state->itemSummary();
        // Read after the wait, so the request carries the restored cart's amounts and not those of
        // the cart before it.
        opening.request = PaymentHandOver::paymentRequest(priced.state().amountDetail);
        opening.orderId = orderId;
        // The progress dialog is modal, so it goes before the payment page opens.
        screen.hideProgress();
        co_await handOver_.openPaymentFor(std::move(opening));
    } catch (const std::exception& e) {
        zt_core::DevLog::write(QStringLiteral("Recovery Error ") + QString::fromUtf8(e.what()));
        // The exception may arrive after a wait during which this object was deleted, so self is
        // tested before page_ is touched.
        if (self && page_.mounted()) {
            screen.hideProgress();
            screen.showSnackBar(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
        }
    }
}

}  // namespace rodi

#include "moc_billing_payment_recovery.cpp"
