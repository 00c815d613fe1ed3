/*
 * Shows and settles one restaurant cart: lines already sent as kitchen tickets come from the table
 * order holder, new lines from the cart holder, and amounts from the price calculator. The holders
 * are shared with the code that opens the page; taps become cart events or holder calls, and each
 * state change comes back through a listener that rebuilds just the affected parts. Rebuilding
 * compares signatures, so unchanged tiles survive. Slow actions are coroutines that check, after
 * each wait, that the page still exists. Payments go through one hand-over object, while void
 * tickets wait in a queue until the page is on top.
 */
#include "rodi/app/ui/cart/dedo_dodi_cart_page.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/app/ui/billing/payment_hand_over_opener.h"
#include "rodi/app/ui/billing/widgets/hold_order_count_widget.h"
#include "rodi/app/ui/cart/cart_payment_launcher.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "rodi/app/ui/cart/widgets/dedo_dodi_segmented_control.h"
#include "rodi/app/ui/cart/widgets/kot_cart_tile.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/customer/zeza_rovu/customer_summary_widget.h"
#include "rodi/app/ui/customer/zeza_rovu/table_action_widget.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/utils/discount_guards.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "rodi/app/utils/sale_context.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/domain/billing/page/billing_sale_ports.h"
#include "rodi/domain/billing/page/payment_hand_over.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/customers/get_gst_details_cubit.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/payment/price_detail_widget.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi::cart {

namespace {

constexpr const char* kFineDineCartTag = "DedoDodiCartPage";

// Condenses what a ticket section shows into one string, which rebuildKotSections compares with
// the string of the last build to decide whether the tiles can stay. Whatever a sent tile displays
// or its callbacks carry has to enter here, or a change to it leaves the old tile standing. With
// no lines shown, the query "tea", void mode on, an order id present and table 4, the result is
// "[]teaV14". Only the presence of the order id counts, not its value, and a missing table is
// written as -9.
QString fineDineSignature(const std::vector<zt_core::CartItem>& lines, const TableOrderState& order,
                          const QString& query, bool newLines) {
    zt_core::Json j = zt_core::Json::array();
    for (const zt_core::CartItem& line : lines) {
        zt_core::Json entry = line.toJson();
        std::optional<double> chosen;
        if (auto at = findVoidIndex(order.voidItems, line)) chosen = order.voidItems[*at].qty;
        // A line not chosen for voiding gets a JSON null rather than 0, so choosing a quantity
        // always changes the signature, whatever number is chosen.
        entry["__void"] = chosen ? zt_core::Json(*chosen) : zt_core::Json();
        j.push_back(std::move(entry));
    }
    return QString::fromStdString(j.dump()) + query + (order.isVoidMode ? "V" : "") + (newLines ? "N" : "") +
           QString::number(order.orderId.has_value()) + QString::number(order.tableId.value_or(-9));
}

// Default for the printKot service. The helper lives in the coroutine's frame, and awaiting inside
// each branch keeps it there until the print has ended. The printer holder comes by reference, so
// the caller must keep it alive for the whole wait.
QCoro::Task<GenericPrintResponse> fineDinePrintJob(GetPrinterCubit& printers, zt_core::KotPrintData kot, bool isVoid) {
    PrintHelper helper(printers);
    if (isVoid) co_return co_await helper.printVoidKot(std::move(kot));
    co_return co_await helper.printKot(std::move(kot));
}

// Default for the confirmPrintBill service. The answer starts as false and only the positive
// button turns it true, so cancelling or closing the dialog counts as no. The dialog's callback
// and this coroutine share ownership of the flag, so it stays valid whichever of them ends first.
QCoro::Task<bool> fineDineConfirmPrintBill(QWidget* context, bool shouldPrint) {
    auto answer = std::make_shared<bool>(false);
    zt_core::AlertDialogOptions options;
    options.message = shouldPrint ? QStringLiteral("Do you want to print the bill?")
                                  : QStringLiteral("Do you want to save the order?");
    options.onPositiveTap = [answer] { *answer = true; };
    // Chosen before the co_await: g++ 12 destroys a conditional's temporary inside it twice.
    const QString title = shouldPrint ? QStringLiteral("Print Bill") : QStringLiteral("Save Order");
    auto asking = zt_core::alertDialog(context, QStringLiteral("Yes"), title, options);
    co_await std::move(asking);
    co_return *answer;
}

// The shared screen side of the hand-over, with the page's own services
// where it was given them.
class FineDineHandOverScreen : public PaymentHandOverScreen {
public:
    FineDineHandOverScreen(QWidget* page, SelectedCustomerCubit* customer, const DedoDodiCartPage::Services& services)
        : PaymentHandOverScreen(page, customer), services_(services) {}
    // The four overrides follow one pattern: an empty service falls back to the base class, a
    // filled one replaces it and receives the page as its context. The service is looked up at
    // each call, not when the screen is built.
    QCoro::Task<bool> ensureBilling() override {
        if (!services_.ensureBilling) return PaymentHandOverScreen::ensureBilling();
        return services_.ensureBilling(page());
    }
    QCoro::Task<bool> ensureDayAndShiftOpened() override {
        if (!services_.ensureDayAndShift) return PaymentHandOverScreen::ensureDayAndShiftOpened();
        return services_.ensureDayAndShift(page());
    }
    QCoro::Task<bool> ensureSlotDiscountsValid() override {
        if (!services_.ensureValidForPayment) return PaymentHandOverScreen::ensureSlotDiscountsValid();
        return services_.ensureValidForPayment(page());
    }
    // With a replacement service the opening is split up: the request travels on its own, while
    // the item summary, order id and pending-order callback move into the page's arguments. The
    // automatic payment fields keep their defaults here; quickPay fills those on its own path.
    QCoro::Task<QVariant> openPaymentPage(PaymentPageOpening opening) override {
        if (!services_.openPayment) return PaymentHandOverScreen::openPaymentPage(std::move(opening));
        PaymentPage::NavigateArgs args;
        args.itemSummary = std::move(opening.itemSummary);
        args.orderId = std::move(opening.orderId);
        args.onSavePendingOrder = std::move(opening.onSavePendingOrder);
        return services_.openPayment(page(), std::move(opening.request), std::move(args));
    }

private:
    // A reference to the page's own member, not a copy, so the screen sees the services as they
    // stand when a payment runs. It must therefore not be used once the page's services are gone.
    const DedoDodiCartPage::Services& services_;
};

}  // namespace

namespace {

// Empties a box whose widgets may be running the very handler that asked:
// they go once the event loop is back.
void fineDineClearBox(QLayout* layout) {
    // Taking index 0 until the layout returns null empties it without an index to adjust, because
    // the remaining items move up after each take.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // After takeAt the caller owns the layout item, and it can go at once: it is only the
        // layout's wrapper and does not own the widget, whose deletion waits for the event loop.
        delete item;
    }
}

// Takes a widget off the page at once (a search over the page no longer
// finds it); it goes once the event loop is back, as its own handler may be
// the one that asked.
void fineDineDropLater(QWidget* widget) {
    // Null is accepted, because syncNewLineTiles passes on boxes that may already be gone.
    if (!widget) return;
    widget->hide();
    // Losing its parent also takes the widget out of the parent's layout, so a count read from
    // that layout straight afterwards no longer includes it.
    widget->setParent(nullptr);
    widget->deleteLater();
}

}  // namespace

// The order of the steps matters: the hand-over and the default services come first, then the
// widgets, then the connections, and the first fill last. The rebuild methods write into widgets
// made by buildLayout, so no listener may be connected before it has run.
DedoDodiCartPage::DedoDodiCartPage(Inputs inputs, DedoDodiCartHolders holders, Services services, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), holders_(holders), services_(std::move(services)),
      gstDetails_(std::make_unique<GetGstDetailsCubit>()) {
    setObjectName(QStringLiteral("dedoDodiCartPage"));
    auto screen = std::make_unique<FineDineHandOverScreen>(this, holders_.selectedCustomer, services_);
    screen->clearsCart = holders_.cart;
    PaymentHandOverHolders handOverHolders;
    handOverHolders.cart = holders_.cart;
    handOverHolders.calculateCart = holders_.calculateCart;
    handOverHolders.selectedCustomer = holders_.selectedCustomer;
    handOverHolders.createOrder = holders_.createOrder;
    handOverHolders.tableOrder = holders_.tableOrder;
    handOverHolders.tablePax = holders_.selectedTablePax;
    // The hand-over is given the screen by reference. Moving the unique_ptr into the member on the
    // next line leaves the screen object at the same address, so that reference keeps pointing at
    // the object the page now owns.
    handOver_ = std::make_unique<PaymentHandOver>(handOverHolders, inputs_.billingParam, *screen);
    handOverScreen_ = std::move(screen);
    // From here to stripCustomDiscounts each empty service gets its default, so the rest of the
    // page calls these six without testing them. The others (ensureBilling, ensureDayAndShift,
    // ensureValidForPayment, openPayment and addCustomer) stay empty and are tested where they are
    // used; a new call to one of those needs its own test.
    if (!services_.quickPay) {
        services_.quickPay = [](zt_core::AmountDetail amounts, QWidget* context,
                                std::optional<zt_core::SelectedCustomer> customer, zt_core::PaymentKeys key) {
            return CartPaymentLauncher().quickPay(std::move(amounts), context, std::move(customer), key);
        };
    }
    if (!services_.printKot) services_.printKot = &fineDinePrintJob;
    if (!services_.confirmPrintBill) services_.confirmPrintBill = &fineDineConfirmPrintBill;
    if (!services_.openNewProforma) {
        // The hook is fetched on each call, so the one in force when the proforma is opened is
        // used, not the one present when the page was built.
        services_.openNewProforma = [](QWidget* context, ProformaOpening opening) {
            return BillingCheckoutScreen::newProformaHook()(context, std::move(opening));
        };
    }
    if (!services_.stockCheck) {
        services_.stockCheck = [](QWidget* context, std::vector<zt_core::CartItem> lines, std::size_t index,
                                  double qty) {
            return BillingInventoryLimitHelper::ensureCartItemQty(context, BillingMode::sale, std::move(lines), index, qty);
        };
    }
    if (!services_.stripCustomDiscounts) {
        services_.stripCustomDiscounts = [](QWidget* context, rodi::CartItemState state) {
            return ProformaCustomDiscountGuardHelper::stripCustomDiscountsWithConfirmation(context, std::move(state));
        };
    }
    if (inputs_.openedAsPage) {
        // Embedded, the billing screen around it answers for its holders.
        SalePortHolders ports;
        ports.cart = holders_.cart;
        ports.calculateCart = holders_.calculateCart;
        ports.selectedCustomer = holders_.selectedCustomer;
        CreateOrderCubit* orders = holders_.createOrder;
        ports.createOrder = [orders] { return orders; };
        salePorts_ = std::make_unique<BillingSalePorts>(std::move(ports));
        // The registered pointers lead into salePorts_, which the page owns. The destructor takes
        // them back with an empty list, so the two calls belong together.
        attachSalePorts(this, {&salePorts_->cart(), &salePorts_->pricedView(), &salePorts_->selectedCustomer(),
                               &salePorts_->orderCreation()});
    }

    buildLayout();
    // Any holder may be null, which simply leaves that part of the page without updates. With the
    // page as receiver or context, Qt cuts each of these connections when the page is destroyed,
    // even though the holders may live longer.
    if (holders_.cart) connect(holders_.cart, &zt_core::StateNotifier::stateChanged, this, &DedoDodiCartPage::onCartState);
    if (holders_.calculateCart) {
        connect(holders_.calculateCart, &zt_core::StateNotifier::stateChanged, this, &DedoDodiCartPage::onPricedCart);
    }
    if (holders_.tableOrder) {
        connect(holders_.tableOrder, &zt_core::StateNotifier::stateChanged, this, &DedoDodiCartPage::onTableOrderState);
    }
    if (holders_.getCustomer) {
        connect(holders_.getCustomer, &zt_core::StateNotifier::stateChanged, this, &DedoDodiCartPage::onGetCustomerState);
    }
    if (holders_.holdOrders) {
        connect(holders_.holdOrders, &zt_core::StateNotifier::stateChanged, this, [this] { refreshHoldStrip(); });
    }
    connect(gstDetails_.get(), &zt_core::StateNotifier::stateChanged, this, &DedoDodiCartPage::onGstState);
    if (holders_.selectedCustomer) {
        connect(holders_.selectedCustomer, &zt_core::StateNotifier::stateChanged, this, [this] { refreshTabsHeader(); });
    }
    if (holders_.selectedTablePax) {
        connect(holders_.selectedTablePax, &zt_core::StateNotifier::stateChanged, this, [this] {
            refreshTabsHeader();
            rebuildTableActions();
        });
    }
    // The signals report later changes only, so what the holders already contain has to be drawn
    // once by hand. The tab header and the table actions had their first fill at the end of
    // buildLayout.
    rebuildKotSections();
    rebuildCurrentCart();
    rebuildSummary();
    rebuildBottom();
}

DedoDodiCartPage::~DedoDodiCartPage() {
    // The destructor's body runs before the members are destroyed, so the ports are withdrawn
    // while the objects they point to still exist. An embedded page registered none and has
    // nothing to withdraw.
    if (salePorts_) attachSalePorts(this, {});
}

QCoro::Task<QVariant> DedoDodiCartPage::navigate(QWidget* context, std::shared_ptr<const BillingParam> billingParam,
                                                 DedoDodiCartHolders holders, Services services) {
    // Only the billing parameter and the page flag are set. Callbacks such as onCreateKot,
    // onPrintBill and onReOpenBill stay empty, so a page opened this way runs its own print
    // actions instead of handing them to a surrounding screen.
    Inputs inputs;
    inputs.billingParam = std::move(billingParam);
    inputs.openedAsPage = true;
    auto* page = new DedoDodiCartPage(std::move(inputs), holders, std::move(services));
    co_return co_await zt_core::AppNavigator::push(context, page);
}

// ---- conditions ----

bool DedoDodiCartPage::isTableSale() const {
    // The kind of sale is read from the dynamic type of the billing parameter. Without a parameter
    // the cast yields null, so the page is then neither a table sale nor a take-away sale.
    return dynamic_cast<const DedoDodiBillingParam*>(inputs_.billingParam.get()) != nullptr;
}

bool DedoDodiCartPage::isTakeawaySale() const {
    return dynamic_cast<const TakeawayBillingParam*>(inputs_.billingParam.get()) != nullptr;
}

bool DedoDodiCartPage::hasNewLines() const {
    // New lines are those in the cart's item state; lines already sent are held by the table order
    // and do not count. Folding, the KOT and bill buttons, the empty picture and the bottom area
    // all depend on this distinction.
    const CartItemState* s = holders_.cart ? holders_.cart->itemState() : nullptr;
    return s && !s->items->empty();
}

bool DedoDodiCartPage::slaveTerminal() const {
    return isSlaveTerminal(zt_auth::SessionManager::instance().deviceType());
}

// Null exactly when the page was given no table order holder, so a non-null result also proves
// that holders_.tableOrder may be used. The pointer leads to the holder's current state: fetch it
// again after a co_await instead of keeping it across one, or copy the state as
// submitVoidWithReason does.
const TableOrderState* DedoDodiCartPage::tableOrder() const {
    return holders_.tableOrder ? &holders_.tableOrder->current() : nullptr;
}

// Without a calculator the amount is zero rather than absent, so callers can format and pass it on
// without a test.
zt_core::AmountDetail DedoDodiCartPage::pricedAmount() const {
    return holders_.calculateCart ? holders_.calculateCart->state().amountDetail : zt_core::AmountDetail::zero();
}

// Tells whether the page itself, not a dialog or another page above it, has the user's attention;
// printDueVoidTickets waits for that. Outside a navigator, visibility is the only measure.
bool DedoDodiCartPage::isOnTop() const {
    const zt_core::Navigator* nav = zt_core::Navigator::of(this);
    if (!nav) return isVisible();
    const zt_core::Route* top = nav->topRoute();
    // The test for a top route comes first so that two nulls, an empty navigator and a page
    // without a route, do not compare as equal.
    return top && top == nav->routeOf(this);
}

// ---- layout ----

void DedoDodiCartPage::buildLayout() {
    // Builds the lasting frame once; the rebuild and refresh methods later fill the boxes made
    // here. Some members stay null by design: the app bar widgets on an embedded page, segments_
    // outside a table sale and customerFieldBox_ outside a take-away sale.
    const auto texts = zt_widgets::textsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (inputs_.openedAsPage) {
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("fineDineCartAppBar"));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(8, 4, 8, 4);
        auto* back = new QToolButton(bar);
        back->setObjectName(QStringLiteral("fineDineCartBack"));
        back->setText(QStringLiteral("\u2190"));
        connect(back, &QToolButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
        row->addWidget(back);
        appBarTitle_ = new QLabel(texts->cart(), bar);
        appBarTitle_->setObjectName(QStringLiteral("fineDineCartTitle"));
        row->addWidget(appBarTitle_, 1);
        barSearch_ = new SearchBarWidget({.onChanged = [this](const QString& t) { setSearchQuery(t); }}, bar);
        barSearch_->setObjectName(QStringLiteral("fineDineCartBarSearch"));
        barSearch_->setFixedHeight(40);
        barSearch_->hide();
        row->addWidget(barSearch_, 1);
        auto* toggle = new QToolButton(bar);
        toggle->setObjectName(QStringLiteral("fineDineCartSearchToggle"));
        toggle->setText(QStringLiteral("Search"));
        connect(toggle, &QToolButton::clicked, this, [this, toggle] {
            // Turning the search off hides the field and keeps the query.
            searchToggle_ = !searchToggle_;
            barSearch_->setVisible(searchToggle_);
            appBarTitle_->setVisible(!searchToggle_);
            toggle->setText(searchToggle_ ? QStringLiteral("\u2715") : QStringLiteral("Search"));
        });
        row->addWidget(toggle);
        outer->addWidget(bar);
    }
    auto* body = new QWidget(this);
    bodyColumn_ = new QVBoxLayout(body);
    bodyColumn_->setContentsMargins(16, 8, 16, 0);
    bodyColumn_->setSpacing(10);
    outer->addWidget(body, 1);

    // Held weakly because the strip's callback may be tapped long after the page was built. The
    // order id, in contrast, is read from the cart at the moment of the tap, so it names the order
    // then in the cart.
    QPointer<HoldOrderBloc> heldOrders(holders_.holdOrders);
    holdStrip_ = new HoldOrderCountWidget(0, QStringLiteral("ORDER"), [this, heldOrders](const QString& filter) {
        const std::optional<QString> current = holders_.cart ? holders_.cart->orderId : std::nullopt;
        zt_logging::runGuarded(viewHeldOrders(this, heldOrders, current, filter));
    }, body);
    bodyColumn_->addWidget(holdStrip_);
    refreshHoldStrip();
    if (isTableSale()) {
        segments_ = new DedoDodiSegmentedControl(
            {.segmentLabels = {QStringLiteral("Order"), QStringLiteral("Customer"), QStringLiteral("Table Actions")},
             .segmentIcons = {std::nullopt, std::nullopt, std::nullopt},
             .selectedSegment = 0,
             .onSegmentSelected = [this](int i) { selectTab(i); }},
            body);
        bodyColumn_->addWidget(segments_);
    }
    if (isTakeawaySale()) {
        customerFieldBox_ = new QWidget(body);
        customerFieldBox_->setObjectName(QStringLiteral("fineDineCustomerFieldBox"));
        auto* box = new QVBoxLayout(customerFieldBox_);
        box->setContentsMargins(0, 0, 0, 0);
        bodyColumn_->addWidget(customerFieldBox_);
    }
    // The pages go in as 0 for the order, 1 for the customer and 2 for the table actions. The
    // segment labels above and the numbers in selectTab rely on this order. All three pages exist
    // for every kind of sale; without segments selectTab stays on page 0.
    tabs_ = new QStackedWidget(body);
    tabs_->setObjectName(QStringLiteral("fineDineCartTabs"));
    tabs_->addWidget(buildOrderTab());
    customerTab_ = new QWidget(tabs_);
    customerTab_->setObjectName(QStringLiteral("fineDineCustomerTab"));
    // A layout created with a widget as its parent installs itself on that widget. selectTab later
    // fetches it through customerTab_->layout() and would get null without this line; the table
    // actions tab below works in the same way.
    new QVBoxLayout(customerTab_);
    tabs_->addWidget(customerTab_);
    tableActionsTab_ = new QWidget(tabs_);
    tableActionsTab_->setObjectName(QStringLiteral("fineDineTableActionsTab"));
    new QVBoxLayout(tableActionsTab_);
    tabs_->addWidget(tableActionsTab_);
    bodyColumn_->addWidget(tabs_, 1);

    bottom_ = new QWidget(this);
    bottom_->setObjectName(QStringLiteral("fineDineCartBottom"));
    bottomColumn_ = new QVBoxLayout(bottom_);
    bottomColumn_->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(bottom_);
    // Both calls need the boxes created above, so they stand at the end. The order tab and the
    // bottom area get their content from the constructor afterwards.
    refreshTabsHeader();
    rebuildTableActions();
}

// Stacks the search row, the scrolling lines and the summary, with the summary outside the scroll
// area so that it stays in view. The tab is made without a parent, as adding it to the stacked
// widget gives it one. Ticket sections, new lines and the visibility of the search row and the
// empty picture are set later by the rebuild methods.
QWidget* DedoDodiCartPage::buildOrderTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("fineDineOrderTab"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    searchRow_ = new QWidget(tab);
    auto* searchLine = new QHBoxLayout(searchRow_);
    searchLine->setContentsMargins(0, 0, 0, 0);
    rowSearch_ = new SearchBarWidget({.onChanged = [this](const QString& t) { setSearchQuery(t); }}, searchRow_);
    rowSearch_->setObjectName(QStringLiteral("fineDineOrderSearch"));
    searchLine->addWidget(rowSearch_);
    searchRow_->setFixedHeight(40);
    column->addWidget(searchRow_);

    auto* scroll = new QScrollArea(tab);
    scroll->setObjectName(QStringLiteral("fineDineOrderScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the lines wrap, never scroll sideways
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 8, 0, 8);
    inner->setSpacing(0);
    auto* kotBox = new QWidget(content);
    // The ticket sections get a column to themselves because rebuildKotSections inserts them by
    // position counted from 0. Any other widget in this column would shift the tickets.
    kotColumn_ = new QVBoxLayout(kotBox);
    kotColumn_->setContentsMargins(0, 0, 0, 0);
    kotColumn_->setSpacing(0);
    inner->addWidget(kotBox);
    inner->addSpacing(12);
    auto* currentBox = new QWidget(content);
    currentColumn_ = new QVBoxLayout(currentBox);
    currentColumn_->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(currentBox);
    emptyPicture_ = new QWidget(content);
    emptyPicture_->setObjectName(QStringLiteral("fineDineEmptyCart"));
    auto* pictureBox = new QVBoxLayout(emptyPicture_);
    pictureBox->setContentsMargins(0, 0, 0, 0);
    auto* picture = zt_widgets::widgetIcon(QStringLiteral("empty_cart"), 120, 120, QColor(0xFF9E9E9Eu), emptyPicture_);
    picture->setObjectName(QStringLiteral("fineDineEmptyCartPicture"));
    pictureBox->addWidget(picture, 0, Qt::AlignCenter);
    inner->addWidget(emptyPicture_);
    // The stretch takes up the spare height, so a few lines stay at the top instead of spreading
    // over the view.
    inner->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    summary_ = new QLabel(tab);
    summary_->setObjectName(QStringLiteral("fineDineSummary"));
    summary_->setStyleSheet(QStringLiteral("QLabel { font-weight: 700; font-size: 12px; }"));
    column->addWidget(summary_);
    return tab;
}

// Outside a table sale the result is 0 whatever is asked. For a table sale the index is clamped,
// so 7 becomes 2 and -1 becomes 0, and the stack and the segments are then set to the same number.
void DedoDodiCartPage::selectTab(int index) {
    selectedTab_ = isTableSale() ? std::clamp(index, 0, 2) : 0;
    tabs_->setCurrentIndex(selectedTab_);
    if (segments_) segments_->setSelectedSegment(selectedTab_);
    if (selectedTab_ == 1) {
        // The Customer tab reads the selected customer when it is built.
        QLayout* layout = customerTab_->layout();
        // The customer panel is thrown away and built anew on each visit. Its own callback ends
        // with selectTab(0), which does not reach this branch, so the panel whose handler is
        // running stays in place until the tab is opened again.
        fineDineClearBox(layout);
        const auto customer = holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
        zt_logging::LogEngine::instance().debug(
            QStringLiteral("Selected Customer %1").arg(customer ? customer->firstName : QStringLiteral("null")),
            QString::fromLatin1(kFineDineCartTag));
        // "Add More Details / Edit Customer Info": the full form on the
        // panel's customer; what it saves is submitted like the panel's own.
        CustomerSummaryWidget::Services summary;
        QPointer<DedoDodiCartPage> self(this);
        // The captured pointer belongs to the lambda object, not to the coroutine's frame, so it
        // is read only before the wait. The opened task sits in a local, and after the co_await
        // nothing captured is touched.
        summary.editCustomer = [self](std::optional<zt_core::SelectedCustomer> current)
            -> QCoro::Task<std::optional<zt_core::CustomerDetail>> {
            if (!self) co_return std::nullopt;
            zt_core::AddCustomerParam param;
            param.customer = std::move(current);
            auto opening = self->openAddCustomer(std::move(param));
            co_return co_await std::move(opening);
        };
        layout->addWidget(new CustomerSummaryWidget(
            customer,
            [this](const zt_core::SelectedCustomer& c, bool validateGst) {
                // A submitted customer goes to the stored table order as well as through
                // attachCustomer, which sets the selection and the cart. Search results and the
                // add form take the attachCustomer path alone.
                if (holders_.tableOrder) zt_logging::runGuarded(holders_.tableOrder->updateCustomerDetails(c));
                attachCustomer(c, validateGst);
                selectTab(0);
            },
            std::move(summary), customerTab_));
    }
}

void DedoDodiCartPage::refreshTabsHeader() {
    if (segments_) {
        const TableOrderState* order = tableOrder();
        // The badge appears when either source knows a customer: the selection made on the page or
        // the customer stored with the order. The guest information below follows the same rule.
        const bool customerKnown = (holders_.selectedCustomer && holders_.selectedCustomer->state()) ||
                                   (order && order->selectedCustomer);
        const bool paxKnown = (holders_.selectedTablePax && holders_.selectedTablePax->state()) ||
                              (order && order->tablePaxInfo);
        segments_->setSegmentIcons(
            {std::nullopt, customerKnown ? std::optional<QString>(QStringLiteral("person_rounded")) : std::nullopt,
             paxKnown ? std::optional<QString>(QStringLiteral("table_restaurant_rounded")) : std::nullopt});
    }
    if (customerFieldBox_) {
        const bool shown = holders_.cart && holders_.cart->itemState();
        const auto selected = holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
        const std::optional<qint64> selectedId = selected ? std::optional<qint64>(selected->id) : std::nullopt;
        // Built again only when what it shows changed, so typing survives new lines.
        if (fieldBuilt_ && fieldShown_ == shown && fieldCustomerId_ == selectedId) return;
        fieldBuilt_ = true;
        fieldShown_ = shown;
        fieldCustomerId_ = selectedId;
        QLayout* layout = customerFieldBox_->layout();
        fineDineClearBox(layout);
        customerFieldBox_->setVisible(shown);
        if (shown) {
            CustomerSearchField::Options options;
            options.selectedCustomer = holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
            options.onResultSelected = [this](const zt_core::SearchCustomerResult& result) {
                if (!holders_.getCustomer) return;
                // Noted before the request is sent, because onGetCustomerState compares the
                // arriving record with this id. If 7 is picked and then 9, a late answer for 7
                // does not match and is ignored.
                pickedCustomerId_ = result.customerId;
                // The local record only; it is attached once it has loaded.
                zt_logging::runGuarded(holders_.getCustomer->getCustomer(result.customerId));
            };
            options.onClear = [this] {
                // Removing a customer takes three steps, the selection, the cart and the
                // surrounding screen, because each keeps or derives its own view of the order.
                // Leaving one out would let a later step still see the old customer.
                if (holders_.selectedCustomer) holders_.selectedCustomer->clear();
                if (holders_.cart) holders_.cart->add(RemoveCustomerEvent{});
                orderDetailsChanged();
            };
            // A take-away or delivery customer may be new to the store (a
            // delivery needs one with an address), or need an edit.
            options.onAddCustomer = [this](const zt_core::AddCustomerParam& param) {
                zt_logging::runGuarded(addOrEditCustomer(param), QString::fromLatin1(kFineDineCartTag));
            };
            layout->addWidget(new CustomerSearchField(options, CustomerSearchServices::fromLocator(), customerFieldBox_));
        }
    }
}

void DedoDodiCartPage::rebuildTableActions() {
    // Runs at the end of buildLayout and on each change of the guest selection, building the panel
    // from the selection as it then stands. Other kinds of sale have no segment for this tab, so
    // it stays empty for them.
    if (!isTableSale()) return;
    QLayout* layout = tableActionsTab_->layout();
    fineDineClearBox(layout);
    const auto pax = holders_.selectedTablePax ? holders_.selectedTablePax->state() : std::nullopt;
    zt_logging::LogEngine::instance().debug(
        QStringLiteral("Selected Pax Size %1").arg(pax && pax->selectedPaxSize ? *pax->selectedPaxSize : QStringLiteral("null")),
        QString::fromLatin1(kFineDineCartTag));
    layout->addWidget(new TableActionWidget(
        [this](const zt_core::TablePaxInfo& info) {
            if (holders_.tableOrder) zt_logging::runGuarded(holders_.tableOrder->updateTablePaxInfo(info));
            // Emitting this state reaches the page's own listener, which rebuilds this very tab
            // while the panel's callback is still running. That is why fineDineClearBox hides the
            // old panel and leaves its deletion to the event loop.
            if (holders_.selectedTablePax) holders_.selectedTablePax->emitState(info);
            orderDetailsChanged();
            selectTab(0);
        },
        pax, nullptr, tableActionsTab_));
}

void DedoDodiCartPage::setSearchQuery(const QString& query) {
    // Both search fields report here, and a repeated text would only cost a rebuild. The sent and
    // the new lines are filtered anew, while the summary is left alone because it counts every
    // line, found by the search or not.
    if (query == query_) return;
    query_ = query;
    rebuildKotSections();
    rebuildCurrentCart();
}

// ---- the Order tab ----

QWidget* DedoDodiCartPage::kotLineList(const std::vector<zt_core::CartItem>& lines) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const TableOrderState* order = tableOrder();
    if (!order || order->items.empty()) return box;
    for (const zt_core::CartItem& line : lines) {
        KotCartTile::Inputs in{.ticketLine = line, .voidModeOn = order->isVoidMode};
        if (auto at = findVoidIndex(order->voidItems, line)) in.chosenVoidQty = order->voidItems[*at].qty;
        in.cart = holders_.cart;
        // Not null at this point, since tableOrder() above returned a state. Each callback below
        // takes its own copy of the line, because the list it came from is a local of the caller
        // and is gone by the time of a tap.
        TableOrderCubit* holder = holders_.tableOrder;
        in.onRemove = [holder, line] { holder->addVoidItem(line); };
        in.onVoidQtyIncrease = [holder, line] { holder->increaseVoidQty(line); };
        in.onVoidQtyDecrease = [holder, line] { holder->decreaseVoidQty(line); };
        in.onVoidQtyEdit = [this, line](double q) { zt_logging::runGuarded(editVoidQty(line, q)); };
        // The callback is left empty for a line that cannot be marked delivered at the moment; the
        // tile gets no separate flag for this.
        if (canMarkDelivered(*order, line)) in.onMarkDelivered = [this, line] { markDelivered(line); };
        in.onPriceUpdated = [this](const zt_core::CartItem& priced) {
            // The stored order is addressed by ticket number and sub-number, so a line missing
            // either is not written there. The surrounding screen hears of the new price in both
            // cases.
            if (priced.kotId && priced.kotSubId && holders_.tableOrder) {
                zt_logging::runGuarded(holders_.tableOrder->updateItemPriceByKotSubId(*priced.kotId, *priced.kotSubId,
                                                                                      priced.productId, priced.price));
            }
            if (inputs_.onKotPriceChanged) inputs_.onKotPriceChanged(priced);
        };
        column->addWidget(new KotCartTile(std::move(in), box));
    }
    return box;
}

void DedoDodiCartPage::rebuildKotSections() {
    // Reuses sections by ticket number: existing ones are updated and moved, new ones created, and
    // those whose ticket has gone are removed at the end. Working with two fresh maps and swapping
    // them in last keeps the old set complete for lookups during the loop.
    const TableOrderState* order = tableOrder();
    const bool newLines = hasNewLines();
    std::map<qint64, ExpandableKOTSection*> kept;
    std::map<qint64, QString> signatures;
    const auto texts = zt_widgets::textsOf(this);
    if (order && order->hasItems()) {
        int position = 0;
        for (const zt_core::KotDTO& kot : order->kots) {
            std::vector<zt_core::CartItem> all;
            std::vector<zt_core::CartItem> shown;
            for (const zt_core::CartItem& line : order->items) {
                // The line's ticket number is optional, and an empty one compares as different
                // from every number, so a line without a ticket lands in no section.
                if (line.kotId != kot.kotNumber) continue;
                all.push_back(line);
                if (fineDineLineMatches(line, query_)) shown.push_back(line);
            }
            // The ticket's status is added to the signature because it can change while the lines
            // stay the same, and the section has to follow it.
            const QString signature = fineDineSignature(shown, *order, query_, false) + kot.kotStatus;
            ExpandableKOTSection::Inputs in;
            in.sectionTitle = QStringLiteral("KOT %1").arg(kot.kotNumber);
            if (zt_core::SettingHelper::isKDSEnabled()) in.kotStatus = kot.kotStatus;
            in.initiallyExpanded = !newLines;
            in.hasLines = !shown.empty();
            if (!shown.empty()) {
                // Copied for the callback, as the order's ticket list may have been replaced by
                // the time the reprint button is tapped.
                const zt_core::KotDTO record = kot;
                in.onReprint = [this, record] { zt_logging::runGuarded(reprintKot(record)); };
            }
            auto existing = kotSections_.find(kot.kotNumber);
            ExpandableKOTSection* section = existing != kotSections_.end() ? existing->second : nullptr;
            const bool sameLines = section && kotSignatures_[kot.kotNumber] == signature;
            // Called only when a body is needed, so an unchanged section costs no tiles. A ticket
            // whose lines are all filtered out by the search keeps its section and shows a label
            // in place of the tiles.
            const auto bodyOf = [&]() -> QWidget* {
                ++kotBodyBuilds_;
                if (!shown.empty()) return kotLineList(shown);
                auto* empty = new QLabel(texts->no_items());
                empty->setObjectName(QStringLiteral("kotSectionNoItems"));
                return empty;
            };
            if (section) {
                // Unchanged lines keep their tiles; only the open state follows.
                in.body = sameLines ? section->body() : bodyOf();
                section->update(std::move(in));
            } else {
                in.body = bodyOf();
                section = new ExpandableKOTSection(std::move(in));
                section->setObjectName(QStringLiteral("kotSection%1").arg(kot.kotNumber));
                ++kotSectionBuilds_;
            }
            // Inserting a widget that the layout already holds moves it, so kept and new sections
            // alike end up in the order of the ticket list. With tickets 3 and 1 the first pass
            // puts 3 at position 0 and the second puts 1 at position 1.
            kotColumn_->insertWidget(position++, section);
            kept[kot.kotNumber] = section;
            signatures[kot.kotNumber] = signature;
        }
    }
    // This has to run before the maps are replaced below, since afterwards nothing would point to
    // the sections left over. Their deletion waits for the event loop because a handler of such a
    // section may still be running.
    for (auto& [number, section] : kotSections_) {
        if (!kept.count(number)) {
            section->hide();
            section->deleteLater();
        }
    }
    kotSections_ = std::move(kept);
    kotSignatures_ = std::move(signatures);
}

void DedoDodiCartPage::refoldKotSections() {
    // The lines of a sent ticket do not depend on the new lines: only the
    // fold changes, the first new line closing the sections and the last one
    // gone opening them again.
    const bool open = !hasNewLines();
    for (auto& [number, section] : kotSections_) section->setInitiallyExpanded(open);
}

// The caller must pass a line for which asCartItem succeeds, since the result is dereferenced and
// the pointer cast without a test; syncNewLineTiles filters the others out. The callbacks keep the
// line and its index from the time of building, so a tile has to be rebuilt when either changes.
// The fingerprint in syncNewLineTiles sees to that.
QWidget* DedoDodiCartPage::buildNewLineTile(const CartLinePtr& shared, int index, bool instructions) {
    ++newLineTileBuilds_;
    const auto* item = asCartItem(shared);
    const CartItemPtr ref = std::static_pointer_cast<zt_core::CartItem>(shared);
    CartTile::Options o;
    o.line = *item;
    o.lineRef = ref;
    o.cart = holders_.cart;
    if (holders_.calculateCart) {
        const auto& amounts = holders_.calculateCart->state().lineAmountDetails;
        const qint64 key = zt_core::lineItemKey(*item);
        // A line the calculator has not priced yet has no entry, and its amount stays unset. Once
        // the price arrives the fingerprint changes and the tile is built again with it.
        if (amounts.contains(key)) o.lineAmount = amounts.value(key);
    }
    // A line counts as sold by the piece when it has no unit at all or when its unit reads "piece"
    // in any mix of upper and lower case; "Piece" qualifies, "kg" does not.
    o.pieceUnit = !item->unit || item->unit->displayText.toUpper() == QLatin1String("PIECE");
    o.editable = true;
    o.showInstructionAction = instructions;
    QPointer<DedoDodiCartPage> self(this);
    CartBloc* cart = holders_.cart;
    // Raising a quantity goes through changeNewLineQty for the stock check, while lowering and
    // deleting go straight to the cart because they ask for no more stock. The quantity is read at
    // the tap: a line holding 2 is checked for 3.
    o.onIncrease = [self, ref, index] {
        if (self) zt_logging::runGuarded(self->changeNewLineQty(ref, index, ref->qty + 1, false));
    };
    o.onDecrease = [cart, shared, index] { cart->add(DecreaseQtyEvent(shared, 1, index, false)); };
    o.onDelete = [cart, index] { cart->add(RemoveItemEvent(index)); };
    o.onQtyEntered = [self, ref, index](double v) {
        if (self) zt_logging::runGuarded(self->changeNewLineQty(ref, index, v, true));
    };
    // The tap uses the line as it was when the tile was built. That copy stays current because the
    // fingerprint covers the whole line, so any change to it brings a new tile.
    const zt_core::CartItem line = *item;
    o.onTap = [this, line] {
        if (line.productId < 0) {
            zt_core::showSnackBar(this, zt_widgets::textsOf(this)->custom_item_edit_error_message());
            return;
        }
        // Such a line ignores the tap without a message, unlike the negative product id above,
        // which gets an explanation.
        if (line.batchVariantId && *line.batchVariantId == -1) return;
        if (holders_.productInteraction) holders_.productInteraction->handleCartTap(line);
    };
    return new CartTile(std::move(o));
}

void DedoDodiCartPage::syncNewLineTiles() {
    // Matches the shown lines with the tiles already present, using the address of the line object
    // as the key. A tile with an equal fingerprint is reused, one with a different fingerprint
    // replaced, and one whose line is gone or filtered out dropped. In a second pass the boxes are
    // laid out, touching the layout only from the first difference on.
    const CartItemState* s = holders_.cart ? holders_.cart->itemState() : nullptr;
    const auto& industry = zt_auth::SessionManager::instance().industry();
    const bool instructions = industry.industrySubType == zt_core::IndustrySubType::qsr ||
                              industry.industrySubType == zt_core::IndustrySubType::dedododi;
    std::map<const void*, NewLineEntry> next;
    std::vector<QWidget*> order;
    if (s) {
        const CartLines& lines = *s->items;
        for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
            const CartLinePtr& shared = lines[index];
            const zt_core::CartItem* item = asCartItem(shared);
            // Three kinds are passed over: entries that are not cart items, lines the search does
            // not match, and an object already handled. The last test matters because one key can
            // hold only one box, and the same widget cannot stand in two places.
            if (!item || !fineDineLineMatches(*item, query_) || next.count(shared.get())) continue;
            // What the tile shows and what its controls carry: the whole line,
            // its priced amount and its place among the new lines.
            std::string fingerprint = item->toJson().dump();
            // For the line at index 2 with instructions on, this adds "|2|1" to the JSON. Because
            // of the index, removing an earlier line rebuilds every later tile, which is needed as
            // their callbacks carry the old places.
            fingerprint += '|' + std::to_string(index) + '|' + (instructions ? '1' : '0');
            if (holders_.calculateCart) {
                const auto& amounts = holders_.calculateCart->state().lineAmountDetails;
                const auto at = amounts.constFind(zt_core::lineItemKey(*item));
                if (at != amounts.constEnd()) fingerprint += '|' + at.value().toJson().dump();
            }
            NewLineEntry entry;
            auto found = newLineTiles_.find(shared.get());
            // The box is tested too, so an entry whose widget no longer exists is built again even
            // if its fingerprint still fits.
            if (found != newLineTiles_.end() && found->second.box && found->second.fingerprint == fingerprint) {
                entry = std::move(found->second);
                // Reused and replaced entries both leave the old map here, so what remains after
                // the loop are exactly the lines no longer shown, and those are dropped below.
                newLineTiles_.erase(found);
            } else {
                if (found != newLineTiles_.end()) {
                    fineDineDropLater(found->second.box);
                    newLineTiles_.erase(found);
                }
                auto* box = new QWidget;
                box->setObjectName(QStringLiteral("fineDineNewLine"));
                auto* column = new QVBoxLayout(box);
                column->setContentsMargins(0, 0, 0, 0);
                column->setSpacing(0);
                // The rule between lines with its gap; the first line has none.
                entry.rule = new QWidget(box);
                auto* ruleColumn = new QVBoxLayout(entry.rule);
                ruleColumn->setContentsMargins(0, 0, 0, 12);
                ruleColumn->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xFFD1D5DBu), entry.rule));
                column->addWidget(entry.rule);
                column->addWidget(buildNewLineTile(shared, index, instructions));
                entry.box = box;
                entry.fingerprint = std::move(fingerprint);
            }
            // Decided by the place among the shown lines, not by the index in the cart, and set on
            // reused tiles as well. When a search hides the first line, the second loses its rule
            // although its tile was not rebuilt.
            entry.rule->setVisible(!order.empty());
            order.push_back(entry.box);
            next[shared.get()] = std::move(entry);
        }
    }
    for (auto& [line, entry] : newLineTiles_) fineDineDropLater(entry.box);
    newLineTiles_ = std::move(next);
    if (!currentBodyColumn_) return;
    // The lines already in their places stay; a line added at the end lays
    // out only its own box.
    std::size_t kept = 0;
    while (kept < order.size() && kept < newLinesLaidOut_.size() && newLinesLaidOut_[kept] == order[kept]) ++kept;
    while (currentBodyColumn_->count() > static_cast<int>(kept)) {
        // Only the layout's item is deleted; the box itself lives on and is added again below if
        // it is still shown.
        delete currentBodyColumn_->takeAt(static_cast<int>(kept));
    }
    for (std::size_t i = kept; i < order.size(); ++i) {
        currentBodyColumn_->addWidget(order[i]);
        order[i]->show();
    }
    newLinesLaidOut_.assign(order.begin(), order.end());
}

// Asks the stock check before raising or setting a quantity, then sends the matching cart event.
// The line comes in as a shared pointer by value, which keeps the object alive through the wait
// even if its tile is rebuilt or the cart lets go of it.
QCoro::Task<void> DedoDodiCartPage::changeNewLineQty(CartItemPtr line, int index, double qty, bool typed) {
    const CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    if (!state || !line) co_return;
    const std::vector<CartItemPtr> all = state->allCartItems();
    std::vector<zt_core::CartItem> values;
    values.reserve(all.size());
    // The line's place in the full list, found by comparing pointers, and the starting value of
    // one past the end means not found. It is kept apart from index, the place among the new lines
    // that the cart events expect.
    std::size_t position = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        values.push_back(*all[i]);
        if (all[i] == line) position = i;
    }
    if (position == all.size()) co_return;  // the line left the cart meanwhile
    QPointer<DedoDodiCartPage> self(this);
    const bool allowed = co_await services_.stockCheck(this, std::move(values), position, qty);
    // The page may have been closed while the check was asking the user, so self is tested before
    // any member is read.
    if (!self || !allowed || !self->holders_.cart) co_return;
    // A typed number replaces the quantity, whereas a tap sends a step of 1. For a line holding 2,
    // typing 5 checks 5 and sends 5; a tap checks 3 but sends only the step.
    if (typed) {
        self->holders_.cart->add(CustomQtyEvent(line, qty, std::nullopt, index));
    } else {
        self->holders_.cart->add(IncreaseQtyEvent(line, 1, std::nullopt, index));
    }
}

void DedoDodiCartPage::rebuildCurrentCart() {
    // Keeps one section for the new lines for as long as there are any, then sets the empty
    // picture and the search row. The section is made on the first new line and taken down after
    // the last, so its open or folded state survives the changes in between.
    const TableOrderState* order = tableOrder();
    const bool newLines = hasNewLines();
    if (newLines && !currentSection_) {
        currentBody_ = new QWidget;
        currentBody_->setObjectName(QStringLiteral("fineDineNewLines"));
        currentBodyColumn_ = new QVBoxLayout(currentBody_);
        currentBodyColumn_->setContentsMargins(0, 0, 0, 0);
        currentBodyColumn_->setSpacing(0);
        // The new column is empty, so the record of laid-out boxes must be too. Old entries would
        // make syncNewLineTiles believe that boxes already stand in it.
        newLinesLaidOut_.clear();
        ExpandableKOTSection::Inputs in;
        in.sectionTitle = zt_widgets::textsOf(this)->current_cart();
        in.initiallyExpanded = true;
        in.hasLines = true;
        in.body = currentBody_;
        currentSection_ = new ExpandableKOTSection(std::move(in));
        currentSection_->setObjectName(QStringLiteral("currentCartSection"));
        currentColumn_->addWidget(currentSection_);
    }
    if (newLines) {
        // The section stays while there are new lines; only the tiles whose
        // line, amount or place changed are built again.
        syncNewLineTiles();
    } else if (currentSection_) {
        for (auto& [line, entry] : newLineTiles_) fineDineDropLater(entry.box);
        newLineTiles_.clear();
        newLinesLaidOut_.clear();
        currentSection_->hide();
        currentSection_->deleteLater();
        // The widgets live until the event loop is back, so the pointers are cleared now.
        // Otherwise a new line arriving before then would be placed in a section about to be
        // deleted.
        currentSection_ = nullptr;
        currentBody_ = nullptr;
        currentBodyColumn_ = nullptr;
    }
    const bool emptyCart = holders_.cart && std::holds_alternative<CartEmptyState>(holders_.cart->state());
    // The picture needs every source to be empty: no new lines, the cart in its explicit empty
    // state, and neither sent lines nor tickets in the order. A cart in another state without
    // lines does not count, and a page without a table order counts as having nothing sent.
    const bool showEmpty = !newLines && emptyCart && (!order || (order->items.empty() && order->kots.empty()));
    emptyPicture_->setVisible(showEmpty);
    // Gives the picture 60 percent of the window's height, so 600 pixels in a window 1000 high;
    // followWindowSize repeats this when the size changes.
    if (showEmpty) emptyPicture_->setMinimumHeight(static_cast<int>(window()->height() * 0.6));
    searchRow_->setVisible(zt_core::ContextExt::isLarge(this) && (newLines || (order && order->hasItems())));
}

void DedoDodiCartPage::followWindowSize() {
    // Runs on every resize and show, so the bottom area is asked to rebuild only when it has not
    // been built yet or when the window has crossed the boundary between small and large.
    if (!bottomBuiltLarge_ || *bottomBuiltLarge_ != zt_core::ContextExt::isLarge(this)) rebuildBottom();
    const TableOrderState* order = tableOrder();
    searchRow_->setVisible(zt_core::ContextExt::isLarge(this) && (hasNewLines() || (order && order->hasItems())));
    // isVisibleTo asks whether the picture is hidden somewhere below the page, not whether the
    // page itself is on screen, so the height is also right when the page is shown later.
    if (emptyPicture_->isVisibleTo(this)) emptyPicture_->setMinimumHeight(static_cast<int>(window()->height() * 0.6));
}

void DedoDodiCartPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followWindowSize();
}

QString DedoDodiCartPage::summaryText() const {
    // Counts sent and new lines together and ignores the search. Two sent lines with quantities 1
    // and 3 and one new line of 2 give 3 items and a quantity of 6. Without lines the text is
    // empty, which makes rebuildSummary hide the label.
    const TableOrderState* order = tableOrder();
    qint64 count = 0;
    double qty = 0;
    if (order) {
        for (const zt_core::CartItem& line : order->items) {
            ++count;
            qty += line.qty;
        }
    }
    if (const CartItemState* s = holders_.cart ? holders_.cart->itemState() : nullptr) {
        for (const CartLinePtr& line : *s->items) {
            ++count;
            qty += line->currentQty();
        }
    }
    if (count == 0) return {};
    return zt_widgets::textsOf(this)->item_n_qty_with_count(count, qty);
}

void DedoDodiCartPage::rebuildSummary() {
    const QString text = summaryText();
    summary_->setText(text);
    summary_->setVisible(!text.isEmpty());
}

// ---- the bottom area ----

void DedoDodiCartPage::rebuildBottom() {
    // Recorded before the comparison of keys below can return early, so followWindowSize compares
    // against the size last seen even when the bar was left as it is.
    bottomBuiltLarge_ = zt_core::ContextExt::isLarge(this);
    {
        // The bar's controls follow these alone; a new line beside others
        // changes none of them, so the bar stays.
        const TableOrderState* order = tableOrder();
        const QString key =
            QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                .arg(hasNewLines())
                .arg(order ? QStringLiteral("%1,%2,%3,%4,%5")
                                 .arg(order->items.empty())
                                 .arg(order->kots.empty())
                                 .arg(static_cast<int>(order->status))
                                 .arg(order->isVoidMode)
                                 .arg(order->hasVoidItems())
                           : QStringLiteral("-"))
                .arg(pricedAmount().displayAmount(zt_auth::SessionManager::instance().currencyCode()))
                .arg(*bottomBuiltLarge_)
                .arg(slaveTerminal())
                .arg(zt_core::SettingHelper::isDisableAutomaticPrint())
                .arg(zt_core::SettingHelper::isEnableOneClickOrdering())
                .arg(isTakeawaySale())
                .arg(static_cast<bool>(inputs_.openMoreOptions));
        if (key == bottomKey_) return;
        bottomKey_ = key;
    }
    // The old controls are hidden at once and deleted later, since a button of the bar being
    // replaced may be the one whose handler led here.
    while (QLayoutItem* item = bottomColumn_->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    const TableOrderState* order = tableOrder();
    const bool newLines = hasNewLines();
    // The area needs at least one line, new or sent. A ticket without lines does not keep it open.
    if (!newLines && (!order || order->items.empty())) {
        bottom_->hide();
        return;
    }
    bottom_->show();
    const bool large = zt_core::ContextExt::isLarge(this);
    const zt_core::AmountDetail amounts = pricedAmount();
    const auto texts = zt_widgets::textsOf(this);
    // Both the strip and the bar show the amount in the store's currency.
    const QString amountText = amounts.displayAmount(zt_auth::SessionManager::instance().currencyCode());
    // Embedded in a large window, the page shows only the amount strip and stops here, with
    // neither the action bar nor the quick payment row. Those two appear on a page opened on its
    // own or in a small window.
    if (!inputs_.openedAsPage && large) {
        auto* strip = new QWidget(bottom_);
        strip->setObjectName(QStringLiteral("fineDineViewDetailStrip"));
        strip->setStyleSheet(QStringLiteral("QWidget#fineDineViewDetailStrip { background: white; }"));
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(12, 12, 12, 12);
        auto* label = new QLabel(texts->view_detail() + QStringLiteral(" (") + amountText + QLatin1Char(')'), strip);
        label->setObjectName(QStringLiteral("fineDineViewDetail"));
        row->addWidget(label, 1);
        auto* arrow = new QToolButton(strip);
        arrow->setObjectName(QStringLiteral("fineDineViewDetailToggle"));
        arrow->setText(QStringLiteral("\u25B2"));
        connect(arrow, &QToolButton::clicked, this, &DedoDodiCartPage::toggleDetailSheet);
        row->addWidget(arrow);
        bottomColumn_->addWidget(strip);
        bottomColumn_->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xFFD1D5DBu), bottom_));
        return;
    }

    zt_widgets::CartActionWidgetOptions o;
    o.primaryButtonText = QStringLiteral("Charge");
    o.headerText = texts->view_detail();
    o.headerSuffix = amountText;
    const bool slave = slaveTerminal();
    QPointer<DedoDodiCartPage> self(this);
    // On a slave terminal the callback stays empty and showPrimary is switched off further down;
    // the two settings express the same rule and have to change together.
    if (!slave) o.onPrimary = [self] {
        if (self) zt_logging::runGuarded(self->pay());
    };
    o.onHeaderTap = [this] { toggleDetailSheet(); };
    o.onDeleteCart = [self] {
        if (self) self->confirmDeleteCart();
    };
    if (newLines) o.onKot = [this](bool p) { printKotAction(p); };
    // A bill covers what was sent, so the button needs tickets with lines and no new line waiting,
    // and it is not offered on a slave terminal. A single unsent line takes the button away until
    // it is sent or removed.
    if (order && !order->kots.empty() && !order->items.empty() && !newLines && !slave) {
        o.onPrintBill = [self](bool p) {
            if (self) zt_logging::runGuarded(self->printBillAction(p));
        };
    }
    o.onReOpen = [this] { reOpenAction(); };
    o.onVoidCancel = [this] {
        if (!holders_.tableOrder) return;
        holders_.tableOrder->clearVoid();
        holders_.tableOrder->toggleVoidMode();
    };
    if (order && order->hasVoidItems()) o.onVoidReprint = [self] {
        if (self) zt_logging::runGuarded(self->confirmVoid());
    };
    if (large) o.options = inputs_.actionBarOptions;
    o.onOptionTap = [this](const QString& label) {
        if (inputs_.onActionBarOptionTap) inputs_.onActionBarOptionTap(label);
    };
    if (inputs_.openMoreOptions) o.onMoreOptions = [self] {
        if (self) zt_logging::runGuarded(self->openMoreOptions());
    };
    // Small windows reach the sheet from the bar; large ones from the option icons.
    o.flags.showMoreOptions = !large && static_cast<bool>(inputs_.openMoreOptions);
    o.flags.showPrimary = !slave;
    o.situation.isVoidMode = order && order->isVoidMode;
    o.situation.isDedoDodi = isTableSale();
    o.situation.isTakeaway = isTakeawaySale();
    o.situation.isSlaveDevice = slave;
    o.situation.showDeleteCart = newLines;
    o.situation.disableAutomaticPrint = zt_core::SettingHelper::isDisableAutomaticPrint();
    if (order) o.situation.tableStatus = order->status;
    auto* bar = new zt_widgets::CartActionWidget(std::move(o), bottom_);
    bar->setObjectName(QStringLiteral("fineDineActionBar"));
    bottomColumn_->addWidget(bar);

    // The row needs a stored order besides the status, terminal and setting tests, since the
    // status is read from it. Its last button leads to the same pay() as the bar's primary button.
    if (order && showsQuickPayRow(order->status, slave, zt_core::SettingHelper::isEnableOneClickOrdering())) {
        bottomColumn_->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xFFD1D5DBu), bottom_));
        auto* row = new QuickPaymentRow(
            [self](zt_core::PaymentKeys key) {
                if (self) zt_logging::runGuarded(self->quickPay(key));
            },
            [self] {
                if (self) zt_logging::runGuarded(self->pay());
            },
            bottom_);
        row->setObjectName(QStringLiteral("fineDineQuickPayRow"));
        bottomColumn_->addWidget(row);
    }
}

void DedoDodiCartPage::refreshHoldStrip() {
    if (!holdStrip_) return;
    // A load or a deletion in flight keeps the strip as it is.
    const std::optional<int> count = holders_.holdOrders ? holdOrderCounterOf(holders_.holdOrders->state()) : 0;
    if (!count) return;
    // The number is written only when above zero. Going from 3 to 0, the strip still reads 3 while
    // it slides out instead of flashing a 0.
    if (*count > 0) holdStrip_->setCount(*count);
    holdStrip_->slide(*count > 0);
}

// ---- the "More" sheet ----

QCoro::Task<void> DedoDodiCartPage::openMoreOptions() {
    QPointer<DedoDodiCartPage> self(this);
    if (!inputs_.openMoreOptions) co_return;
    const TableOrderState* order = tableOrder();
    // The extra entries need sent lines, a bill not yet printed and no unsent line. The second
    // argument further excludes slave terminals, so it can be false while the first is true.
    const bool extras = order && !order->items.empty() && order->status != zt_core::TableStatus::billPrinted &&
                        !hasNewLines();
    auto opening = inputs_.openMoreOptions(extras, extras && !slaveTerminal());
    CartOptionAnswer answer = co_await std::move(opening);
    if (!self) co_return;
    co_await handleMoreOptionAnswer(std::move(answer));
}

QCoro::Task<void> DedoDodiCartPage::handleMoreOptionAnswer(CartOptionAnswer answer) {
    // Carries out at most one effect, tested in a fixed order. The proforma comes first and runs
    // even if the page is hidden by then, while effects bound to the shown page are dropped in
    // silence before the loyalty message or the cart event is reached.
    const CartOptionEffect effect = BillingCartOptions::effectOf(answer);
    if (effect.proforma) {
        co_await startProformaFlow();
        co_return;
    }
    if (effect.onlyWhileShown && !isVisible()) co_return;
    if (effect.loyaltyPaymentRefused) {
        zt_core::showSnackBar(this, QStringLiteral("Loyalty payment can only be made on the Payment page."));
        co_return;
    }
    if (effect.event && holders_.cart) holders_.cart->add(*effect.event);
}

QCoro::Task<void> DedoDodiCartPage::startProformaFlow() {
    QPointer<DedoDodiCartPage> self(this);
    // The cart's state is fetched anew after each of the two waits below, because the user or
    // another listener may have changed the cart and the earlier pointer need not be valid any
    // longer. An empty cart ends the flow without a word after the first wait and with a message
    // after the second.
    const CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    if (!state || !holders_.calculateCart) co_return;
    auto reviewing = services_.stripCustomDiscounts(this, salePortStateOf(*state));
    const bool reviewed = co_await std::move(reviewing);
    if (!self || !reviewed) co_return;
    const CartItemState* now = holders_.cart->itemState();
    if (!now) co_return;
    std::optional<ProformaOpening> opening = BillingCheckout::proformaOpeningOf(*now, holders_.calculateCart->state());
    // No opening means the cart cannot be turned into a proforma as it stands; the user gets the
    // reason and nothing is created.
    if (!opening) {
        zt_core::showSnackBar(this, QString::fromLatin1(kProformaBundleMessage));
        co_return;
    }
    auto asking = services_.openNewProforma(this, std::move(*opening));
    const std::optional<RequestNewProforma> request = co_await std::move(asking);
    if (!self || !request) co_return;
    const CartItemState* after = holders_.cart->itemState();
    if (!after) {
        zt_core::showSnackBar(this, QStringLiteral("No cart items available"));
        co_return;
    }
    std::optional<qint64> customerId;
    // The customer comes from the cart as it is after the proforma dialog, so one attached or
    // removed in the meantime is respected.
    if (after->customer) customerId = after->customer->id;
    if (holders_.createOrder) holders_.createOrder->createProforma(*request, customerId);
}

void DedoDodiCartPage::toggleDetailSheet() {
    // The strip's arrow and the bar's header both land here, and a second tap closes the open
    // sheet. The sheet is built with the amount of that moment and does not follow later ones,
    // which is why onPricedCart closes it.
    if (detailSheet_) {
        zt_core::AppNavigator::pop(detailSheet_);
        detailSheet_ = nullptr;
        return;
    }
    auto* sheet = new zt_widgets::PriceDetailWidget(pricedAmount());
    sheet->setObjectName(QStringLiteral("fineDinePriceDetail"));
    detailSheet_ = sheet;
    zt_core::AppNavigator::openAdaptiveDialog(this, sheet);
}

// ---- listeners ----

void DedoDodiCartPage::onCartState() {
    // The billing screen that owns these holders prices each change once,
    // with the selected channel's configuration; pricing here as well, without
    // it, would race that result and could win with the channel's switches off.
    refoldKotSections();  // the sent sections fold while there are new lines
    rebuildCurrentCart();
    rebuildSummary();
    rebuildBottom();
    refreshTabsHeader();
}

void DedoDodiCartPage::onPricedCart() {
    // An open sheet shows the previous amounts, so it goes before the rest is redrawn. Of the
    // lines, only those whose own amount changed get a new tile. The ticket sections and the
    // summary show nothing the calculator supplies and are left alone.
    if (detailSheet_) {
        zt_core::AppNavigator::pop(detailSheet_);
        detailSheet_ = nullptr;
    }
    rebuildCurrentCart();
    rebuildBottom();
}

void DedoDodiCartPage::onTableOrderState() {
    // The states of a running void are dealt with first and end the method, so the seeding and
    // syncing below happen only for the other states of the order.
    const TableOrderCubitState& state = holders_.tableOrder->state();
    if (std::holds_alternative<TableOrderVoidKotSuccess>(state)) {
        // The queue has to hear of the success before printing starts, as it is what makes the
        // confirmed ticket due. If the page is covered just now, the print call does nothing and
        // the ticket waits for showEvent or a route change.
        voidTickets_.voidSucceeded();
        zt_logging::runGuarded(printDueVoidTickets());
        rebuildKotSections();
        rebuildBottom();
        return;
    }
    if (std::holds_alternative<TableOrderVoidKotError>(state)) {
        voidTickets_.voidFailed();
        return;
    }
    if (std::holds_alternative<TableOrderVoidKotLoading>(state)) return;
    const TableOrderState& order = holders_.tableOrder->current();
    // The stored order only fills an empty selection and does not overwrite a customer already
    // chosen on the page. The guest information below is treated the same way.
    if (order.selectedCustomer && holders_.selectedCustomer && !holders_.selectedCustomer->state()) {
        holders_.selectedCustomer->emitState(order.selectedCustomer);
    }
    if (order.tablePaxInfo && holders_.selectedTablePax && !holders_.selectedTablePax->state()) {
        holders_.selectedTablePax->emitState(order.tablePaxInfo);
    }
    // The cart carries the stored order's discounts and charges with its
    // sent lines, so a discount taken before a ticket survives the ticket.
    if (holders_.cart && kotCartNeedsSync(holders_.cart->state(), order.items, order.discounts, order.charges)) {
        InitializeKotCart init;
        for (const zt_core::CartItem& line : order.items) init.kotItems.push_back(lineOf(line));
        init.discounts = order.discounts;
        init.charges = order.charges;
        holders_.cart->add(init);
    }
    rebuildKotSections();
    rebuildCurrentCart();
    rebuildSummary();
    rebuildBottom();
    refreshTabsHeader();
}

void DedoDodiCartPage::onGetCustomerState() {
    const auto* result = std::get_if<GetCustomerResult>(&holders_.getCustomer->state());
    // The holder may be answering someone else's request or an earlier pick, so a record is taken
    // only when its id is the one last picked. Clearing the id straight away keeps a repeated
    // report of the same record from attaching the customer twice.
    if (!result || !pickedCustomerId_ || result->customer.info.customerID != *pickedCustomerId_) return;
    pickedCustomerId_.reset();
    const zt_core::CustomerDetail& detail = result->customer;
    // A company with GST by its number alone; the customer type is not looked at.
    const bool company = detail.companyInfo && !detail.companyInfo->gstNumber.trimmed().isEmpty();
    attachCustomer(zt_core::SelectedCustomer::fromCustomerDetail(detail), company);
}

void DedoDodiCartPage::onGstState() {
    const GetGstDetailsState& state = gstDetails_->state();
    if (std::holds_alternative<GetGstDetailsLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this, QStringLiteral("Fetching GST details"));
        return;
    }
    // Any state other than loading ends the progress display, the error as well as the result, so
    // it cannot remain over the page.
    zt_core::ProgressHelper::hideProgress(this);
    if (const auto* result = std::get_if<GetGstDetailsResult>(&state)) {
        if (result->response.status) {
            // A confirmed number leaves the customer as attached and only forgets that a check was
            // open. A negative answer and an error are treated alike and withdraw the selection.
            pendingGstCustomerId_.reset();
        } else {
            dropPendingGstCustomer(result->response.message);
        }
    } else if (const auto* error = std::get_if<GetGstDetailsError>(&state)) {
        dropPendingGstCustomer(error->message);
    }
}

void DedoDodiCartPage::dropPendingGstCustomer(const QString& message) {
    // Reads and clears the pending id in one step. The selection is dropped only if that customer
    // is still the selected one: with 7 pending and 9 chosen since, 9 stays. The message is shown
    // in either case.
    const std::optional<qint64> pending = std::exchange(pendingGstCustomerId_, std::nullopt);
    if (pending && holders_.selectedCustomer && holders_.selectedCustomer->state() &&
        holders_.selectedCustomer->state()->id == *pending) {
        // The cart keeps its customer; only the selection is dropped.
        holders_.selectedCustomer->clear();
        orderDetailsChanged();
    }
    zt_core::showSnackBar(this, message);
}

void DedoDodiCartPage::orderDetailsChanged() {
    if (inputs_.onOrderDetailsChanged) inputs_.onOrderDetailsChanged(false, {});
}

void DedoDodiCartPage::attachCustomer(const zt_core::SelectedCustomer& customer, bool shouldValidateGst) {
    // The customer is attached first, and the GST check runs afterwards in the background, so the
    // user does not wait for it. Should it fail, dropPendingGstCustomer takes the selection back,
    // which is why the id is noted before the request starts.
    if (holders_.selectedCustomer) holders_.selectedCustomer->emitState(customer);
    if (holders_.cart) {
        AddCustomerEvent add;
        add.customer = customer;
        holders_.cart->add(add);
    }
    orderDetailsChanged();
    // Spaces at the ends and small letters are evened out before the check, so " 27abc " is sent
    // as "27ABC", and a number made only of spaces counts as none.
    const QString gst = customer.gstNumber.value_or(QString()).trimmed().toUpper();
    if (shouldValidateGst && zt_core::SettingHelper::isEnableGSTValidation() && !gst.isEmpty()) {
        pendingGstCustomerId_ = customer.id;
        zt_logging::runGuarded(gstDetails_->getGstDetails(zt_core::GstDetailRequest{gst}));
    }
}

QCoro::Task<std::optional<zt_core::CustomerDetail>> DedoDodiCartPage::openAddCustomer(zt_core::AddCustomerParam param) {
    // The flag is derived from the presence of a customer, overriding whatever the caller set:
    // true when one is passed for editing, false for a new one. The method is no coroutine itself
    // but returns the opened task for the caller to await.
    param.flag = param.customer.has_value();
    if (services_.addCustomer) return services_.addCustomer(this, std::move(param));
    return AddCustomerPage::navigate(this, std::move(param));
}

QCoro::Task<void> DedoDodiCartPage::addOrEditCustomer(zt_core::AddCustomerParam param) {
    QPointer<DedoDodiCartPage> self(this);
    auto opening = openAddCustomer(std::move(param));
    const std::optional<zt_core::CustomerDetail> saved = co_await std::move(opening);
    // Closing the form without saving gives no customer and leaves the order unchanged. A saved
    // one follows the same path as a search result, including the test for a company by its GST
    // number.
    if (!self || !saved) co_return;
    const bool company = saved->companyInfo && !saved->companyInfo->gstNumber.trimmed().isEmpty();
    self->attachCustomer(zt_core::SelectedCustomer::fromCustomerDetail(*saved), company);
}

void DedoDodiCartPage::confirmDeleteCart() {
    // The dialog returns at once and its callback runs later, so both the page and the cart are
    // tested again when the user confirms.
    QPointer<DedoDodiCartPage> self(this);
    zt_widgets::ConfirmDialog::open(this, QStringLiteral("Clear Cart"),
                                    QStringLiteral("Are you sure you want to clear the cart?"), [self] {
                                        if (self && self->holders_.cart) self->holders_.cart->add(ClearCartEvent{});
                                    });
}

void DedoDodiCartPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followWindowSize();
    // A dialog or sheet closing above the page shows nothing anew: the
    // navigator's changes tell when the page is on top again.
    if (zt_core::Navigator* nav = zt_core::Navigator::of(this); nav && nav != followedNavigator_) {
        if (followedNavigator_) disconnect(followedNavigator_, nullptr, this, nullptr);
        followedNavigator_ = nav;
        connect(nav, &zt_core::Navigator::routesChanged, this, [this] {
            if (voidTickets_.hasDue()) zt_logging::runGuarded(printDueVoidTickets());
        });
    }
    // A void that succeeded while another page was on top is printed now.
    if (voidTickets_.hasDue()) zt_logging::runGuarded(printDueVoidTickets());
}

// ---- print actions ----

void DedoDodiCartPage::printKotAction(bool shouldPrint) {
    // A surrounding screen that supplies the callback takes over completely. Otherwise the page
    // runs the shared print action itself, which needs a billing parameter; without one the tap
    // has no effect.
    if (inputs_.onCreateKot) {
        inputs_.onCreateKot(shouldPrint, std::nullopt, std::nullopt);
        return;
    }
    if (inputs_.billingParam) {
        zt_logging::runGuarded(DedoDodiCartPrintActions::printKot(this, holders_, *inputs_.billingParam, shouldPrint));
    }
}

QCoro::Task<void> DedoDodiCartPage::printBillAction(bool shouldPrint) {
    // The surrounding screen gets the request before any question is put to the user. The
    // confirmation belongs to the page's own path only.
    if (inputs_.onPrintBill) {
        inputs_.onPrintBill(shouldPrint);
        co_return;
    }
    QPointer<DedoDodiCartPage> self(this);
    const bool go = co_await services_.confirmPrintBill(this, shouldPrint);
    if (!self || !go || !self->inputs_.billingParam) co_return;
    co_await DedoDodiCartPrintActions::printBill(self, self->holders_, *self->inputs_.billingParam, shouldPrint);
}

void DedoDodiCartPage::reOpenAction() {
    if (inputs_.onReOpenBill) {
        inputs_.onReOpenBill();
        return;
    }
    if (inputs_.billingParam) {
        zt_logging::runGuarded(DedoDodiCartPrintActions::reOpenBill(this, holders_, *inputs_.billingParam));
    }
}

QCoro::Task<void> DedoDodiCartPage::reprintKot(zt_core::KotDTO kot) {
    // Prints a sent ticket again from the stored order. The ticket is taken by value because it
    // must outlast the print and is handed to the retry callback, which calls this method again
    // with the same ticket; the order is then read afresh.
    const TableOrderState* order = tableOrder();
    if (!order || !inputs_.billingParam || !holders_.printers) co_return;
    std::vector<zt_core::CartItem> lines;
    for (const zt_core::CartItem& line : order->items) {
        if (line.kotId == kot.kotNumber) lines.push_back(line);  // every line, the search notwithstanding
    }
    const auto& session = zt_auth::SessionManager::instance();
    const std::optional<zt_core::CreateKotCommand> command =
        reprintKotCommand(lines, kot, *inputs_.billingParam, order, {session.userId(), session.userName()});
    if (!command) co_return;
    const zt_core::KotPrintData data =
        KotPrintDataHelper().getDedoDodiKotPrintData(command->order, command->kot, command->orderItems);
    QPointer<DedoDodiCartPage> self(this);
    const GenericPrintResponse response = co_await services_.printKot(*holders_.printers, data, false);
    if (self) {
        PrinterErrorHelper::showPrinterErrorMessage(self, response, [self, kot] {
            if (self) zt_logging::runGuarded(self->reprintKot(kot));
        });
    }
}

// ---- voids ----

QCoro::Task<std::optional<double>> DedoDodiCartPage::showVoidQtyDialog(QWidget* context, zt_core::CartItem line,
                                                                       double current) {
    // Asks for the quantity to void and returns it, or nothing when the dialog is closed without
    // an accepted number. The dialog stays open on a bad entry and shows the reason, so a number
    // that reaches the caller has passed checkVoidQty against the line's quantity.
    const auto texts = zt_widgets::textsOf(context);
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("voidQtyDialog"));
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("QWidget#voidQtyDialog { background: white; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new QLabel(texts->quantity(), view));
    auto* fieldRow = new QHBoxLayout;
    auto* field = new QLineEdit(zt_core::NumberFormatter::qty(current), view);
    field->setObjectName(QStringLiteral("voidQtyField"));
    field->setPlaceholderText(QStringLiteral("0"));
    fieldRow->addWidget(field, 1);
    // Takes the first text available: the unit's short text, then the text the line was sold in,
    // then "Piece". A unit whose short text is empty falls through to the second choice.
    const QString suffix = line.unit && !line.unit->shortText().isEmpty() ? line.unit->shortText()
                           : !line.soldInValue.isEmpty()                   ? line.soldInValue
                                                                           : QStringLiteral("Piece");
    auto* unit = new QLabel(suffix, view);
    unit->setObjectName(QStringLiteral("voidQtySuffix"));
    fieldRow->addWidget(unit);
    column->addLayout(fieldRow);
    auto* error = new QLabel(view);
    error->setObjectName(QStringLiteral("voidQtyError"));
    error->setStyleSheet(QStringLiteral("QLabel { color: #DC2626; }"));
    error->hide();
    column->addWidget(error);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(texts->cancel(), view);
    cancel->setObjectName(QStringLiteral("voidQtyCancel"));
    auto* done = new QPushButton(texts->done_button(), view);
    done->setObjectName(QStringLiteral("voidQtyDone"));
    buttons->addWidget(cancel);
    buttons->addWidget(done);
    column->addLayout(buttons);
    const double lineQty = line.qty;
    QObject::connect(cancel, &QPushButton::clicked, view, [view] { zt_core::AppNavigator::pop(view); });
    QObject::connect(done, &QPushButton::clicked, view, [view, field, error, lineQty] {
        const VoidQtyAnswer answer = checkVoidQty(field->text(), lineQty);
        if (answer.check != VoidQtyCheck::ok) {
            error->setText(voidQtyMessage(answer.check, lineQty));
            error->show();
            return;
        }
        zt_core::AppNavigator::pop(view, QVariant(answer.qty));
    });
    const QVariant value = co_await zt_core::AppNavigator::showDialog(context, view, true, 320);
    if (!value.isValid()) co_return std::nullopt;
    co_return value.toDouble();
}

QCoro::Task<void> DedoDodiCartPage::editVoidQty(zt_core::CartItem line, double current) {
    // Line and quantity are copies held by this coroutine, so the tile that started it may be
    // rebuilt while the dialog is open.
    QPointer<DedoDodiCartPage> self(this);
    const std::optional<double> qty = co_await showVoidQtyDialog(this, line, current);
    if (!self || !qty || !self->holders_.tableOrder) co_return;
    self->holders_.tableOrder->setVoidQty(line, *qty);
}

QCoro::Task<void> DedoDodiCartPage::confirmVoid() {
    const auto texts = zt_widgets::textsOf(this);
    // An unset reason means the user did not confirm, while an empty text still counts as a
    // confirmation. Entering only spaces stores an empty string, and as far as this method goes
    // the void proceeds with it.
    auto reason = std::make_shared<std::optional<QString>>();
    zt_core::AlertDialogOptions options;
    options.message = texts->void_kot_message();
    options.negativeButtonText = texts->no_cancel();
    options.showReasonField = true;
    options.onPositiveTapWithReason = [reason](const QString& r) { *reason = r.trimmed(); };
    QPointer<DedoDodiCartPage> self(this);
    co_await zt_core::alertDialog(this, texts->yes_remove(), texts->void_kot_question(), options);
    if (!self || !*reason) co_return;
    co_await self->submitVoidWithReason(**reason);
}

QCoro::Task<void> DedoDodiCartPage::submitVoidWithReason(QString reason) {
    if (!holders_.tableOrder || !holders_.calculateCart) co_return;
    // A full copy, unlike the pointer used elsewhere, because the same lines and void quantities
    // are needed before and after the wait. The amount and the ticket are thus worked out from one
    // and the same order.
    const TableOrderState order = holders_.tableOrder->current();
    QPointer<DedoDodiCartPage> self(this);
    const zt_core::AmountDetail after =
        co_await amountAfterVoid(*holders_.calculateCart, order.items, order.voidItems, order.charges, order.discounts,
                                 zt_core::SettingHelper::isDisableRoundingOfFinalAmount());
    if (!self) co_return;
    self->lastVoidReason_ = reason;
    if (auto ticket = pendingVoidTicketOf(order.items, order.voidItems, order.orderId, reason)) {
        // The ticket is put in the queue before the void is submitted. The success is reported
        // through onTableOrderState while submitVoid is still being awaited, and the queue must
        // already hold the ticket by then.
        self->voidTickets_.confirm(std::move(*ticket));
    }
    co_await self->holders_.tableOrder->submitVoid(after);
}

QCoro::Task<void> DedoDodiCartPage::printDueVoidTickets() {
    // Reached from a successful void, from showEvent and from route changes, so it has to cope
    // with being called at any time. Unless the page is on top, visible and has something due, it
    // leaves the queue as it is for the next call.
    if (!isOnTop() || !isVisible() || !voidTickets_.hasDue()) co_return;
    std::vector<PendingVoidTicket> due = voidTickets_.takeDue();
    // The tickets have been taken at this point, so with ticket printing switched off or no
    // printer holder they are dropped and not printed later.
    if (!zt_core::SettingHelper::isKotPrintEnabled() || !holders_.printers) co_return;
    const TableOrderState* order = tableOrder();
    const QString orderId = order && order->orderId ? *order->orderId : QString();
    QString server;
    if (order && order->tablePaxInfo && order->tablePaxInfo->tableServer) server = order->tablePaxInfo->tableServer->userName;
    std::optional<QString> tableName;
    if (const auto* table = dynamic_cast<const DedoDodiBillingParam*>(inputs_.billingParam.get())) tableName = table->tableName;
    QPointer<DedoDodiCartPage> self(this);
    // The holder pointer and the print service are copied out, like the texts above, because the
    // page may be closed during any of the prints. The remaining tickets are still printed then,
    // and only the error message needs the page.
    GetPrinterCubit* printers = holders_.printers;
    auto print = services_.printKot;
    for (PendingVoidTicket& ticket : due) {
        const zt_core::KotPrintData data = KotPrintDataHelper().getDedoDodiVoidKotPrintData(
            ticket.lines, ticket.kotNumber, orderId, server, tableName, ticket.reason);
        const GenericPrintResponse response = co_await print(*printers, data, true);
        if (self) PrinterErrorHelper::showPrinterErrorMessage(self, response);
    }
}

void DedoDodiCartPage::markDelivered(const zt_core::CartItem& line) {
    const TableOrderState* order = tableOrder();
    if (!order || !line.kotId || !holders_.tableOrder) return;
    // A shown line can stand for several sub-numbers of a ticket. Each one is updated in the
    // stored order separately, while the other devices are told with a single event: for 4 and 5
    // that makes two updates and one event naming both. An order without an id sends an empty
    // text, one without a table sends -1.
    const std::vector<qint64> subIds = deliveredSubIds(line);
    for (qint64 sub : subIds) zt_logging::runGuarded(holders_.tableOrder->updateItemStatusByKotSubId(*line.kotId, sub));
    if (holders_.socketOperations) {
        SyncKotDeliveredEvent event;
        event.kotNumber = *line.kotId;
        event.orderID = order->orderId.value_or(QString());
        event.kotSubIDs = subIds;
        event.tableID = order->tableId.value_or(-1);
        holders_.socketOperations->add(event);
    }
}

// ---- settlement ----

bool DedoDodiCartPage::customerCheck() {
    // Refuses a payment only when the setting demands a customer and none is selected. The
    // selection is what counts here, not the customer in the cart.
    if (zt_core::SettingHelper::isMandateCustomerInfoInOrder() &&
        !(holders_.selectedCustomer && holders_.selectedCustomer->state())) {
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->customer_info_mandatory_error());
        return false;
    }
    return true;
}

QCoro::Task<void> DedoDodiCartPage::pay() {
    // The flag is tested before the guard is created. The other way round, the refused second tap
    // would clear the flag on leaving and open the way for a third while the first payment still
    // runs. The guard lives in the coroutine's frame, so the flag stays up until the hand-over
    // ends and is lowered on early returns too.
    if (paymentUnderWay_) co_return;
    const PaymentUnderWay underWay(this, paymentUnderWay_);
    if (!customerCheck()) co_return;
    zt_logging::LogEngine::instance().debug(QStringLiteral("Navigating to payment page..."),
                                            QString::fromLatin1(kFineDineCartTag));
    // The shared hand-over: the day and shift, the slot discounts, the page
    // with the order id, item summary and pending-order callback, and the
    // save with the sale's order type, channel and take-away order.
    co_await handOver_->navigateToPayment();
}

QCoro::Task<void> DedoDodiCartPage::quickPay(zt_core::PaymentKeys key) {
    // Shares the flag with pay(), so neither way of paying can start while the other is running.
    if (paymentUnderWay_) co_return;
    const PaymentUnderWay underWay(this, paymentUnderWay_);
    if (!customerCheck()) co_return;
    // This payment opens its own page: the priced view must be the cart's.
    if (holders_.calculateCart) {
        // A reason here means the calculator's result does not belong to the cart as it is now.
        // The user is told why, and no payment page is opened with that amount.
        if (const std::optional<QString> stale = holders_.calculateCart->staleReason()) {
            zt_core::showSnackBar(this, *stale);
            co_return;
        }
    }
    QPointer<DedoDodiCartPage> self(this);
    const bool valid = co_await handOverScreen_->ensureSlotDiscountsValid();
    if (!valid || !self) co_return;
    // Customer and amount are read only after the discount check, which may have kept the user
    // busy for a while, so the tender is looked up with the values of this moment.
    const auto customer = holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
    const std::optional<QuickPaymentPayload> payload = co_await services_.quickPay(pricedAmount(), this, customer, key);
    // No payload ends the attempt without a message of its own, because the lookup has already
    // shown the reason.
    if (!self || !payload) co_return;
    PaymentPage::NavigateArgs args;
    args.autoPayment = payload->payment;
    args.autoAcceptModel = payload->acceptModel;
    if (const CartItemState* s = holders_.cart ? holders_.cart->itemState() : nullptr) args.itemSummary = s->itemSummary();
    if (holders_.cart) args.orderId = holders_.cart->orderId;
    args.onSavePendingOrder = [handOver = QPointer<PaymentHandOver>(handOver_.get())](
                                  zt_payment::PaymentCheckStatus started,
                                  zt_core::Payment mode) -> QCoro::Task<std::optional<QString>> {
        // The payment page may call this after the cart page and its hand-over are gone. The weak
        // pointer is then null, and the answer is that no pending order was saved.
        if (!handOver) co_return std::nullopt;
        co_return co_await handOver->savePendingOrder(std::move(started), std::move(mode));
    };
    // Taken before the payment page opens, so the order created afterwards describes the sale that
    // was paid for, even if the cart changes while the page is open.
    const std::optional<HandedOverSale> sale = handOver_->currentSale();
    // Each payment page named and awaited on its own: g++ 12 destroys the answer of a co_await
    // inside a conditional expression twice.
    QVariant result;
    if (services_.openPayment) {
        auto paying = services_.openPayment(this, payload->request, std::move(args));
        result = co_await std::move(paying);
    } else {
        auto paying = PaymentPage::navigate(this, payload->request, std::move(args), holders_.selectedCustomer);
        result = co_await std::move(paying);
    }
    // Only a success leads to an order. Closing the payment page or any other kind of answer
    // leaves the cart as it was.
    if (!self || !result.canConvert<zt_payment::ZTPaymentSuccess>()) co_return;
    co_await self->handOver_->createOrder(result.value<zt_payment::ZTPaymentSuccess>(), sale);
}

QCoro::Task<void> DedoDodiCartPage::saveOrder(zt_payment::ZTPaymentSuccess result) {
    // Saves a payment that was completed elsewhere. The sale is read at the time of this call,
    // unlike in quickPay, so the cart must still hold what was paid for.
    co_await handOver_->createOrder(std::move(result), handOver_->currentSale());
}

void DedoDodiCartPage::setActionBarOptions(std::vector<std::pair<QString, QString>> options) {
    if (inputs_.actionBarOptions == options) return;
    inputs_.actionBarOptions = std::move(options);
    rebuildBottom();
}

}  // namespace rodi::cart

#include "moc_dedo_dodi_cart_page.cpp"
