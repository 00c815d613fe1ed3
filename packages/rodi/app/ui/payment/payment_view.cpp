/*
 * Shows the tenders a bill can be paid with and rebuilds that panel when the inputs or the loaded
 * modes change. The constructor and setInputs start an asynchronous read of the modes; its answer
 * lands in loaded_ or error_, and rebuild turns those two and inputs_ into an error label, a
 * loading label or the tender panel. Taps and shortcuts go out through the callbacks in inputs_,
 * and a customer display, where one is given, is told of the modes and of the tapped tile. Since a
 * rebuild discards the old panel, placeFocus then gives the keyboard back.
 */
#include "rodi/app/ui/payment/payment_view.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/domain/customer_display/customer_display_payments.h"
#include "rodi/domain/payment/mode_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_payment/domain/usecases/payments/payment_lookups.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/payment/payment_type_tile.h"
#include "zt_widgets/payment/payment_widget.h"

namespace rodi {

PaymentView::PaymentView(std::shared_ptr<zt_payment::GetPaymentTypes> modes, PaymentViewInputs inputs,
                         QWidget* parent)
    : QWidget(parent), modes_(std::move(modes)), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("paymentView"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    new zt_core::AppShortcutsScope(&rodiShortcutManager(), [this](const QString& id) { dispatchShortcut(id); }, this);
    // Built once before the read starts, so the loading text stands there until loadPaymentMethods
    // rebuilds with the answer.
    rebuild();
    loadPaymentMethods();
}

namespace {
// A sale that names no modes offers every active mode of the store; a list,
// even an empty one, limits them to its keys.
std::optional<QStringList> modeKeysOf(const zt_core::PaymentRequest& request) {
    // "No limit" and "an empty limit" are different values: a sale without ids gives nullopt, a
    // refund without ids gives an empty list, which allows no mode.
    if (request.paymentIds.isEmpty() && !request.isRefundRequest()) return std::nullopt;
    return request.paymentIds;
}
}  // namespace

void PaymentView::setInputs(PaymentViewInputs inputs) {
    // Compared before inputs is moved from. The comparison respects order, so the same keys in
    // another order are read again too.
    const bool otherKeys = modeKeysOf(inputs.request) != loadedKeys_;
    inputs_ = std::move(inputs);
    if (otherKeys) {
        // The old modes belong to other keys. Clearing them together with the error brings the
        // loading text back until the new answer arrives.
        loaded_.reset();
        error_.clear();
        loadPaymentMethods();
    }
    // Needed even when the keys are unchanged, because the panel holds copies of the amounts and
    // callbacks taken when it was built.
    rebuild();
}

// The returned reference points into loaded_ and ends with the next reload, so callers should not
// keep it. Before the first answer it refers to a shared empty list.
const std::vector<zt_core::Payment>& PaymentView::loadedModes() const {
    static const std::vector<zt_core::Payment> none;
    return loaded_ ? *loaded_ : none;
}

std::vector<zt_core::Payment> PaymentView::offeredModes() const {
    return payment::paymentModesForBill(loadedModes(), inputs_.request);
}

QString PaymentView::label(const zt_core::Payment& mode) const {
    return payment::paymentLabel(mode, DisplayPaymentUtils::displayName(this, mode.key));
}

QCoro::Task<void> PaymentView::loadPaymentMethods() {
    QPointer<PaymentView> self(this);
    const std::optional<QStringList> keys = modeKeysOf(inputs_.request);
    loadedKeys_ = keys;
    // Numbers this read. If read 1 is still out when setInputs names other keys, read 2 starts;
    // the answer to read 1 then finds 1 != 2 and is dropped, even if it arrives last.
    const int generation = ++loadGeneration_;
    // The local shared pointer keeps the use case alive across the wait, when the view and its
    // member may already be gone.
    auto modes = modes_;
    auto reading = modes->getPaymentWithAccount(keys);
    const auto answer = co_await std::move(reading);
    // The view may have been destroyed during the wait, so self is tested before any member is
    // touched.
    if (!self || generation != self->loadGeneration_) co_return;
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::PaymentWithAccount>>>(&answer)) {
        std::vector<zt_core::Payment> list;
        for (const auto& entry : ok->data) list.push_back(entry.payment);
        loaded_ = std::move(list);
        if (inputs_.display) {
            // Taken from the current inputs_, not from those the read began with: setInputs may
            // have changed the amount or the selection meanwhile without changing the keys.
            const CfdPaymentPurpose purpose = customerPaymentPurposeOf(inputs_.request);
            inputs_.display->pushPaymentMethods(customerPaymentMethodsOf(*loaded_), inputs_.remainingAmount, purpose);
            if (inputs_.selectedPayment)
                inputs_.display->pushSelectedPayment(customerPaymentMethodOf(*inputs_.selectedPayment),
                                                     inputs_.remainingAmount, purpose);
        }
    } else {
        error_ = std::get<zt_core::Error<std::vector<zt_core::PaymentWithAccount>>>(answer).message;
    }
    rebuild();
}

void PaymentView::dispatchShortcut(const QString& shortcutId) {
    // Without an acceptsInput callback, shortcuts are accepted.
    if (inputs_.acceptsInput && !inputs_.acceptsInput()) return;
    if (shortcutId == QLatin1String("split_payment")) {
        if (inputs_.payType)
            inputs_.payType->setValue(inputs_.payType->value() == zt_widgets::PayType::split ? zt_widgets::PayType::full
                                                                                         : zt_widgets::PayType::split);
        return;
    }
    if (shortcutId == QLatin1String("accept_payment")) {
        if (inputs_.onAcceptShortcut) inputs_.onAcceptShortcut();
        return;
    }
    // The remaining ids stand for a payment mode and can be resolved only once the modes are
    // loaded; an id with no matching mode does nothing.
    if (!loaded_) return;
    const auto mode = payment::modeForShortcut(*loaded_, shortcutId);
    if (mode && inputs_.onPaymentTap) inputs_.onPaymentTap(*mode);
}

void PaymentView::rebuild() {
    // The rebuilt panel keeps the keyboard where the cashier was: on the same
    // tender, or on "Confirm Payment" once the bill is paid.
    QWidget* focused = QApplication::focusWidget();
    // Worked out before the old panel is hidden, because hiding a widget takes the focus away from
    // it.
    const bool focusInside = content_ && focused && content_->isAncestorOf(focused);
    QString focusedTender;
    // Climbs from the focused widget to the panel, since the focus may sit on a child of a tile.
    // The tile's title is remembered rather than its pointer, as the tile itself is about to be
    // replaced.
    for (QWidget* w = focusInside ? focused : nullptr; w && w != content_; w = w->parentWidget()) {
        if (auto* tile = qobject_cast<zt_widgets::PaymentTypeTile*>(w)) focusedTender = tile->title();
    }
    if (content_) {
        layout_->removeWidget(content_);
        content_->hide();
        // Deleted later, not at once: a tap on a tile can lead through its handler to setInputs
        // and back here, while that tile is still delivering its signal.
        content_->deleteLater();
    }
    // An error takes precedence over the loading text, which would otherwise show, because a
    // failed read leaves loaded_ empty.
    if (!error_.isEmpty()) {
        auto* message = new QLabel(error_, this);
        message->setTextFormat(Qt::PlainText);
        message->setObjectName(QStringLiteral("paymentModesError"));
        message->setAlignment(Qt::AlignCenter);
        content_ = message;
    } else if (!loaded_) {
        auto* waiting = new QLabel(QStringLiteral("Loading…"), this);
        waiting->setObjectName(QStringLiteral("paymentModesLoading"));
        waiting->setAlignment(Qt::AlignCenter);
        content_ = waiting;
    } else {
        zt_widgets::PaymentWidgetOptions options;
        auto& t = options.tenders;
        t.totalAmount = inputs_.request.amountDetail.total();
        t.remainingAmount = inputs_.remainingAmount;
        t.paymentModes = offeredModes();
        t.isRefund = inputs_.request.isRefundRequest();
        t.isCreditSettlement = inputs_.request.isCreditSettlementRequest();
        t.isAddBalance = inputs_.request.isAddBalanceRequest();
        t.isPaymentComplete = inputs_.isComplete;
        t.selectedPayments = inputs_.selectedPayments;
        t.refundSplits = inputs_.request.paymentSplits.value_or(std::vector<zt_core::PaymentSplit>{});
        t.showCashSettlement = inputs_.showCashSettlement;
        t.showIssueCreditNote = inputs_.showIssueCreditNote;
        t.showNectorWalletSettlement = inputs_.showNectorWalletSettlement;
        t.nectorPayment = inputs_.nectorWalletPayment;
        t.isPaymentEnabled = inputs_.isPaymentEnabled;
        options.payType = inputs_.payType;
        options.selectedPayment = inputs_.selectedPayment;
        // A tapped tile is told to the display before the tap is handled.
        QPointer<PaymentView> tapped(this);
        options.onPaymentTap = [tapped](const zt_core::Payment& mode) {
            if (!tapped) return;
            const PaymentViewInputs& in = tapped->inputs_;
            if (in.display)
                in.display->pushSelectedPayment(customerPaymentMethodOf(mode), in.remainingAmount,
                                                customerPaymentPurposeOf(in.request));
            // The callback is copied before the call. Its handler may call setInputs, which
            // replaces inputs_ and would otherwise destroy the function while it runs.
            if (auto tap = in.onPaymentTap) tap(mode);
        };
        options.onConfirm = inputs_.onComplete;
        options.onIssueCreditNote = inputs_.onCreditNoteSettlement;
        options.onCashSettlement = inputs_.onCashSettlement;
        options.onNectorWalletSettlement = inputs_.onNectorWalletSettlement;
        options.onRemovePayment = inputs_.onRemovePayment;
        options.currencyCode = zt_auth::SessionManager::instance().currencyCode();
        for (const char* key : {"PAYMENT_CASH", "PAYMENT_CARD", "PAYMENT_UPI"}) {
            // The id is dereferenced directly, so a key may be added to this list only if
            // shortcutIdForKey knows it. A shortcut the manager does not have just leaves its tile
            // without a label.
            const auto id = payment::shortcutIdForKey(QString::fromLatin1(key));
            if (const auto shortcut = rodiShortcutManager().byId(*id))
                options.shortcutLabels[QString::fromLatin1(key)] = zt_core::PlatformShortcutLabel::format(*shortcut);
        }
        QPointer<PaymentView> self(this);
        // The panel may ask for a label after the view is gone; the plain mode name then stands
        // in.
        options.paymentLabel = [self](const zt_core::Payment& mode) { return self ? self->label(mode) : mode.name; };
        options.payableAmountLabel = QStringLiteral("Total Payable Amount");
        options.refundAmountLabel = QStringLiteral("Total Amount to Refund");
        options.payInFullLabel = QStringLiteral("Pay in Full");
        options.splitPaymentLabel = QStringLiteral("Split Payment");
        options.refundNoBalanceNote = QStringLiteral("Faded payment modes have no balance left to refund.");
        content_ = new zt_widgets::PaymentWidget(std::move(options), this);
    }
    layout_->addWidget(content_);
    placeFocus(focusInside, focusedTender);
}

void PaymentView::placeFocus(bool hadFocus, const QString& tender) {
    // The loading and error labels have no tiles or buttons to focus.
    if (!loaded_ || !error_.isEmpty()) return;
    QWidget* focused = QApplication::focusWidget();
    // Nothing focused, or only the page around the panel (its first show, an
    // accept sheet just closed): the panel takes the keys.
    const bool free = !focused || focused->isAncestorOf(this) || !focused->isVisible();
    // "Confirm Payment" is taken over only from a control of the panel: a
    // stray Enter elsewhere never confirms a payment.
    auto* confirm = content_->findChild<QWidget*>(QStringLiteral("confirmPaymentButton"));
    // Typing is not interrupted: while a text field has the focus, the button does not take it.
    if (confirm && hadFocus && !zt_core::isTextFieldFocused()) {
        content_->show();
        confirm->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Some control outside the panel is in use, and the panel did not have the focus before, so it
    // is left alone.
    if (!free && !hadFocus) return;
    zt_widgets::PaymentTypeTile* target = nullptr;
    for (auto* tile : content_->findChildren<zt_widgets::PaymentTypeTile*>()) {
        // The first tile is the fallback. With Cash, Card and UPI and the title "Card" remembered,
        // target starts as Cash and moves to Card; if Card is no longer offered, Cash keeps it.
        if (!target) target = tile;
        if (!tender.isEmpty() && tile->title() == tender) {
            target = tile;
            break;
        }
    }
    if (!target) return;
    // A child added to an already visible parent stays hidden until it is shown, and a hidden
    // widget cannot take the focus at once.
    content_->show();
    target->setFocus(Qt::OtherFocusReason);
}

}  // namespace rodi

#include "moc_payment_view.cpp"
