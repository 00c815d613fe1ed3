#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/cart/cart_page.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/first_use_warmup.h"
#include "rodi/app/ui/billing/payment_hand_over_opener.h"
#include "rodi/app/ui/cart/widgets/cart_line_box.h"
#include "rodi/app/ui/cart/widgets/cart_line_widgets.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "rodi/app/ui/nector/nector_balances_section.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/ui/sales_documents/new_proforma_invoice_page.h"
#include "rodi/app/ui/sales_documents/sales_transaction_details_page.h"
#include "rodi/app/utils/discount_guards.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/billing/page/billing_sale_ports.h"
#include "rodi/domain/billing/page/billing_state_holders.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/promotion_engine/discount_json.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/payment/price_detail_widget.h"
#include "zt_widgets/widgets/row_column.h"
#include "zt_widgets/textfields/search_field.h"

namespace rodi::cart {

namespace {

// The cart list's column, which fills its own white: a column that paints
// every pixel it covers lets the window move what it already shows when the
// list scrolls (a scan into a long cart scrolls by the new line), rather than
// paint every line in view again. Its contents stay at its top left as it
// grows or shrinks, so only the part it uncovers is painted.
class CartListColumn : public zt_widgets::RowColumn {
public:
    explicit CartListColumn(QWidget* parent) : RowColumn(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_StaticContents);
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = RowColumn::event(event);
        // A style rule with a see-through background drops the attribute as
        // the column is polished; it paints every pixel all the same.
        if (event->type() == QEvent::Polish) setAttribute(Qt::WA_OpaquePaintEvent);
        return handled;
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
    }
};

bool hasCompanyGstNumber(const zt_core::CustomerDetail& customer) {
    return customer.companyInfo && !customer.companyInfo->gstNumber.trimmed().isEmpty();
}

std::optional<qint64> selectedChannelIdOf(BillingChannelCubit* channels) {
    if (!channels) return std::nullopt;
    const auto* loaded = std::get_if<BillingChannelLoaded>(&channels->state());
    if (!loaded || !loaded->selectedChannel) return std::nullopt;
    return loaded->selectedChannel->channelID;
}

std::vector<zt_core::CartItem> cartItemValues(const std::vector<CartItemPtr>& lines) {
    std::vector<zt_core::CartItem> out;
    out.reserve(lines.size());
    for (const CartItemPtr& l : lines) out.push_back(*l);
    return out;
}


// The "Cart is empty" page of the list's stack, made on its first use.
QWidget* emptyCartView(QStackedWidget* stack) {
    if (auto* made = stack->findChild<QWidget*>(QStringLiteral("cartEmptyView"), Qt::FindDirectChildrenOnly)) return made;
    auto* empty = new QWidget(stack);
    empty->setObjectName(QStringLiteral("cartEmptyView"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(zt_widgets::widgetIcon(QStringLiteral("sell"), 96, 96, QColor(0xFFBDBDBDu), empty), 0,
                           Qt::AlignCenter);
    auto* emptyText = new QLabel(QStringLiteral("Cart is empty"), empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setStyleSheet(QStringLiteral("color:#9E9E9E;"));
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(1);
    stack->insertWidget(0, empty);
    return empty;
}

QCoro::Task<bool> cartPageStockCheck(QWidget* page, std::vector<zt_core::CartItem> lines, std::size_t index, double qty) {
    co_return co_await BillingInventoryLimitHelper::ensureCartItemQty(page, BillingMode::sale, std::move(lines), index, qty);
}

QCoro::Task<bool> cartPageProformaGuard(QWidget* page, CartItemState state) {
    // The guard reads the discounts and the loyalty redemption of the cart.
    co_return co_await ProformaCustomDiscountGuardHelper::stripCustomDiscountsWithConfirmation(page,
                                                                                    salePortStateOf(state));
}

QCoro::Task<bool> cartPageSlotGuard(QWidget* page) {
    co_return co_await SlotDiscountPaymentGuardHelper::ensureValidForPayment(page);
}

}  // namespace

// ---- holders and services ----

CartPageHolders CartPageHolders::of(BillingStateHolders& h) {
    CartPageHolders out;
    out.cart = &h.cart();
    out.calculateCart = &h.calculateCart();
    out.createOrder = &h.createOrder();
    out.holdOrders = &h.holdOrders();
    out.productInteraction = &h.productInteraction();
    out.getCustomer = &h.getCustomer();
    out.selectedCustomer = &h.selectedCustomer();
    out.channels = &h.channels();
    return out;
}

CartPageServices CartPageServices::fromLocator() {
    CartPageServices s;
    s.slotDiscountGuard = cartPageSlotGuard;
    s.proformaDiscountGuard = cartPageProformaGuard;
    s.stockCheck = cartPageStockCheck;
    s.customerSearch = CustomerSearchServices::fromLocator();
    s.addCustomer = [](QWidget* context, zt_core::AddCustomerParam param) {
        return AddCustomerPage::navigate(context, std::move(param));
    };
    s.salesDetails = [](QWidget* context, SalesDetailsArgs args) {
        return SalesTransactionDetailsPage::navigate(context, std::move(args.amountDetail),
                                                     std::move(args.bundleChildAmounts), std::move(args.cartItems),
                                                     std::move(args.lineAmountDetails), args.type,
                                                     std::move(args.initialDeliveryPlan), std::move(args.initialNotes),
                                                     args.initialReferenceDate);
    };
    s.newProforma = [](QWidget* context, ProformaInvoiceParam param) {
        return NewProformaInvoicePage::navigate(context, std::move(param));
    };
    return s;
}

// ---- the page ----

// The sale's screen side is the billing screen's own; a one-tap payment adds
// its preset to the payment page it opens.
class CartPage::PaymentHost : public PaymentHandOverHost {
public:
    PaymentHost(QWidget* page, SelectedCustomerCubit* customer, std::function<PaymentPageServices()> services)
        : screen_(page, customer), customer_(customer), services_(std::move(services)) {
        screen_.paymentServices = services_;
    }
    std::optional<zt_core::Payment> autoPayment;
    std::optional<zt_core::AcceptPaymentModel> autoAcceptModel;

    bool stillShown() const override { return screen_.stillShown(); }
    QCoro::Task<bool> ensureBilling() override { return screen_.ensureBilling(); }
    QCoro::Task<bool> ensureDayAndShiftOpened() override { return screen_.ensureDayAndShiftOpened(); }
    QCoro::Task<bool> ensureSlotDiscountsValid() override { return screen_.ensureSlotDiscountsValid(); }
    void showError(const QString& message) override { screen_.showError(message); }
    QCoro::Task<QVariant> openPaymentPage(PaymentPageOpening opening) override {
        std::optional<zt_core::Payment> preset = std::exchange(autoPayment, std::nullopt);
        std::optional<zt_core::AcceptPaymentModel> tender = std::exchange(autoAcceptModel, std::nullopt);
        if (!preset || !tender) co_return co_await screen_.openPaymentPage(std::move(opening));
        QPointer<QWidget> page = screen_.page();
        if (!page) co_return QVariant();
        PaymentPage::NavigateArgs args;
        args.itemSummary = std::move(opening.itemSummary);
        args.orderId = std::move(opening.orderId);
        args.onSavePendingOrder = std::move(opening.onSavePendingOrder);
        args.autoPayment = std::move(preset);
        args.autoAcceptModel = std::move(tender);
        PaymentPageServices services = services_ ? services_() : PaymentPageServices::fromLocator();
        co_return co_await PaymentPage::navigate(page.data(), std::move(opening.request), std::move(args), customer_.data(),
                                                 std::move(services));
    }
    bool canClosePage() const override { return screen_.canClosePage(); }
    void closePage() override { screen_.closePage(); }
    void showOrderFailure(const QString& message, std::optional<zt_core::CreateOrder> order,
                          std::function<void()> retry, std::function<void()> sold,
                          std::optional<zt_core::HoldOrder> heldOrder, std::function<void()> heldOrderBack) override {
        screen_.showOrderFailure(message, std::move(order), std::move(retry), std::move(sold), std::move(heldOrder),
                                 std::move(heldOrderBack));
    }

private:
    PaymentHandOverScreen screen_;
    QPointer<SelectedCustomerCubit> customer_;
    std::function<PaymentPageServices()> services_;
};

// What a tile shows and what its callbacks carry; the key already holds the
// product, variant, modifiers, bundle and price. Compared field by field:
// every scan compares one per line twice (the cart, then its priced view),
// and writing each line's figures out as text cost more than the rest of
// the scan at a few hundred lines.
struct CartPage::TileFingerprint {
    qint64 key = 0;
    int index = 0;
    double qty = 0, price = 0, actualPrice = -1, modifierPrice = 0;
    QString remarks, warning, name, soldInValue;
    // The quantity's unit and the price's: a weighed line made 1 Kg from
    // 1 Gm keeps its key and its quantity, and at a price of 0 its total.
    std::optional<zt_core::MeasurementUnit> unit, baseUnit;
    std::optional<zt_core::BatchVariant> batch;  // its name and chips
    bool nonProduct = false, variablePricing = false;
    // Of the priced view, the tile shows the line's discount row alone (its
    // total and names, when there is a discount): a line priced without one
    // looks as it did unpriced, and keeps its tile when its price comes in
    // a pass of its own (the first scan on a fresh page, a loaded machine).
    double totalDiscount = 0;
    std::vector<std::pair<QString, double>> discounts;

    bool operator==(const TileFingerprint&) const = default;
};

struct CartPage::TileEntry {
    QPointer<CartLineBox> box;  // the rule and the highlighted tile, while near the view
    TileFingerprint fingerprint;
};

QCoro::Task<void> CartPage::navigate(QWidget* context, CartPageHolders holders, BillingMode billingMode,
                                     std::optional<QString> editQuotationId, std::optional<QString> initialNotes,
                                     std::optional<QDateTime> initialReferenceDate,
                                     std::optional<QString> convertQuotationId, CartPageServices services) {
    CartPageOptions options;
    options.showAppBar = true;
    options.billingMode = billingMode;
    options.editQuotationId = std::move(editQuotationId);
    options.initialNotes = std::move(initialNotes);
    options.initialReferenceDate = std::move(initialReferenceDate);
    options.convertQuotationId = std::move(convertQuotationId);
    auto* page = new CartPage(std::move(options), holders, std::move(services));
    zt_core::PushOptions push;
    push.routeName = QStringLiteral("/cart");
    co_await zt_core::AppNavigator::push(context, page, push);
}

CartPage::CartPage(CartPageOptions options, CartPageHolders holders, CartPageServices services, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      holders_(holders),
      services_(std::move(services)),
      launcher_(services_.paymentTypes) {
    setObjectName(QStringLiteral("cartPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#cartPage { background:white; }"));
    gst_ = new GetGstDetailsCubit(services_.gstLookup, this);
    paymentHost_ = std::make_unique<PaymentHost>(this, holders_.selectedCustomer, services_.paymentServices);
    PaymentHandOverHolders handOverHolders;
    handOverHolders.cart = holders_.cart;
    handOverHolders.calculateCart = holders_.calculateCart;
    handOverHolders.selectedCustomer = holders_.selectedCustomer;
    handOverHolders.createOrder = holders_.createOrder;
    handOverHolders.channels = holders_.channels;
    handOver_ = std::make_unique<PaymentHandOver>(handOverHolders, services_.billingParam, *paymentHost_);
    query_ = new zt_widgets::ObservableText(QString(), this);
    connect(query_, &zt_widgets::ObservableText::changed, this, [this] { rebuildLines(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (options_.showAppBar) column->addWidget(buildAppBar());

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("cartPageBody"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 10, 16, 0);
    bodyColumn->setSpacing(10);
    customerSection_ = new QWidget(body);
    customerSection_->setObjectName(QStringLiteral("cartCustomerSection"));
    customerBox_ = new QVBoxLayout(customerSection_);
    customerBox_->setContentsMargins(0, 0, 0, 0);
    customerBox_->setSpacing(8);
    auto* nector = new NectorBalancesSlot(true, customerSection_);
    nector->setObjectName(QStringLiteral("cartNectorBalances"));
    customerBox_->addWidget(nector);
    bodyColumn->addWidget(customerSection_);

    SearchBarWidget::Options large;
    large.showClear = true;
    large.controller = query_;
    largeSearch_ = new SearchBarWidget(std::move(large), body);
    largeSearch_->setObjectName(QStringLiteral("cartLargeSearch"));
    largeSearch_->setFixedHeight(40);
    bodyColumn->addWidget(largeSearch_);

    // The empty cart's picture is made when the cart is first seen empty:
    // the panel is built for the first line of a sale, which does not show it.
    listStack_ = new QStackedWidget(body);
    listScroll_ = new QScrollArea(listStack_);
    listScroll_->setObjectName(QStringLiteral("cartLineList"));
    listScroll_->setFrameShape(QFrame::NoFrame);
    listScroll_->setWidgetResizable(true);
    listScroll_->setStyleSheet(QStringLiteral("QScrollArea#cartLineList { background:white; }"));
    // Rows placed by the column itself: a scan into a long cart measures and
    // places the new line's box alone, not every line again.
    listColumn_ = new CartListColumn(listScroll_);
    listColumn_->setObjectName(QStringLiteral("cartLineListBody"));
    countText_ = new QLabel(listColumn_);
    countText_->setObjectName(QStringLiteral("cartCountText"));
    countText_->setStyleSheet(QStringLiteral("color:#616161; padding:8px 0;"));
    listColumn_->setFooter(countText_);
    listScroll_->setWidget(listColumn_);
    // The lines take the panel's width (their names shorten to fit): the list
    // never scrolls sideways, so a line scrolled into view keeps its left edge.
    listScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listColumn_->setSizePolicy(QSizePolicy::Ignored, listColumn_->sizePolicy().verticalPolicy());
    // The list grows as its new box is laid out, before the frame is drawn:
    // the added line is scrolled into view then, in the same frame.
    connect(listScroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (addedBox_ && addedBox_->isVisible()) listScroll_->ensureWidgetVisible(addedBox_, 0, 0);
        postFitBuiltLines();
    });
    // Rows scrolled to, or uncovered by a taller panel (which changes the
    // range), get their widgets in the same turn, before the frame that
    // shows them: a posted call runs before the lower-priority repaint.
    connect(listScroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { postFitBuiltLines(); });
    listStack_->addWidget(listScroll_);
    bodyColumn->addWidget(listStack_, 1);
    column->addWidget(body, 1);

    bottomBar_ = new QWidget(this);
    bottomBar_->setObjectName(QStringLiteral("cartBottomBar"));
    auto* bottom = new QVBoxLayout(bottomBar_);
    bottom->setContentsMargins(16, 8, 16, 12);
    bottom->setSpacing(10);
    actionBox_ = new QVBoxLayout;
    actionBox_->setContentsMargins(0, 0, 0, 0);
    bottom->addLayout(actionBox_);
    // The one-tap row is made when its setting first shows it (refreshBottomBar):
    // most tills have it off, and a sale's first line should not wait for
    // its chips, icons and shortcut badges.
    column->addWidget(bottomBar_);

    if (holders_.cart) connect(holders_.cart, &zt_core::StateNotifier::stateChanged, this, &CartPage::onCartState);
    if (holders_.calculateCart) connect(holders_.calculateCart, &zt_core::StateNotifier::stateChanged, this, &CartPage::onPricedView);
    if (holders_.selectedCustomer) {
        connect(holders_.selectedCustomer, &zt_core::StateNotifier::stateChanged, this, &CartPage::onSelectedCustomer);
    }
    if (holders_.getCustomer) connect(holders_.getCustomer, &zt_core::StateNotifier::stateChanged, this, &CartPage::onCustomerLoaded);
    connect(gst_, &zt_core::StateNotifier::stateChanged, this, &CartPage::onGstState);
    if (options_.showAppBar && holders_.createOrder) {
        connect(holders_.createOrder, &zt_core::StateNotifier::stateChanged, this, &CartPage::onOrderState);
    }
    // The state at opening is shown but not compared: only states that come
    // later flash.
    rebuildCustomerSection();
    rebuildLines();
    rebuildActionRow();
    refreshBottomBar();
    refreshSearchFields();
}

CartPage::~CartPage() {
    if (gstProgressShown_) zt_core::ProgressHelper::hideProgress();
}

QWidget* CartPage::buildAppBar() {
    appBar_ = new QWidget(this);
    appBar_->setObjectName(QStringLiteral("cartAppBar"));
    appBar_->setFixedHeight(56);
    auto* row = new QHBoxLayout(appBar_);
    row->setContentsMargins(8, 0, 8, 0);
    if (!options_.hideBackButton) {
        auto* back = new QToolButton(appBar_);
        back->setObjectName(QStringLiteral("cartBackButton"));
        back->setAutoRaise(true);
        auto* box = new QHBoxLayout(back);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(zt_widgets::widgetIcon(QStringLiteral("back_arrow"), 20, 20, std::nullopt, back), 0, Qt::AlignCenter);
        back->setFixedSize(36, 36);
        connect(back, &QToolButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
        row->addWidget(back);
    }
    title_ = new QLabel(QStringLiteral("Cart"), appBar_);
    title_->setObjectName(QStringLiteral("cartTitle"));
    QFont font = title_->font();
    font.setPointSize(14);
    font.setBold(true);
    title_->setFont(font);
    row->addWidget(title_, 1);
    SearchBarWidget::Options bar;
    bar.showClear = true;
    bar.controller = query_;
    appBarSearch_ = new SearchBarWidget(std::move(bar), appBar_);
    appBarSearch_->setObjectName(QStringLiteral("cartAppBarSearch"));
    appBarSearch_->setFixedHeight(40);
    row->addWidget(appBarSearch_, 1);
    searchToggle_ = new QToolButton(appBar_);
    searchToggle_->setObjectName(QStringLiteral("cartSearchToggle"));
    searchToggle_->setAutoRaise(true);
    searchToggle_->setFixedSize(36, 36);
    connect(searchToggle_, &QToolButton::clicked, this, [this] { setSearchOpen(!searchOpen_); });
    row->addWidget(searchToggle_);
    return appBar_;
}

QString CartPage::query() const { return query_->value().value_or(QString()); }

void CartPage::setQuery(const QString& query) { query_->setValue(query); }

void CartPage::setSearchOpen(bool open) {
    // Only the bar's look changes: the query and its filter stay.
    searchOpen_ = open;
    refreshSearchFields();
}

void CartPage::refreshSearchFields() {
    const CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    const bool hasLines = state && !state->items->empty();
    if (appBar_) {
        title_->setVisible(!searchOpen_);
        appBarSearch_->setVisible(searchOpen_ && hasLines);
        searchToggle_->setToolTip(searchOpen_ ? QStringLiteral("Close") : QStringLiteral("Search"));
        if (auto* old = searchToggle_->findChild<QWidget*>(QStringLiteral("cartSearchToggleIcon"))) delete old;
        auto* icon = zt_widgets::widgetIcon(searchOpen_ ? QStringLiteral("close_small") : QStringLiteral("search"), 20, 20,
                                            std::nullopt, searchToggle_);
        icon->setObjectName(QStringLiteral("cartSearchToggleIcon"));
        icon->move(8, 8);
        icon->show();
    }
    largeSearch_->setVisible(zt_core::ContextExt::isLarge(this) && hasLines);
}

void CartPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshSearchFields();
    rebuildActionRow();
}

// ---- cart states ----

void CartPage::onCartState() {
    if (const CartItemState* state = holders_.cart->itemState()) {
        highlights_.onItemState(*state);
    } else {
        highlights_.onEmpty();
    }
    rebuildCustomerSection();
    addedKey_.reset();
    for (const auto& [key, type] : highlights_.highlights()) {
        if (type == CartHighlightType::added) addedKey_ = key;
    }
    rebuildLines();
    rebuildActionRow();
    refreshBottomBar();
    refreshSearchFields();
}

void CartPage::onPricedView() {
    closeDetailSheet();
    // The tiles were made for the cart's current lines in that state's own
    // pass; a priced view changes no more of them than their discount rows,
    // so the lines are looked at again only when one of those changed (the
    // rest of the fingerprint of every line, taken twice a scan, cost as much
    // as the scan's own work at a few hundred lines).
    if (pricedViewChangesTiles()) rebuildLines();
    rebuildActionRow();
}

bool CartPage::pricedViewChangesTiles() const {
    if (!holders_.calculateCart || tiles_.empty()) return !tiles_.empty();
    const auto& amounts = holders_.calculateCart->state().lineAmountDetails;
    for (const auto& [key, entry] : tiles_) {
        const TileFingerprint& shown = entry->fingerprint;
        const auto it = amounts.constFind(key);
        const double total = it != amounts.constEnd() ? it.value().totalDiscount() : 0;
        if (total != shown.totalDiscount) return true;
        if (total == 0) continue;
        const auto& discounts = it.value().discounts();
        if (static_cast<std::size_t>(discounts.size()) != shown.discounts.size()) return true;
        std::size_t i = 0;
        for (const auto& d : discounts) {
            if (shown.discounts[i].first != d.name || shown.discounts[i].second != d.value) return true;
            ++i;
        }
    }
    return false;
}

CartPage::TileFingerprint CartPage::tileFingerprint(const zt_core::CartItem& line, qint64 key, int index) const {
    TileFingerprint f;
    f.key = key;
    f.index = index;
    f.qty = line.qty;
    f.price = line.price;
    f.actualPrice = line.actualPrice.value_or(-1);
    f.modifierPrice = line.modifierPrice();
    f.remarks = line.remarks.value_or(QString());
    f.warning = line.warningMessage.value_or(QString());
    f.nonProduct = line.nonProduct;
    f.name = line.name;
    f.variablePricing = line.allowVariablePricing;
    f.soldInValue = line.soldInValue;
    f.unit = line.unit;
    f.baseUnit = line.baseUnit;
    f.batch = line.batchVariant;
    if (holders_.calculateCart) {
        const auto& amounts = holders_.calculateCart->state().lineAmountDetails;
        const auto it = amounts.constFind(f.key);
        if (it != amounts.constEnd() && it.value().totalDiscount() != 0) {
            f.totalDiscount = it.value().totalDiscount();
            for (const auto& d : it.value().discounts()) f.discounts.emplace_back(d.name, d.value);
        }
    }
    return f;
}

void CartPage::warmFirstLine(QWidget* parent) {
    CartTile::Options line;
    line.line.productId = -1;
    line.line.name = QStringLiteral("Sample Line 0123456789");
    line.line.qty = 1;
    line.line.price = 1234.5;
    line.onIncrease = [] {};
    line.onDecrease = [] {};
    line.onQtyEntered = [](double) {};
    line.onDelete = [] {};
    drawOnceAndDrop(new CartTile(std::move(line), parent));
    SearchBarWidget::Options search;
    search.showClear = true;
    drawOnceAndDrop(new SearchBarWidget(std::move(search), parent));
    zt_widgets::CartActionWidgetOptions row;
    const auto texts = zt_widgets::textsOf(parent);
    row.primaryButtonText =
        texts->charge() + QStringLiteral(" ") + zt_core::AmountDetail::zero().displayAmount(zt_widgets::sessionCurrencyCode());
    row.headerText = texts->view_detail();
    row.onPrimary = [] {};
    row.onHeaderTap = [] {};
    row.onDeleteCart = [] {};
    row.onMoreOptions = [] {};
    drawOnceAndDrop(new zt_widgets::CartActionWidget(std::move(row), parent));
}

QWidget* CartPage::buildTile(const zt_core::CartItem& line, const CartItemPtr& ref, int index, QWidget* parent) {
    ++tilesBuilt_;
    QPointer<CartPage> self(this);
    CartTile::Options o;
    o.line = line;
    o.lineRef = ref;
    o.cart = holders_.cart;
    if (holders_.calculateCart) {
        const auto& amounts = holders_.calculateCart->state().lineAmountDetails;
        const auto it = amounts.constFind(zt_core::lineItemKey(line));
        if (it != amounts.constEnd()) o.lineAmount = it.value();
    }
    o.pieceUnit = isPieceUnitLine(line);
    o.editable = !options_.convertQuotationId;
    o.showInstructionAction = false;
    o.onIncrease = [self, ref] {
        if (self) self->increase(ref);
    };
    o.onDecrease = [self, ref, index] {
        if (self && self->holders_.cart) self->holders_.cart->add(DecreaseQtyEvent(ref, 1, index, false));
    };
    o.onQtyEntered = [self, ref](double qty) {
        if (self) self->enterQty(ref, qty);
    };
    o.onDelete = [self, index] {
        if (self && self->holders_.cart) self->holders_.cart->add(RemoveItemEvent(index));
    };
    if (line.productId >= 0 && line.batchVariantId.value_or(0) != -1) {
        o.onTap = [self, line] {
            if (self && self->holders_.productInteraction) self->holders_.productInteraction->handleCartTap(line);
        };
    }
    return new CartTile(std::move(o), parent);
}

void CartPage::increase(CartItemPtr line) { checkedIncrease(QPointer<CartPage>(this), std::move(line), 1, false); }

void CartPage::enterQty(CartItemPtr line, double qty) { checkedIncrease(QPointer<CartPage>(this), std::move(line), qty, true); }

QCoro::Task<void> CartPage::checkedIncrease(QPointer<CartPage> self, CartItemPtr line, double qty, bool custom) {
    if (!self || !self->holders_.cart) co_return;
    const CartItemState* state = self->holders_.cart->itemState();
    if (!state) co_return;
    const int index = cartLineIndex(*state->items, *line);
    const std::vector<CartItemPtr> all = state->allCartItems();
    const double target = custom ? qty : line->qty + qty;
    std::size_t position = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == line) position = i;
    }
    if (self->services_.stockCheck) {
        const bool allowed = co_await self->services_.stockCheck(self, cartItemValues(all), position, target);
        if (!allowed || !self) co_return;
    }
    if (custom) {
        self->holders_.cart->add(CustomQtyEvent(line, qty, line->unit, index));
    } else {
        self->holders_.cart->add(IncreaseQtyEvent(line, qty, line->unit, index));
    }
}

void CartPage::rebuildLines() {
    const CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    if (!state) {
        listStack_->setCurrentWidget(emptyCartView(listStack_));
        for (QWidget* box : listColumn_->rows()) box->deleteLater();
        listColumn_->setRows({});
        tiles_.clear();
        return;
    }
    // Rows made in this pass join the Tab chain at its end.
    const int builtBefore = tilesBuilt_;
    listStack_->setCurrentWidget(listScroll_);
    const CartLines& items = *state->items;
    const QString q = query();
    std::map<qint64, std::unique_ptr<TileEntry>> next;
    std::vector<QWidget*> order;
    bool first = true;
    const LineWindow window = lineWindow();
    int y = 0;
    // Each line's key once, and the first position of each key (what
    // cartLineIndex reads): looked up per line, the keys were taken again
    // for every line above it, a quarter of a million keys a pass at 500.
    std::vector<qint64> keys(items.size(), 0);
    std::unordered_map<qint64, int> firstIndex;
    firstIndex.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* item = dynamic_cast<const zt_core::CartItem*>(items[i].get());
        if (!item) continue;
        keys[i] = zt_core::lineItemKey(*item);
        firstIndex.try_emplace(keys[i], static_cast<int>(i));
    }
    for (std::size_t i : matchingLineIndexes(items, q)) {
        const CartItemPtr ref = std::dynamic_pointer_cast<zt_core::CartItem>(items[i]);
        if (!ref) continue;
        const qint64 key = keys[i];
        if (next.count(key)) continue;
        const int index = firstIndex.at(key);
        TileFingerprint fingerprint = tileFingerprint(*ref, key, index);
        auto found = tiles_.find(key);
        std::unique_ptr<TileEntry> entry;
        if (found != tiles_.end() && found->second->box && found->second->fingerprint == fingerprint) {
            entry = std::move(found->second);
            tiles_.erase(found);
            if (CartItemHighlight* highlight = entry->box->highlight()) highlight->setType(highlights_.highlightOf(key));
        } else if (found != tiles_.end() && found->second->box && !found->second->box->built() &&
                   addedKey_ != key) {
            // A changed line far from the view has no widgets to change: its
            // row stays, to make the new ones when it comes near.
            entry = std::move(found->second);
            tiles_.erase(found);
            entry->box->setBuilder(lineBuilder(ref, index, key));
            entry->fingerprint = std::move(fingerprint);
        } else {
            // A changed line keeps its row's height and, when it was shown,
            // its widgets; a line just added is built at once, as it is
            // brought into view in this pass.
            int height = lineHeightGuess_;
            bool wasBuilt = addedKey_ == key;
            if (found != tiles_.end()) {
                if (CartLineBox* old = found->second->box) {
                    height = old->built() ? old->height() : old->placeholderHeight();
                    wasBuilt = wasBuilt || old->built();
                    old->hide();
                    old->deleteLater();
                }
                tiles_.erase(found);
            }
            entry = std::make_unique<TileEntry>();
            // Made in the list it joins (hidden until placed): its tile is
            // then built where it stays, not styled once more when moved in.
            entry->box = new CartLineBox(lineBuilder(ref, index, key), height, listColumn_);
            entry->fingerprint = std::move(fingerprint);
            // A new row that lands near the view is made now, measured once
            // as it is placed, rather than placed empty and made after.
            if (wasBuilt || window.near(y, height)) entry->box->build();
        }
        // Where the next row will start, as far as this pass can tell.
        if (entry->box->parentWidget() == listColumn_ && !entry->box->isHidden()) {
            y = entry->box->y() + entry->box->height();
        } else {
            y += entry->box->built() ? entry->box->sizeHint().height() : entry->box->placeholderHeight();
        }
        entry->box->setRuleShown(!first);
        first = false;
        order.push_back(entry->box);
        next[key] = std::move(entry);
    }
    for (auto& [key, entry] : tiles_) {
        if (entry->box) entry->box->deleteLater();
    }
    tiles_ = std::move(next);
    // The priced view may build the added line's tile again, in a new box.
    const auto added = addedKey_ ? tiles_.find(*addedKey_) : tiles_.end();
    const QPointer<QWidget> shownBefore = addedBox_;
    addedBox_ = added != tiles_.end() ? added->second->box.data() : nullptr;
    // The boxes in state order above the count; boxes already in their
    // places are not touched, so adding a line places one box.
    listColumn_->setRows(order);
    // A new box of the added line: the list's range already holds it, so it
    // is brought into view now, not after a frame that may already be due.
    if (addedBox_ && addedBox_ != shownBefore && addedBox_->isVisible()) listScroll_->ensureWidgetVisible(addedBox_, 0, 0);
    if (builtBefore != tilesBuilt_) chainBuiltLines();
    fitBuiltLines();
    const auto [lines, qty] = state->getItemAndQty();
    countText_->setText(zt_widgets::textsOf(this)->item_n_qty_with_count(lines, qty));
}

std::function<CartItemHighlight*(QWidget*)> CartPage::lineBuilder(CartItemPtr ref, int index, qint64 key) {
    QPointer<CartPage> self(this);
    return [self, ref = std::move(ref), index, key](QWidget* box) -> CartItemHighlight* {
        if (!self) return nullptr;
        // The highlight first, then the tile in it: a tile moved into its
        // highlight had its style sheets applied over again.
        auto* highlight = new CartItemHighlight(self->highlights_.highlightOf(key), nullptr, box);
        highlight->setTile(self->buildTile(*ref, ref, index, highlight));
        highlight->setObjectName(QStringLiteral("cart-flash-%1").arg(key));
        return highlight;
    };
}

CartPage::LineWindow CartPage::lineWindow() const {
    const int top = listScroll_->verticalScrollBar()->value();
    const int seen = listScroll_->viewport()->height();
    // A screen's height each way: a wheel turn or a page key lands on rows
    // that are already made.
    const int margin = std::max(seen, 240);
    return LineWindow{top - margin, top + seen + margin};
}

void CartPage::chainBuiltLines() {
    // Widgets join the window's Tab chain in the order they are made, and
    // rows are made as the list scrolls: a row made later for a line higher
    // up would be reached last, or Tab would leave the list at the edge of
    // the rows made first. The made rows' keys are chained in screen order.
    // Only innermost takers: a container moved in the chain takes its
    // children along and would reorder them.
    QWidget* previous = nullptr;
    for (QWidget* row : listColumn_->rows()) {
        auto* box = qobject_cast<CartLineBox*>(row);
        if (!box || !box->built()) continue;
        QList<QWidget*> takers = box->findChildren<QWidget*>();
        takers.removeIf([](QWidget* w) { return !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy(); });
        for (QWidget* w : takers) {
            const bool holdsTakers =
                std::any_of(takers.begin(), takers.end(), [w](QWidget* other) { return other != w && w->isAncestorOf(other); });
            if (holdsTakers) continue;
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

void CartPage::postFitBuiltLines() {
    if (fitPosted_) return;
    fitPosted_ = true;
    QMetaObject::invokeMethod(this, [this] { fitBuiltLines(); }, Qt::QueuedConnection);
}

void CartPage::fitBuiltLines() {
    fitPosted_ = false;
    if (tiles_.empty() || listStack_->currentWidget() != listScroll_) return;
    // A row made or dropped moves the rows under it: a second look takes
    // the rows that came near the view by it. Two passes settle it but for
    // rows far off their guessed height, which the next scroll takes.
    for (int pass = 0; pass < 3; ++pass) {
        const LineWindow window = lineWindow();
        std::vector<QWidget*> changed;
        for (auto& [key, entry] : tiles_) {
            CartLineBox* box = entry->box;
            if (!box || box->isHidden()) continue;
            const bool near = window.near(box->y(), box->height());
            if (near && !box->built()) {
                box->build();
                changed.push_back(box);
            } else if (!near && box->built() && box->release()) {
                // The row keeps its height: nothing under it moves, and it
                // need not be measured again.
                QCoreApplication::removePostedEvents(box, QEvent::LayoutRequest);
            }
        }
        if (changed.empty()) break;
        chainBuiltLines();
        listColumn_->refreshRows(changed);
        for (QWidget* box : changed) {
            if (static_cast<CartLineBox*>(box)->built() && box->height() > 0) lineHeightGuess_ = box->height();
        }
    }
}

// ---- customer ----

void CartPage::rebuildCustomerSection() {
    const CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    customerSection_->setVisible(state != nullptr);
    const std::optional<zt_core::SelectedCustomer> customer =
        holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
    if (auto* slot = customerSection_->findChild<NectorBalancesSlot*>()) {
        const bool show = customer && !customer->phone.isEmpty() && zt_core::SettingHelper::isNectorEnabled();
        slot->setCustomerPhone(show ? std::optional<QString>(customer->phone) : std::nullopt);
    }
    // The field is kept while it shows the same customer (or none): a scan
    // must not build it again. Its text still starts empty at every cart
    // change.
    if (state && customerField_ && shownCustomer_ == customer) {
        if (auto* search = customerField_->searchField(); search && !search->lineEdit()->text().isEmpty()) {
            search->lineEdit()->clear();
        }
        return;
    }
    if (customerBoxWidget_) {
        customerBox_->removeWidget(customerBoxWidget_);
        customerBoxWidget_->hide();
        customerBoxWidget_->deleteLater();
        customerBoxWidget_ = nullptr;
        customerField_ = nullptr;
    }
    shownCustomer_.reset();
    if (!state) return;
    QPointer<CartPage> self(this);
    CustomerSearchField::Options o;
    o.selectedCustomer = customer;
    o.onClear = [self] {
        if (self && self->holders_.selectedCustomer) self->holders_.selectedCustomer->clear();
    };
    o.onResultSelected = [self](const zt_core::SearchCustomerResult& r) {
        if (self) self->pickCustomer(r);
    };
    o.onAddCustomer = [self](const zt_core::AddCustomerParam& p) {
        if (self) self->addOrEditCustomer(p);
    };
    o.plainField = false;
    o.showCardActions = true;
    o.compact = false;
    auto* field = new CustomerSearchField(std::move(o), services_.customerSearch);
    auto* box = new zt_core::DisabledBox(field, options_.convertQuotationId.has_value(), 0.6, {}, customerSection_);
    box->setObjectName(QStringLiteral("cartCustomerBox"));
    customerBox_->insertWidget(0, box);
    customerBoxWidget_ = box;
    customerField_ = field;
    shownCustomer_ = customer;
}

void CartPage::onSelectedCustomer() {
    if (holders_.selectedCustomer && !holders_.selectedCustomer->state() && holders_.cart) {
        holders_.cart->add(RemoveCustomerEvent{});
    }
    rebuildCustomerSection();
}

void CartPage::pickCustomer(const zt_core::SearchCustomerResult& result) {
    if (!holders_.getCustomer) return;
    pendingCustomerId_ = result.customerId;
    holders_.getCustomer->getCustomer(result.customerId);
}

void CartPage::onCustomerLoaded() {
    const auto* loaded = std::get_if<GetCustomerResult>(&holders_.getCustomer->state());
    // The billing screen shares the loader: only the picked customer counts.
    if (!loaded || !pendingCustomerId_ || loaded->customer.info.customerID != *pendingCustomerId_) return;
    pendingCustomerId_.reset();
    const bool hasGst = hasCompanyGstNumber(loaded->customer);
    addCustomerToCart(zt_core::SelectedCustomer::fromCustomerDetail(loaded->customer), hasGst);
}

QCoro::Task<void> CartPage::addOrEditCustomer(zt_core::AddCustomerParam param) {
    QPointer<CartPage> self(this);
    param.flag = param.customer.has_value();
    if (!services_.addCustomer) co_return;
    const std::optional<zt_core::CustomerDetail> added = co_await services_.addCustomer(this, param);
    if (!added || !self) co_return;
    const bool hasGst = hasCompanyGstNumber(*added);
    self->addCustomerToCart(zt_core::SelectedCustomer::fromCustomerDetail(*added), hasGst);
}

void CartPage::addCustomerToCart(const zt_core::SelectedCustomer& customer, bool validateGst) {
    if (holders_.selectedCustomer) holders_.selectedCustomer->emitState(customer);
    if (holders_.cart) {
        AddCustomerEvent event;
        event.customer = customer;
        holders_.cart->add(event);
    }
    const QString gst = customer.gstNumber.value_or(QString()).trimmed().toUpper();
    if (validateGst && zt_core::SettingHelper::isEnableGSTValidation() && !gst.isEmpty()) {
        pendingGstCustomerId_ = customer.id;
        gst_->getGstDetails(zt_core::GstDetailRequest{gst});
    }
}

void CartPage::onGstState() {
    const GetGstDetailsState& s = gst_->state();
    if (std::holds_alternative<GetGstDetailsLoading>(s)) {
        zt_core::ProgressHelper::showProgress(this, QStringLiteral("Fetching GST details"));
        gstProgressShown_ = true;
        return;
    }
    if (gstProgressShown_) {
        zt_core::ProgressHelper::hideProgress(this);
        gstProgressShown_ = false;
    }
    if (const auto* result = std::get_if<GetGstDetailsResult>(&s)) {
        if (result->response.status) {
            pendingGstCustomerId_.reset();
        } else {
            removePendingGstCustomer();
            zt_core::showSnackBar(this, result->response.message);
        }
    } else if (const auto* error = std::get_if<GetGstDetailsError>(&s)) {
        removePendingGstCustomer();
        zt_core::showSnackBar(this, error->message);
    }
}

void CartPage::removePendingGstCustomer() {
    const std::optional<qint64> pending = pendingGstCustomerId_;
    pendingGstCustomerId_.reset();
    if (!pending || !holders_.selectedCustomer) return;
    const auto& current = holders_.selectedCustomer->state();
    // A customer chosen since stays.
    if (current && current->id == *pending) holders_.selectedCustomer->clear();
}

// ---- the action row and the price sheet ----

QString CartPage::chargeText() const {
    const auto texts = zt_widgets::textsOf(this);
    if (transactionType()) return texts->save();
    const zt_core::AmountDetail amount =
        holders_.calculateCart ? holders_.calculateCart->state().amountDetail : zt_core::AmountDetail::zero();
    // The store's currency, not a fixed one.
    return texts->charge() + QStringLiteral(" ") + amount.displayAmount(zt_widgets::sessionCurrencyCode());
}

void CartPage::rebuildActionRow() {
    const bool empty = !holders_.cart || !holders_.cart->itemState();
    const bool large = zt_core::ContextExt::isLarge(this);
    // The quick bill has no bar of its own: its embedded cart keeps its
    // cart actions at every width, and leaves the charge to the payment
    // panel beside it.
    const bool buttons = options_.quickBillMode || !large;
    const bool takeaway = zt_core::SettingHelper::isCaptainAppEnabled() || zt_core::SettingHelper::isKDSEnabled();
    const int shape = (buttons ? 1 : 0) | (takeaway ? 2 : 0);
    // A scan reprices the cart: only the charge caption and the dimming
    // follow it, so a row of the same shape is kept and updated.
    if (actionRow_ && shape == actionShape_) {
        auto* box = static_cast<zt_core::DisabledBox*>(actionRow_);
        if (box->isDisabledState() != empty) box->setDisabledState(empty);
        if (auto* primary = actionRow_->findChild<zt_core::PrimaryButton*>()) {
            const QString caption = chargeText();
            if (primary->caption() != caption) primary->setCaption(caption);
        }
        return;
    }
    if (actionRow_) {
        actionRow_->hide();
        actionRow_->deleteLater();
        actionRow_ = nullptr;
    }
    actionShape_ = shape;
    QPointer<CartPage> self(this);
    zt_widgets::CartActionWidgetOptions o;
    o.primaryButtonText = chargeText();
    o.headerText = zt_widgets::textsOf(this)->view_detail();
    o.onPrimary = [self] {
        if (self) self->proceed();
    };
    o.onHeaderTap = [self] {
        if (self) self->toggleDetailSheet();
    };
    if (buttons) {
        o.onDeleteCart = [self] {
            if (!self) return;
            zt_widgets::ConfirmDialog::open(self, QStringLiteral("Clear Cart"),
                                            QStringLiteral("Are you sure you want to clear the cart?"), [self] {
                                                if (self && self->holders_.cart) self->holders_.cart->add(ClearCartEvent{});
                                            });
        };
        o.onMoreOptions = [self] {
            if (self) self->openMoreOptions();
        };
    }
    o.onKot = options_.onCreateKot;
    o.flags.showPrimary = buttons && !options_.quickBillMode;
    // Without a sheet to open the control would do nothing.
    o.flags.showMoreOptions = buttons && static_cast<bool>(services_.moreOptions);
    o.situation.showDeleteCart = buttons;
    o.situation.isTakeaway = takeaway;
    auto* action = new zt_widgets::CartActionWidget(std::move(o));
    action->setObjectName(QStringLiteral("cartActionRow"));
    actionRow_ = new zt_core::DisabledBox(action, empty, 0.6, {}, bottomBar_);
    actionRow_->setObjectName(QStringLiteral("cartActionBox"));
    actionBox_->addWidget(actionRow_);
}

void CartPage::refreshBottomBar() {
    const bool withLines = holders_.cart && holders_.cart->itemState();
    const bool barShown = !options_.hideActionBar || options_.quickBillMode;
    bottomBar_->setVisible(barShown && withLines);
    const bool quickShown = zt_core::SettingHelper::isEnableOneClickOrdering();
    if (!quickRow_ && quickShown && !options_.quickBillMode && !transactionType()) {
        QPointer<CartPage> self(this);
        quickRow_ = new QuickPaymentRow(
            [self](zt_core::PaymentKeys mode) {
                if (self) self->quickPay(mode);
            },
            [self] {
                if (self && self->customerCheckPasses()) self->openPayment();
            },
            bottomBar_);
        static_cast<QVBoxLayout*>(bottomBar_->layout())->addWidget(quickRow_);
    }
    if (quickRow_) quickRow_->setVisible(quickShown);
}

void CartPage::toggleDetailSheet() {
    if (detailSheet_) {
        closeDetailSheet();
        return;
    }
    const zt_core::AmountDetail amount =
        holders_.calculateCart ? holders_.calculateCart->state().amountDetail : zt_core::AmountDetail::zero();
    auto* sheet = new QFrame(this);
    sheet->setObjectName(QStringLiteral("cartPriceSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("QFrame#cartPriceSheet { background:white; border-top:1px solid #E0E0E0; }"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 8, 16, 8);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(zt_widgets::textsOf(this)->view_detail(), sheet);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title, 1);
    auto* close = new QToolButton(sheet);
    close->setObjectName(QStringLiteral("cartPriceSheetClose"));
    close->setAutoRaise(true);
    close->setText(QStringLiteral("\u00d7"));
    connect(close, &QToolButton::clicked, this, [this] { closeDetailSheet(); });
    header->addWidget(close);
    column->addLayout(header);
    const auto texts = zt_widgets::textsOf(this);
    zt_widgets::PriceDetailLabels labels;
    labels.subtotal = texts->subtotal();
    labels.discount = texts->discount();
    labels.charges = texts->charges();
    labels.taxableAmount = texts->taxable_amount();
    labels.totalTax = texts->totalTax();
    labels.rounding = texts->rounding();
    labels.payable = texts->payable_amount();
    column->addWidget(new zt_widgets::PriceDetailWidget(amount, std::nullopt, labels, sheet));
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(bottomBar_), sheet);
    detailSheet_ = sheet;
}

void CartPage::closeDetailSheet() {
    if (!detailSheet_) return;
    detailSheet_->hide();
    detailSheet_->deleteLater();
    detailSheet_ = nullptr;
}

// ---- proceed and payment ----

bool CartPage::customerCheckPasses() {
    if (zt_core::SettingHelper::isMandateCustomerInfoInOrder() &&
        !(holders_.selectedCustomer && holders_.selectedCustomer->state())) {
        zt_core::SnackBarOptions warning;
        warning.alertType = zt_core::AlertType::warning;
        zt_core::showSnackBar(this, QString::fromLatin1(kCustomerRequiredMessage), warning);
        return false;
    }
    return true;
}

QCoro::Task<void> CartPage::proceed() {
    const std::optional<OrderTransactionType> type = transactionType();
    if (type == OrderTransactionType::proformaInvoice) {
        co_await startProforma(zt_core::SettingHelper::isEnableRecordPaymentPI());
    } else if (type) {
        co_await startSalesDocument(*type);
    } else if (customerCheckPasses()) {
        co_await openPayment();
    }
}

QCoro::Task<void> CartPage::openPayment() {
    if (paymentUnderWay_) co_return;
    const PaymentUnderWay underWay(this, paymentUnderWay_);
    // The hand-over runs the day, customer and slot-discount checks, opens
    // payment with the cart's item summary, order id and pending-order
    // callback, and saves the paid sale.
    co_await handOver_->navigateToPayment();
}

QCoro::Task<void> CartPage::quickPay(zt_core::PaymentKeys mode) {
    QPointer<CartPage> self(this);
    if (paymentUnderWay_) co_return;
    const PaymentUnderWay underWay(this, paymentUnderWay_);
    if (!customerCheckPasses()) co_return;
    if (services_.slotDiscountGuard) {
        const bool ok = co_await services_.slotDiscountGuard(this);
        if (!ok || !self) co_return;
    }
    if (!holders_.calculateCart) co_return;
    const auto customer = holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
    const std::optional<QuickPaymentPayload> payload =
        co_await launcher_.quickPay(holders_.calculateCart->state().amountDetail, this, customer, mode);
    if (!payload || !self) co_return;
    paymentHost_->autoPayment = payload->payment;
    paymentHost_->autoAcceptModel = payload->acceptModel;
    co_await handOver_->navigateToPayment();
    if (self) {
        paymentHost_->autoPayment.reset();
        paymentHost_->autoAcceptModel.reset();
    }
}

QCoro::Task<void> CartPage::openMoreOptions() {
    QPointer<CartPage> self(this);
    if (!services_.moreOptions) co_return;
    const std::optional<QString> chosen = co_await services_.moreOptions(this);
    if (!self || !chosen) co_return;
    if (*chosen == QStringLiteral("Proforma Invoice")) co_await startProforma(false);
}

// ---- sales documents and proforma ----

QCoro::Task<void> CartPage::startSalesDocument(OrderTransactionType type) {
    QPointer<CartPage> self(this);
    const CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    if (!state || state->cartItems().empty()) {
        zt_core::showSnackBar(this, QString::fromLatin1(kNoCartItemsMessage));
        co_return;
    }
    std::optional<qint64> customerId;
    if (holders_.selectedCustomer && holders_.selectedCustomer->state()) {
        customerId = holders_.selectedCustomer->state()->id;
    } else if (state->customer) {
        customerId = state->customer->id;
    }
    // Whatever the sale's own preference: a document always names its customer.
    if (!customerId || *customerId == 0) {
        zt_core::SnackBarOptions warning;
        warning.alertType = zt_core::AlertType::warning;
        zt_core::showSnackBar(this, QString::fromLatin1(kCustomerRequiredMessage), warning);
        co_return;
    }
    const std::optional<qint64> channelId = selectedChannelIdOf(holders_.channels);
    if (!services_.salesDetails || !holders_.calculateCart || !holders_.createOrder) co_return;
    const CalculateCartState priced = holders_.calculateCart->state();
    SalesDetailsArgs args;
    args.amountDetail = priced.amountDetail;
    args.bundleChildAmounts = priced.bundleChildAmounts;
    args.lineAmountDetails = priced.lineAmountDetails;
    args.cartItems = cartItemValues(state->cartItems());
    args.type = type;
    const std::vector<zt_core::ItemSummary> summary = state->itemSummary();
    if (type == OrderTransactionType::salesOrder) {
        args.initialDeliveryPlan = state->deliveryPlanDetails;
        const std::optional<SalesTransactionDraft> draft = co_await services_.salesDetails(this, args);
        if (!draft || !self) co_return;
        SetDeliveryPlanEvent plan;
        plan.deliveryPlanDetails = draft->deliveryPlan;
        holders_.cart->add(plan);
        zt_core::PaymentRequest request;
        request.amountDetail = priced.amountDetail;
        request.validatePan = false;
        request.transactionType = QStringLiteral("payment");
        const QVariant result = co_await payDocument(request, summary);
        if (!self || !result.canConvert<zt_payment::ZTPaymentSuccess>()) co_return;
        const auto success = result.value<zt_payment::ZTPaymentSuccess>();
        holders_.createOrder->createSalesOrder(*draft, channelId, customerId, success.payments,
                                               options_.convertQuotationId);
        co_return;
    }
    args.initialReferenceDate = options_.initialReferenceDate;
    args.initialNotes = options_.initialNotes;
    const std::optional<SalesTransactionDraft> draft = co_await services_.salesDetails(this, args);
    if (!draft || !self) co_return;
    if (options_.editQuotationId) {
        holders_.createOrder->updateSalesQuotation(*draft, channelId, customerId, *options_.editQuotationId);
    } else {
        holders_.createOrder->createSalesQuotation(*draft, channelId, customerId);
    }
}

QCoro::Task<void> CartPage::startProforma(bool collectPayment) {
    QPointer<CartPage> self(this);
    const CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    if (!state || state->cartItems().empty()) {
        zt_core::showSnackBar(this, QString::fromLatin1(kNoCartItemsMessage));
        co_return;
    }
    if (services_.proformaDiscountGuard) {
        const bool ok = co_await services_.proformaDiscountGuard(this, *state);
        if (!ok || !self) co_return;
    }
    state = holders_.cart->itemState();
    if (!state) {
        zt_core::showSnackBar(this, QString::fromLatin1(kNoCartItemsMessage));
        co_return;
    }
    const std::vector<CartItemPtr> lines = state->cartItems();
    for (const CartItemPtr& line : lines) {
        if (line->bundle) {
            zt_core::showSnackBar(this, QString::fromLatin1(kProformaBundleMessage));
            co_return;
        }
    }
    if (!services_.newProforma || !holders_.calculateCart || !holders_.createOrder) co_return;
    const CalculateCartState priced = holders_.calculateCart->state();
    ProformaInvoiceParam param;
    param.cartItems = cartItemValues(lines);
    param.amountDetail = priced.amountDetail;
    param.lineAmounts = priced.lineAmountDetails;
    param.bundleChildAmounts = priced.bundleChildAmounts;
    const std::vector<zt_core::ItemSummary> summary = state->itemSummary();
    const std::optional<RequestNewProforma> form = co_await services_.newProforma(this, param);
    if (!form || !self) co_return;
    std::vector<zt_core::OrderPayment> payments;
    if (collectPayment) {
        zt_core::PaymentRequest request;
        request.amountDetail = form->amountDetail;
        request.validatePan = false;
        request.transactionType = QStringLiteral("payment");
        const QVariant result = co_await payDocument(request, summary);
        if (!self || !result.canConvert<zt_payment::ZTPaymentSuccess>()) co_return;
        payments = result.value<zt_payment::ZTPaymentSuccess>().payments;
    }
    const CartItemState* now = holders_.cart->itemState();
    if (!now) {
        zt_core::showSnackBar(this, QString::fromLatin1(kNoCartItemsMessage));
        co_return;
    }
    std::optional<qint64> customerId;
    if (now->customer) customerId = now->customer->id;
    holders_.createOrder->createProforma(*form, customerId, std::move(payments));
}

QCoro::Task<QVariant> CartPage::payDocument(zt_core::PaymentRequest request,
                                            std::vector<zt_core::ItemSummary> itemSummary) {
    if (services_.documentPayment) co_return co_await services_.documentPayment(this, std::move(request), std::move(itemSummary));
    PaymentPage::NavigateArgs args;
    args.itemSummary = std::move(itemSummary);
    PaymentPageServices services = services_.paymentServices ? services_.paymentServices() : PaymentPageServices::fromLocator();
    co_return co_await PaymentPage::navigate(this, std::move(request), std::move(args), holders_.selectedCustomer,
                                             std::move(services));
}

void CartPage::onOrderState() {
    const CreateOrderState& s = holders_.createOrder->state();
    QString message;
    if (std::holds_alternative<SalesOrderCreated>(s)) {
        message = QStringLiteral("Sales Order created successfully");
    } else if (std::holds_alternative<SalesQuotationCreated>(s)) {
        message = QStringLiteral("Sales Quotation created successfully");
    } else {
        return;
    }
    zt_core::SnackBarOptions success;
    success.alertType = zt_core::AlertType::success;
    zt_core::showSnackBar(this, message, success);
    if (holders_.cart) holders_.cart->add(ClearCartEvent{});
    if (zt_core::Navigator* nav = zt_core::Navigator::of(this); nav && nav->canPop()) zt_core::AppNavigator::pop(this);
}

}  // namespace rodi::cart

#include "moc_cart_page.cpp"
