/*
 * Shows one held order and carries out deleting or billing it. The body's buttons and the page's
 * keys end in the same two coroutines, which ask what has to be asked and then add an event to the
 * shared holder, or open a billing screen when there is no cart to bill into. Neither coroutine
 * reports the outcome: the page listens to the holder and closes itself, or shows an error, on the
 * state that results. Because dialogs are awaited on the way, widgets and holder are held as
 * QPointers and tested again after a wait.
 */
#include "rodi/app/ui/orders/hold_order/hold_order_detail_page.h"

#include <memory>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/ui/orders/hold_order/hold_order_tile.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/payment/price_detail_widget.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kHoldOrderDetailTag = QStringLiteral("HoldOrderDetail");

// Every text of the detail goes through here. Plain text format keeps a customer name or order id
// that contains markup from being rendered as rich text. With pointDelta 0 the font size is not
// touched at all, which matters for a font sized in pixels, whose pointSize() is -1; otherwise the
// delta is added, so a 10 point font with 4 becomes 14.
QLabel* holdDetailLabel(const QString& text, const char* name, QWidget* parent, bool bold = false, int pointDelta = 0) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(bold);
    if (pointDelta != 0) font.setPointSize(font.pointSize() + pointDelta);
    label->setFont(font);
    return label;
}

// "Customer: " with the name in bold: two labels on one row.
QWidget* holdDetailCaptionRow(const QString& caption, const QString& value, const char* name, bool bold,
                              QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(holdDetailLabel(caption, "holdOrderDetailCaption", row));
    // The value has the only stretch in the row, so it takes the width that is left and a long
    // name wraps within its own label.
    layout->addWidget(holdDetailLabel(value, name, row, bold), 1);
    return row;
}

QWidget* holdDetailDottedLine(QWidget* parent) {
    return new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xBDBDBD), parent);
}

}  // namespace

// The order and the holder pointer are taken by value, so they live in the coroutine's frame and
// stay usable after the widget that started the deletion has been replaced. Nothing is removed
// here directly: the event is added and the listeners of the holder react to HoldOrderDeleted.
QCoro::Task<void> HoldOrderActions::deleteHoldOrder(QWidget* context, QPointer<HoldOrderBloc> bloc,
                                                    zt_core::HoldOrder order) {
    QPointer<QWidget> self(context);
    PermissionGateOptions gate;
    gate.inverted = true;
    auto asking = PermissionGate::ensure(
        context, QStringLiteral("Please authenticate with an authorised employee to delete this held order."),
        QStringLiteral("DISABLE_DELETE_HOLD_ORDER"), gate);
    const bool allowed = co_await std::move(asking);
    // The opener can disappear while the permission dialog is up, for instance a detail body that
    // is rebuilt when the window crosses the wide limit. Without the test the next dialog would be
    // opened on a deleted widget.
    if (!allowed || !self) co_return;
    const auto texts = zt_widgets::textsOf(self);
    // The dialog's callback and this coroutine share the flag, so it stays valid whichever of them
    // ends first. It starts as false, so closing the dialog in a way that does not run the
    // callback counts as a refusal.
    auto confirmed = std::make_shared<bool>(false);
    zt_widgets::ConfirmDialog::Labels labels;
    labels.cancel = QStringLiteral("Cancel");
    labels.confirm = QStringLiteral("Confirm");
    auto confirming = zt_widgets::ConfirmDialog::show(self, texts->confirm(), texts->are_you_sure_clear_item(),
                                                      [confirmed] { *confirmed = true; }, labels);
    co_await std::move(confirming);
    // Only the holder is tested after the second wait, because the widget is not used again.
    if (*confirmed && bloc) bloc->add(DeleteHoldOrder{order.orderID});
}

// An absent current id and an empty one mean different things: absent means that there is no cart,
// empty that there is a cart without a held order in it. With "A" current, billing "B" asks first,
// while billing "A" again goes straight to CreateBill, as does any order when the current id is
// empty. With no id at all the billing screen is opened instead.
QCoro::Task<void> HoldOrderActions::createBill(QWidget* context, QPointer<HoldOrderBloc> bloc,
                                               std::optional<QString> currentHoldOrderId, zt_core::HoldOrder order) {
    QPointer<QWidget> self(context);
    if (currentHoldOrderId && !currentHoldOrderId->isEmpty() && *currentHoldOrderId != order.orderID) {
        const auto texts = zt_widgets::textsOf(context);
        auto replace = std::make_shared<bool>(false);
        zt_widgets::ConfirmDialog::Labels labels;
        labels.cancel = texts->cancel();
        labels.confirm = texts->replace();
        auto asking = zt_widgets::ConfirmDialog::show(
            context, QStringLiteral("Replace Hold Order?"),
            QStringLiteral("Hold order ") + *currentHoldOrderId +
                QStringLiteral(" is already in cart. Do you want to replace it with ") + order.orderID + QLatin1Char('?'),
            [replace] { *replace = true; }, labels);
        co_await std::move(asking);
        // A refusal, or an opener that went away while the question was shown, leaves the cart as
        // it was. Otherwise control falls through to the CreateBill at the end.
        if (!self || !*replace) co_return;
    } else if (!currentHoldOrderId || !bloc) {
        // No cart to bill into: a billing screen of its own, in place of the
        // list (a detail page over the list goes first).
        QWidget* list = self->property("holdOrderList").value<QWidget*>();
        // The property is set only by HoldOrderDetailPage::navigate, on the body inside the pushed
        // page. For a body beside the list, or for the list page itself, it is null and the opener
        // is the target.
        QWidget* target = list ? list : self.data();
        // The target is settled before the pop, since the pop takes away the page that self
        // belongs to; from here on only target is used.
        if (target != self.data()) zt_core::AppNavigator::pop(self);
        auto param = std::make_shared<HoldOrderBillingParam>(std::move(order));
        // The billing screen is started but not awaited, so this coroutine ends while that screen
        // is still open.
        zt_logging::runGuarded(openBillingPage(target, std::move(param), true), kHoldOrderDetailTag);
        co_return;
    }
    // Reached with a cart that is empty of held orders, that already holds this very order, or
    // whose replacement was confirmed. The CreateHoldOrderBill state that answers it is what
    // closes the pages.
    if (bloc) bloc->add(CreateBill{std::move(order)});
}

// The body is built once for one order and has no way to change it; to show another, the owner
// makes a new body. Without an order it holds just the centred text and returns early, so the
// buttons exist only when holdOrder_ has a value.
HoldOrderDetailBody::HoldOrderDetailBody(std::optional<zt_core::HoldOrder> holdOrder,
                                         std::optional<QString> currentHoldOrderId, HoldOrderBloc* bloc,
                                         QWidget* parent)
    : QWidget(parent), holdOrder_(std::move(holdOrder)), currentHoldOrderId_(std::move(currentHoldOrderId)), bloc_(bloc) {
    setObjectName(QStringLiteral("holdOrderDetailBody"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (!holdOrder_) {
        QLabel* none = holdDetailLabel(QStringLiteral("No order selected"), "holdOrderDetailEmpty", this);
        none->setAlignment(Qt::AlignCenter);
        outer->addWidget(none, 1);
        return;
    }
    // Read from the member, because the constructor's parameter of nearly the same name has been
    // moved from.
    const zt_core::HoldOrder& order = *holdOrder_;
    const QString currency = zt_auth::SessionManager::instance().currencyCode();

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("holdOrderDetailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);
    column->addWidget(holdDetailLabel(zt_core::DateTimeUtils::displayOrderDate(order.orderTime) + QStringLiteral("  ") +
                                          zt_core::DateTimeUtils::displayOrderTime(order.orderTime),
                                      "holdOrderDetailWhen", content));
    column->addWidget(holdDetailLabel(order.orderID, "holdOrderDetailId", content, true, 2));
    column->addWidget(holdDetailLabel(zt_core::NumberFormatter::price(order.amountDetail.total(), currency),
                                      "holdOrderDetailTotal", content, true, 4));

    column->addWidget(holdDetailDottedLine(content));
    // The customer is not read from a field of the order but parsed out of its restore data, so
    // both rows below are missing when that data names no customer.
    const HoldOrderRestoreState meta = HoldOrderRestoreMapper::parse(order.restoreMeta, order.orderID);
    if (meta.customer) {
        column->addWidget(
            holdDetailCaptionRow(QStringLiteral("Customer: "), meta.customer->firstName, "holdOrderDetailCustomer", true,
                                 content));
        if (!meta.customer->phone.isEmpty()) {
            column->addWidget(
                holdDetailCaptionRow(QStringLiteral("Phone: "), meta.customer->phone, "holdOrderDetailPhone", false, content));
        }
    }

    // The count is the number of cart lines, not the sum of their quantities.
    column->addWidget(holdDetailLabel(holdOrderItemCount(order.productsList.size(), this), "holdOrderDetailItemCount",
                                      content, true));
    for (const zt_core::CartItem& line : order.productsList) column->addWidget(new HoldOrderItemTile(line, content));
    column->addWidget(holdDetailDottedLine(content));
    column->addWidget(new zt_widgets::PriceDetailWidget(order.amountDetail, QMargins(0, 0, 0, 0), {}, content));
    // Takes up the spare height, so that a short order stays at the top of the scroll area instead
    // of being spread over it.
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // The buttons sit in the outer layout, outside the scroll area, so they stay in view however
    // long the order is.
    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("holdOrderDetailActions"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(20, 10, 20, 16);
    row->setSpacing(12);
    auto* remove = new QPushButton(QStringLiteral("Delete"), actions);
    remove->setObjectName(QStringLiteral("holdOrderDelete"));
    remove->setMinimumHeight(44);
    remove->setStyleSheet(QStringLiteral("QPushButton { color:#D32F2F; border:1px solid #D32F2F; border-radius:8px; "
                                         "padding:0 18px; background:white; }"));
    auto* bill = new QPushButton(QStringLiteral("Create Bill"), actions);
    bill->setObjectName(QStringLiteral("holdOrderCreateBill"));
    bill->setMinimumHeight(44);
    bill->setStyleSheet(QStringLiteral("QPushButton { color:white; background:#1565C0; border:none; border-radius:8px; "
                                       "font-weight:bold; }"));
    row->addWidget(remove);
    row->addWidget(bill, 1);
    outer->addWidget(actions);
    // The lambda may dereference holdOrder_ unchecked: it is connected only past the early return
    // above, and the member is never reset. The slot cannot await, so the task is handed to
    // runGuarded.
    connect(remove, &QPushButton::clicked, this, [this] {
        zt_logging::runGuarded(HoldOrderActions::deleteHoldOrder(this, bloc_, *holdOrder_), kHoldOrderDetailTag);
    });
    connect(bill, &QPushButton::clicked, this, [this] {
        zt_logging::runGuarded(HoldOrderActions::createBill(this, bloc_, currentHoldOrderId_, *holdOrder_),
                               kHoldOrderDetailTag);
    });
}

// The page keeps its own copy of the order and the current id next to those of the body, because
// its keys start the same actions. Strong focus lets the page itself receive those keys.
HoldOrderDetailPage::HoldOrderDetailPage(zt_core::HoldOrder holdOrder, std::optional<QString> currentHoldOrderId,
                                         HoldOrderBloc* bloc, QWidget* parent)
    : QWidget(parent), holdOrder_(std::move(holdOrder)), currentHoldOrderId_(std::move(currentHoldOrderId)), bloc_(bloc) {
    setObjectName(QStringLiteral("holdOrderDetailPage"));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(zt_widgets::textsOf(this)->sales_on_hold(), {}, true, this));
    // The members are passed on, not the parameters, which were moved from in the initialiser
    // list.
    auto* body = new HoldOrderDetailBody(holdOrder_, currentHoldOrderId_, bloc, this);
    column->addWidget(body, 1);
    if (bloc_) connect(bloc_, &zt_core::StateNotifier::stateChanged, this, [this] { onBlocState(); });
}

// The list's widget has to be noted on the body before the push, so that it is there by the first
// click or key. It goes on the body and not on the page because createBill reads it from the
// widget it is given.
QCoro::Task<void> HoldOrderDetailPage::navigate(QWidget* context, std::optional<QString> currentHoldOrderId,
                                                zt_core::HoldOrder holdOrder, HoldOrderBloc* bloc) {
    auto* page = new HoldOrderDetailPage(std::move(holdOrder), std::move(currentHoldOrderId), bloc);
    // A billing screen opened from here takes the list's place, not only this page's.
    if (auto* body = page->findChild<HoldOrderDetailBody*>()) body->setProperty("holdOrderList", QVariant::fromValue(context));
    co_await zt_core::AppNavigator::push(context, page);
}

void HoldOrderDetailPage::keyPressEvent(QKeyEvent* event) {
    auto* body = findChild<HoldOrderDetailBody*>();
    switch (event->key()) {
    case Qt::Key_Escape:
        zt_core::AppNavigator::pop(this);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The body is given as the context, not the page: it carries the "holdOrderList" property,
        // and without that the billing screen would replace only this page and leave the list
        // beneath it.
        if (body) zt_logging::runGuarded(HoldOrderActions::createBill(body, bloc_, currentHoldOrderId_, holdOrder_),
                                         kHoldOrderDetailTag);
        return;
    case Qt::Key_Delete:
        if (body) zt_logging::runGuarded(HoldOrderActions::deleteHoldOrder(body, bloc_, holdOrder_), kHoldOrderDetailTag);
        return;
    default:
        // Keys not handled above go to the base class, which ignores them so that the parent
        // widget gets its turn.
        QWidget::keyPressEvent(event);
    }
}

// Reacts to the holder that the list also listens to. Deletion and billing close the page, an
// error leaves it open with its message, and other states, such as a reloaded list, are passed
// over.
void HoldOrderDetailPage::onBlocState() {
    if (closing_ || !bloc_) return;
    const HoldOrderState& state = bloc_->state();
    if (const auto* deleted = std::get_if<HoldOrderDeleted>(&state)) {
        // Set before the pop, so that a further state arriving while the page is going away cannot
        // pop a second route.
        closing_ = true;
        zt_core::SnackBarOptions options;
        options.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(this, QStringLiteral("Hold Order Deleted ") + deleted->orderId, options);
        zt_core::AppNavigator::pop(this);
    } else if (const auto* failed = std::get_if<HoldOrderError>(&state)) {
        zt_core::showSnackBar(this, failed->message);
    } else if (std::holds_alternative<CreateHoldOrderBill>(state)) {
        // The list under this page closes as well: two routes.
        closing_ = true;
        zt_core::AppNavigator::pop(this);
    }
}

}  // namespace rodi

#include "moc_hold_order_detail_page.cpp"
