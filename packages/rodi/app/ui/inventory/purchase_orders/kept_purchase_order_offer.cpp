/*
 * Shows one kept purchase order at a time as a yellow card, and lets the buyer send it again or
 * discard it. check() starts lookUp(), which takes a fresh holder for each kept order, asks
 * whether it was booked, announces those that were through listChanged and stops at the first that
 * was not. That order goes to showOffer(), and from there the buttons lead to sendAgain() or
 * discard(), which both call check() again once the order is settled. running_ keeps a look-up, a
 * send and a discard from overlapping, and holder_ must hold an order before showOffer() is
 * called.
 */
#include "rodi/app/ui/inventory/purchase_orders/kept_purchase_order_offer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "rodi/app/ui/common/plain_label.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"

namespace rodi {

namespace {

const QString kKeptOfferTag = QStringLiteral("KeptPurchaseOrderOffer");
// More kept orders than a buyer could have raised: a store that keeps
// handing the same one back must not hold the page in a loop.
constexpr int kMostLookedUp = 50;

// Gives the field as display text. A missing key, a null or any other JSON type gives an empty
// string, which describe() takes as a sign to leave that part out.
QString bodyText(const zt_core::Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number()) return zt_core::NumberFormatter::formatNumber(it->get<double>());
    return {};
}

// What the buyer knows the order by: its vendor, its lines, its total and
// when it was raised (an update also by its number).
QString describe(const zt_core::Json& body, bool update) {
    // Parts are gathered first and joined last, so a skipped one leaves no stray separator: a new
    // order with vendor "Acme", item count "3" and no other field reads "Acme · 3 items".
    QStringList parts;
    if (update) parts << QStringLiteral("Purchase order ") + bodyText(body, "purchaseOrderID");
    const QString vendor = bodyText(body, "vendorAccountName");
    if (!vendor.isEmpty()) parts << vendor;
    const QString lines = bodyText(body, "totalItemNumber");
    // Singular or plural is chosen by comparing the text: "1" gives "1 item", while "0" and "12"
    // give "0 items" and "12 items".
    if (!lines.isEmpty()) parts << lines + (lines == QLatin1String("1") ? QStringLiteral(" item") : QStringLiteral(" items"));
    const QString total = bodyText(body, "totalCost");
    if (!total.isEmpty()) parts << QStringLiteral("total ") + total;
    const QString raised = bodyText(body, "orderCreationTimeLocal");
    if (!raised.isEmpty()) parts << QStringLiteral("raised ") + raised;
    return parts.join(QStringLiteral(" · "));
}

}  // namespace

KeptPurchaseOrderOffer::KeptPurchaseOrderOffer(ServicesSource services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("keptPurchaseOrderOffer"));
    // A QWidget subclass paints its style sheet background and border only with this attribute
    // set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#keptPurchaseOrderOffer { background: #FFF8E1; border: 1px solid #F9A825;"
                                 " border-radius: 8px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    title_ = plainLabel(QStringLiteral("A purchase order got no answer from the back office."),
                        QStringLiteral("keptPurchaseOrderTitle"), 14, 700, QColor(0xFF111827u), this);
    title_->setWordWrap(true);
    column->addWidget(title_);
    detail_ = plainLabel(QString(), QStringLiteral("keptPurchaseOrderDetail"), 13, 500, QColor(0xFF374151u), this);
    detail_->setWordWrap(true);
    column->addWidget(detail_);
    error_ = plainLabel(QString(), QStringLiteral("keptPurchaseOrderError"), 12, 500, QColor(0xFFD32F2Fu), this);
    error_->setWordWrap(true);
    error_->hide();
    column->addWidget(error_);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The button callbacks hold this guarded pointer rather than a bare this, and do nothing once
    // the widget is gone.
    QPointer<KeptPurchaseOrderOffer> self(this);
    zt_widgets::ButtonOptions compact;
    compact.fontSize = 13;
    compact.horizontalPadding = 10;
    compact.verticalPadding = 8;
    discard_ = new zt_widgets::PrimaryOutlineButton(QStringLiteral("Discard"), [self] {
        if (self) self->discard();
    }, compact, this);
    discard_->setObjectName(QStringLiteral("keptPurchaseOrderDiscard"));
    send_ = new zt_widgets::PrimaryFilledButton(QStringLiteral("Send Again"), [self] {
        if (self) zt_logging::runGuarded(sendAgain(self), kKeptOfferTag);
    }, compact, this);
    send_->setObjectName(QStringLiteral("keptPurchaseOrderSend"));
    row->addWidget(discard_, 1);
    row->addWidget(send_, 1);
    column->addLayout(row);
    // Hidden explicitly, so showing the parent page does not bring up an empty card; showOffer()
    // makes it visible.
    hide();
}

KeptPurchaseOrderOffer::~KeptPurchaseOrderOffer() = default;

void KeptPurchaseOrderOffer::check() {
    // An order already on offer keeps its holder and its error text: looking up again would
    // replace both under the buyer's hand.
    if (running_ || (holder_ && holder_->held())) return;
    zt_logging::runGuarded(lookUp(QPointer<KeptPurchaseOrderOffer>(this)), kKeptOfferTag);
}

// Static, with the pointer taken by value: the coroutine keeps its own copy and can tell after a
// wait whether the widget still exists.
QCoro::Task<void> KeptPurchaseOrderOffer::lookUp(QPointer<KeptPurchaseOrderOffer> self) {
    self->running_ = true;
    for (int looked = 0; looked < kMostLookedUp; ++looked) {
        // A holder of its own for each kept order: it takes up the oldest.
        self->holder_ = std::make_unique<CreatePurchaseOrderCubit>(self->services_());
        // The bare pointer stays good across the wait as long as the widget lives, because
        // sendAgain(), discard() and check() leave holder_ alone while running_ is set.
        CreatePurchaseOrderCubit* holder = self->holder_.get();
        // No kept order is left: the loop ends, the holder is dropped and the card is hidden.
        if (!holder->held()) break;
        auto checking = holder->checkHeldOrder();
        const CreatePurchaseOrderCubit::HeldCheck found = co_await std::move(checking);
        if (!self) co_return;
        if (found == CreatePurchaseOrderCubit::HeldCheck::booked) {
            // std::get throws on another alternative, so this relies on a booked answer coming
            // with the success state.
            const auto& saved = std::get<CreatePurchaseOrderSuccess>(holder->state()).statusModel;
            emit self->listChanged(saved.purchaseOrderID.value_or(QString()));
            continue;
        }
        const auto* failed = std::get_if<CreatePurchaseOrderError>(&holder->state());
        self->running_ = false;
        // Without an error state the text is empty, and the card shows the order with no error
        // line.
        self->showOffer(failed ? failed->message : QString());
        co_return;
    }
    self->running_ = false;
    self->holder_.reset();
    self->hide();
}

void KeptPurchaseOrderOffer::showOffer(const QString& error) {
    detail_->setText(describe(holder_->heldBody(), holder_->heldIsUpdate()));
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
    setButtonsEnabled(true);
    show();
}

void KeptPurchaseOrderOffer::setButtonsEnabled(bool enabled) {
    send_->setEnabled(enabled);
    discard_->setEnabled(enabled);
}

QCoro::Task<void> KeptPurchaseOrderOffer::sendAgain(QPointer<KeptPurchaseOrderOffer> self) {
    if (self->running_ || !self->holder_ || !self->holder_->held()) co_return;
    self->running_ = true;
    // Both buttons stay off for the whole send; showOffer() turns them on again, after a failure
    // or for the next order.
    self->setButtonsEnabled(false);
    // The holder goes with this widget only: the send it started keeps its
    // own guard, and the order stays kept until an answer clears it.
    QPointer<CreatePurchaseOrderCubit> holder(self->holder_.get());
    auto sending = holder->resendHeldOrder();
    co_await std::move(sending);
    if (!self || !holder) co_return;
    self->running_ = false;
    if (const auto* saved = std::get_if<CreatePurchaseOrderSuccess>(&holder->state())) {
        // The id is copied out here because saved points into the holder's state, which is
        // destroyed by the reset below.
        const QString id = saved->statusModel.purchaseOrderID.value_or(QString());
        zt_core::showSnackBar(self, QStringLiteral("Purchase order %1 saved").arg(id));
        self->holder_.reset();
        self->hide();
        emit self->listChanged(id);
        // Moves on to the next kept order. running_ and holder_ are cleared by now, otherwise
        // check() could return at once.
        self->check();
        co_return;
    }
    const auto* failed = std::get_if<CreatePurchaseOrderError>(&holder->state());
    self->showOffer(failed ? failed->message : QString());
}

// Drops the offered order without sending it, then looks for the next one. It is ignored during a
// look-up or a send, whose coroutine still uses the holder.
void KeptPurchaseOrderOffer::discard() {
    if (running_ || !holder_) return;
    holder_->discardHeldOrder();
    holder_.reset();
    hide();
    check();
}

}  // namespace rodi

#include "moc_kept_purchase_order_offer.cpp"
