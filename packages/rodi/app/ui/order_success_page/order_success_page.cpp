/*
 * Shows the result of a finished operation and takes the user on to the next screen. The status
 * model variant decides nearly everything: what the customer display shows, which button label
 * appears, which document opens and where leaving leads. Leaving runs in one chain:
 * leaveToNextTarget picks a target through successTargetOf, the replaceable hook pops to home, and
 * the target's location is then matched against the route table to build the page pushed on top.
 * Button, keyboard shortcut and back key share that chain, and the left_ flag lets it run once per
 * page.
 */
#include "rodi/app/ui/order_success_page/order_success_page.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/zeza_rovu/tables_page.h"
#include "rodi/domain/daily_sales/dsr_manager.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/ui/orders/invoice/order_invoice_page.h"
#include "rodi/app/ui/send_invoice/send_invoice_bottom_sheet.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/order_success_page.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// Passed with every task handed to runGuarded here, so they all carry the same tag.
const QString kSuccessTag = QStringLiteral("OrderSuccessPage");

// Wording for the placeholder page. Targets without a phrase of their own fall back to their
// location, so inventory reads "/inventory".
QString successTargetTitle(SuccessTarget target) {
    switch (target) {
        case SuccessTarget::tables:
            return QStringLiteral("tables");
        case SuccessTarget::onlineOrders:
            return QStringLiteral("online orders");
        case SuccessTarget::purchaseOrders:
            return QStringLiteral("purchase orders");
        default:
            return successTargetLocation(target);
    }
}

// Where the page leads: the target's location; a refund's order history
// shows the refunded order beside the list, read again as it is now.
QString successLocationOf(QWidget* context, SuccessTarget target) {
    // The hook's context is a plain QWidget, so the refund is reached by casting it back to this
    // page. Any other widget, target or model, or a missing or empty order id, yields the plain
    // location.
    const QString location = successTargetLocation(target);
    const auto* page = qobject_cast<OrderSuccessPage*>(context);
    const auto* refund = page ? std::get_if<zt_core::RefundOrderSuccessParam>(&page->model()) : nullptr;
    if (target != SuccessTarget::orderHistory || !refund || !refund->orderId || refund->orderId->isEmpty()) {
        return location;
    }
    QUrlQuery query;
    // The id is percent-encoded before it enters the query, because QUrlQuery would otherwise
    // leave a character such as & to act as a separator. An id of "A&1" becomes "A%261" and the
    // location "/orders?orderID=A%261".
    query.addQueryItem(QStringLiteral("orderID"), QString::fromUtf8(QUrl::toPercentEncoding(*refund->orderId)));
    return location + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

// The page the route table builds for a location; null when no route has it.
QWidget* routePageOf(const QString& location) {
    // Routes are compared by path alone, so the query must be cut off first. "/billing?mode=qsr"
    // matches the route "/billing" and hands it mode=qsr; a location without a question mark gives
    // an empty query.
    const QString path = location.section(QLatin1Char('?'), 0, 0);
    for (const RodiRoute& route : rodiRoutes()) {
        if (route.path != path) continue;
        // The first route with an equal path wins. The match keeps the full location beside its
        // split parts, so the builder can read either.
        RouteMatch match;
        match.location = location;
        match.path = path;
        match.query = QUrlQuery(location.section(QLatin1Char('?'), 1));
        return route.build(match);
    }
    return nullptr;
}

// The page of a location: its route's, or a page naming a screen not built yet.
QWidget* successTargetPage(SuccessTarget target, const QString& location) {
    // A null from the route table falls through to the placeholder, so the caller has a page to
    // push either way.
    if (QWidget* page = routePageOf(location)) return page;
    return new NotBuiltPage(successTargetTitle(target), QStringLiteral("This screen is not available yet."));
}

}  // namespace

// Depends on its arguments alone; session and settings are read by the caller. The sub type and
// the captain flag matter only for models that can lead back to billing, and isOnlineOrder only
// for an order.
SuccessTarget successTargetOf(const zt_core::StatusScreenModel& model, bool isOnlineOrder,
                              zt_core::IndustrySubType subType, bool captainApp) {
    // Both conditions must hold for the quick service variant: a qsr shop without the captain app
    // gets plain billing, and so does the captain app in any other sub type.
    const auto billing = [&] {
        return subType == zt_core::IndustrySubType::qsr && captainApp ? SuccessTarget::quickServiceBilling
                                                                      : SuccessTarget::billing;
    };
    // The visitor receives a const reference, so decay_t strips it down to the bare model type
    // before the comparisons. A model type that no branch names ends up at home.
    return std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            // A settlement leads to the order history until the transactions
            // page (whose list it would open) is built.
            if constexpr (std::is_same_v<M, zt_core::CreditSettlementSuccessModel>) {
                return SuccessTarget::orderHistory;
            } else if constexpr (std::is_same_v<M, zt_core::CreatePurchaseOrderStatusModel>) {
                return SuccessTarget::purchaseOrders;
            } else if constexpr (std::is_same_v<M, zt_core::AddStockStatusModel> ||
                                 std::is_same_v<M, zt_core::RequestStockStatusModel>) {
                return SuccessTarget::inventory;
            } else if constexpr (std::is_same_v<M, zt_core::CustomerBalanceStatusModel>) {
                return SuccessTarget::customers;
            } else if constexpr (std::is_same_v<M, zt_core::RefundOrderSuccessParam>) {
                return SuccessTarget::orderHistory;
            } else if constexpr (std::is_same_v<M, zt_core::OrderStatusModel>) {
                // The order of these checks matters: an online order returns to the online list
                // even in a dedododi shop, and only the remaining orders there go to the tables.
                if (isOnlineOrder) return SuccessTarget::onlineOrders;
                if (subType == zt_core::IndustrySubType::dedododi) return SuccessTarget::tables;
                return billing();
            } else if constexpr (std::is_same_v<M, zt_core::PIStatusModel> ||
                                 std::is_same_v<M, zt_core::HoldOrderSuccessParam>) {
                // Neither the online flag nor the dedododi sub type is consulted here, so a held
                // order in a dedododi shop leads to billing and not to the tables.
                return billing();
            } else {
                return SuccessTarget::home;
            }
        },
        model);
}

// These strings must agree with the paths in the route table, since routePageOf compares them
// exactly. A target whose path has no route opens the placeholder page.
QString successTargetLocation(SuccessTarget target) {
    switch (target) {
        case SuccessTarget::home:
            return QStringLiteral("/dashboard");
        case SuccessTarget::billing:
            return QStringLiteral("/billing");
        case SuccessTarget::quickServiceBilling:
            // Shares its path with plain billing, so both use the same route; only the mode in the
            // query tells them apart.
            return QStringLiteral("/billing?mode=qsr");
        case SuccessTarget::tables:
            return QStringLiteral("/tables");
        case SuccessTarget::onlineOrders:
            return QStringLiteral("/online-orders");
        case SuccessTarget::orderHistory:
            return QStringLiteral("/orders");
        case SuccessTarget::customers:
            return QStringLiteral("/customers");
        case SuccessTarget::transactions:
            return QStringLiteral("/transactions");
        case SuccessTarget::purchaseOrders:
            return QStringLiteral("/purchase-orders");
        case SuccessTarget::inventory:
            return QStringLiteral("/inventory");
    }
    // Reached only by a value outside the enumerators. With no default label above, a compiler can
    // warn when a new target is left without a location.
    return QStringLiteral("/dashboard");
}

// Returns a reference to one function-local static, so assigning to it replaces the navigation for
// every success page in the process. The default pops to home first and then pushes the target,
// which leaves home beneath it.
std::function<void(QWidget*, SuccessTarget)>& OrderSuccessPage::openTargetHook() {
    static std::function<void(QWidget*, SuccessTarget)> hook = [](QWidget* context, SuccessTarget target) {
        // Looked up before the pop, while the context still sits in its navigator, because the
        // push afterwards goes through it. The QPointer turns null if the navigator is destroyed
        // meanwhile.
        QPointer<zt_core::Navigator> navigator(zt_core::Navigator::of(context));
        rodiPopToHome(context);
        // For the home target the pop has already done the whole job.
        if (!navigator || target == SuccessTarget::home) return;
        // The floor is pushed with its own state holders, as the home screen
        // opens it; the route table has no page for it.
        if (target == SuccessTarget::tables) {
            // The lambda is a coroutine and captures nothing: captures would die with the
            // temporary closure at the first suspension, while the navigator passed as a parameter
            // is copied into the coroutine's frame.
            zt_logging::runGuarded(
                [](QWidget* on) -> QCoro::Task<void> { co_await TablesPage::navigate(on); }(navigator.data()),
                kSuccessTag);
            return;
        }
        const QString location = successLocationOf(context, target);
        zt_logging::runGuarded(rodiNavigate(navigator, location, successTargetPage(target, location)), kSuccessTag);
    };
    return hook;
}

// The same page serves as a dialog or as a pushed route; either way the result the navigator
// delivers is returned to the awaiting caller.
QCoro::Task<QVariant> OrderSuccessPage::navigate(QWidget* context, zt_core::StatusScreenModel model, bool dialog,
                                                 Options options) {
    auto* page = new OrderSuccessPage(std::move(model), std::move(options));
    if (dialog) co_return co_await zt_core::AppNavigator::adaptiveDialog(context, page);
    zt_core::PushOptions push;
    push.routeName = QStringLiteral("orderSuccess");
    co_return co_await zt_core::AppNavigator::push(context, page, push);
}

// Building the page already has outside effects: it notifies the customer display for a sale and
// triggers the daily sales refresh. Construct it only when the operation has really finished.
OrderSuccessPage::OrderSuccessPage(zt_core::StatusScreenModel model, Options options, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), options_(std::move(options)) {
    setObjectName(QStringLiteral("orderSuccessRoute"));
    setFocusPolicy(Qt::StrongFocus);
    // A finished sale holds the customer's display on its success screen
    // until the till goes back to its welcome screen. A sale put on the
    // customer's credit shows what was paid and what is left due.
    if (const auto* sale = std::get_if<zt_core::OrderStatusModel>(&model_)) {
        if (sale->creditAmount > 0) {
            // With a bill of 500 and 200 on credit, the display gets 300 paid and 200 due. Credit
            // above the bill, say 520, gives -20, which the clamp below turns into 0.
            const double paid = zt_core::NumberFormatter::roundDouble(sale->grossBill - sale->creditAmount);
            CustomerDisplayService::instance().notifySuccess(std::max(0.0, paid), sale->creditAmount);
        } else {
            // Without credit the whole bill counts as paid, and no due amount is passed.
            CustomerDisplayService::instance().notifySuccess(sale->grossBill);
        }
    }
    // The sale just booked reaches the daily sales window.
    DsrManager::triggerRefresh();
    const auto texts = zt_widgets::textsOf(this);
    const std::optional<zt_core::SessionMeta>& meta = zt_auth::SessionManager::instance().cachedMeta();

    zt_widgets::OrderSuccessPageOptions body;
    // The optional is tested before it is read; with no cached session, or with an empty code in
    // it, amounts are labelled INR.
    body.currency = meta && !meta->chain.currencyCode.isEmpty() ? meta->chain.currencyCode : QStringLiteral("INR");
    body.titleText = texts->order_created();
    body.amountPaidText = texts->total_amount_paid();
    body.viewPdfLabel = texts->view_pdf();
    body.printReceiptLabel = texts->print_receipt();
    body.viewDetailsLabel = texts->view_details();
    body.sendInvoiceLabel = texts->send_invoice();
    // The callbacks below may fire after the page is gone, so they hold this guarded pointer and
    // do nothing once it is null.
    QPointer<OrderSuccessPage> self(this);
    body.onPrintReceipt = options_.onPrintReceipt;
    body.onViewInvoice = [self] { if (self) self->viewPdf(); };
    // The model the widget hands over is ignored; sendInvoice reads the page's own model_.
    body.onSendInvoice = [self](const zt_core::StatusScreenModel&) { if (self) self->sendInvoice(); };
    body.onViewDetails = [self] {
        if (!self) return;
        if (const auto* order = std::get_if<zt_core::OrderStatusModel>(&self->model_)) {
            // That order's own detail, read from the back office.
            zt_logging::runGuarded(OrderDetailPage::navigate(self, order->orderSummary.orderID.value_or(QString())),
                                   kSuccessTag);
        } else if (const auto* pi = std::get_if<zt_core::PIStatusModel>(&self->model_)) {
            // The list of today's invoices with this one selected, as the
            // route table builds it (the list pages sit above the sale).
            QUrlQuery query;
            // Encoded ahead of the query for the same reason as the refund's order id: a reserved
            // character in the id must not split the query.
            query.addQueryItem(QStringLiteral("id"),
                               QString::fromUtf8(QUrl::toPercentEncoding(pi->report.proformaInvoiceID)));
            QWidget* page = routePageOf(QStringLiteral("/proforma-invoice?") + query.toString(QUrl::FullyEncoded));
            if (!page) {
                page = new NotBuiltPage(QStringLiteral("proforma invoices"), QStringLiteral("This screen is not available yet."));
            }
            // The selected id has already reached the page through the route match, so the
            // location passed here carries only the path.
            zt_logging::runGuarded(rodiNavigate(self, QStringLiteral("/proforma-invoice"), page), kSuccessTag);
        }
    };
    body.onViewAll = [self] {
        if (!self) return;
        // Fetched before the pop, since this page may no longer exist afterwards. Only this page
        // is popped, so the held orders open above whatever lay beneath it.
        QPointer<zt_core::Navigator> navigator(zt_core::Navigator::of(self));
        zt_core::AppNavigator::pop(self);
        if (navigator) zt_logging::runGuarded(HoldOrderPage::navigate(navigator), kSuccessTag);
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    // Takes over the options by move, so body must be completely filled in before this point. The
    // stretches around the content centre it in the space above the main button.
    auto* content = new zt_widgets::OrderSuccessPageWidget(model_, std::move(body), this);
    column->addWidget(content, 0, Qt::AlignHCenter);
    column->addStretch(1);

    const bool balance = std::holds_alternative<zt_core::CustomerBalanceStatusModel>(model_);
    const bool sale = std::holds_alternative<zt_core::OrderStatusModel>(model_);
    // The variant holds one model at a time, so balance and sale are never both true; all other
    // models get the general label.
    const QString label = balance ? QStringLiteral("Back to Customer") : sale ? texts->new_sale() : texts->done();
    zt_widgets::ButtonOptions look;
    // Only a sale shows the key hint, matching onShortcut, which ignores new_sale for other
    // models. Without a manager or a registered shortcut the label keeps its default.
    if (sale) {
        if (auto* manager = zt_core::AppShortcutManager::current()) {
            if (const auto shortcut = manager->byId(QStringLiteral("new_sale"))) {
                look.shortcutLabel = zt_core::PlatformShortcutLabel::format(*shortcut);
            }
        }
    }
    auto* main = new zt_widgets::PrimaryFilledButton(
        label,
        [self, balance] {
            if (!self) return;
            // A balance top-up closes just this page and returns to the screen that opened it,
            // while the others leave through the target chain.
            if (balance) {
                zt_core::AppNavigator::pop(self);
            } else {
                self->leaveToNextTarget();
            }
        },
        look, this);
    main->setObjectName(QStringLiteral("orderSuccessMainButton"));
    main->setMinimumWidth(balance ? 500 : 580);
    main->setMinimumHeight(50);
    column->addWidget(main, 0, Qt::AlignHCenter);
    // Tab reaches the main action, Enter or Space takes it. The page itself
    // keeps the focus when it opens, so that a stray Enter (a scanner's
    // suffix, a key still held from the payment) never starts the next sale.
    zt_widgets::KeyActivation::enable(main, [main] { main->click(); }, {.arrows = false, .frameColor = QColor(Qt::white)});

    if (auto* manager = zt_core::AppShortcutManager::current()) {
        // The scope is a child of the page and so is deleted with it. Without a shortcut manager
        // the buttons and keyPressEvent still work.
        shortcuts_ = new zt_core::AppShortcutsScope(
            manager, [self](const QString& id) { if (self) self->onShortcut(id); }, this);
    }
}

void OrderSuccessPage::onShortcut(const QString& id) {
    if (id == QLatin1String("new_sale")) {
        // Only a sale's page starts the next sale from the keyboard.
        if (std::holds_alternative<zt_core::OrderStatusModel>(model_)) leaveToNextTarget();
    } else if (id == QLatin1String("print_bill")) {
        // Works for any model, but the callback is optional, and calling an empty std::function
        // would throw.
        if (options_.onPrintReceipt) options_.onPrintReceipt();
    }
}

void OrderSuccessPage::leaveToNextTarget() {
    // Guards against a second trigger, such as a double click or Escape right after the button,
    // which would otherwise pop and push again. The flag is set before the hook runs, so a
    // re-entrant call stops here too.
    if (left_) return;
    left_ = true;
    // Industry and captain setting are read at the moment of leaving, not when the page was built.
    const zt_core::Industry industry = zt_auth::SessionManager::instance().industry();
    const SuccessTarget target = successTargetOf(model_, options_.isOnlineOrder, industry.industrySubType,
                                                 zt_core::SettingHelper::isCaptainAppEnabled());
    openTargetHook()(this, target);
}

void OrderSuccessPage::keyPressEvent(QKeyEvent* event) {
    // The back gesture leaves like the main button; a balance top-up closes.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        if (std::holds_alternative<zt_core::CustomerBalanceStatusModel>(model_)) {
            zt_core::AppNavigator::pop(this);
        } else {
            leaveToNextTarget();
        }
        // Accepting the event keeps Qt from passing the key on to the parent widget, which could
        // react to the same Escape.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OrderSuccessPage::viewPdf() {
    // Pairs a document id with its kind. Stock ids are numbers and are turned into text, so
    // transaction 42 becomes "42" with stockTransaction.
    std::optional<std::pair<QString, InvoiceType>> document;
    if (const auto* order = std::get_if<zt_core::OrderStatusModel>(&model_)) {
        document = {{order->orderSummary.orderID.value_or(QString()), InvoiceType::order}};
    } else if (const auto* pi = std::get_if<zt_core::PIStatusModel>(&model_)) {
        document = {{pi->report.proformaInvoiceID, InvoiceType::pi}};
    } else if (const auto* stock = std::get_if<zt_core::AddStockStatusModel>(&model_)) {
        document = {{QString::number(stock->transactionID), InvoiceType::stockTransaction}};
    } else if (const auto* request = std::get_if<zt_core::RequestStockStatusModel>(&model_)) {
        document = {{QString::number(request->requisitionID), InvoiceType::stockRequisition}};
    }
    // Models without a document, such as a refund or a balance top-up, end here and the action
    // does nothing.
    if (!document) return;
    zt_logging::runGuarded(OrderInvoicePage::navigate(this, document->first, document->second), kSuccessTag);
}

void OrderSuccessPage::sendInvoice() {
    // Only orders and proforma invoices can be sent; for other models the call has no effect. An
    // order without an id passes on an empty string.
    if (const auto* order = std::get_if<zt_core::OrderStatusModel>(&model_)) {
        zt_logging::runGuarded(
            SendInvoiceBottomSheet::navigate(this, InvoiceType::order, order->orderSummary.orderID.value_or(QString())),
            kSuccessTag);
    } else if (const auto* pi = std::get_if<zt_core::PIStatusModel>(&model_)) {
        zt_logging::runGuarded(SendInvoiceBottomSheet::navigate(this, InvoiceType::pi, pi->report.proformaInvoiceID),
                               kSuccessTag);
    }
}

}  // namespace rodi

#include "moc_order_success_page.cpp"
