/*
 * Runs a sale driven by a barcode scanner: scanned, typed and camera-read codes, search picks and
 * custom items reach the cart through AddProductHandler, and the screen is redrawn from the cart
 * and its pricing. The state lives in the holders of BillingPageState, for which this page is the
 * host that shows messages, opens dialogs and closes. The holders' stateChanged signals drive the
 * rest: a cart change starts a pricing, and a pricing rebuilds the table and the footer. The cart
 * is filled after the first show, once the day and shift check has passed. Payment and saving go
 * through BillingCheckoutScreen. Since signals and waiting coroutines can arrive while the page is
 * leaving, closing_ marks that time and handlers test it before acting.
 */
#include "rodi/app/ui/billing/scan_mode/scan_mode_billing_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/billing/after_repaint_call.h"
#include "rodi/app/ui/billing/add_product_handler.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/app/ui/billing/scan_mode/scan_mode_widgets.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/billing/widgets/billing_header_widgets.h"
#include "rodi/app/ui/billing/widgets/billing_search_tiles.h"
#include "rodi/app/ui/billing/widgets/channel_dropdown_widget.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/app/ui/cart/widgets/customer_search_field.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/custom_item/add_custom_item_page.h"
#include "rodi/app/config/page_openers.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "rodi/app/utils/hold_order_helper.h"
#include "rodi/app/utils/sale_context.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/billing/models/billing_search_result.h"
#include "rodi/domain/billing/page/billing_cart_reactions.h"
#include "rodi/domain/billing/page/billing_catalogue_loader.h"
#include "rodi/domain/billing/page/billing_checkout.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/billing/page/billing_sale_ports.h"
#include "rodi/domain/billing/page/billing_start_checks.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/customer_display/customer_display_cart.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/billing/page/option_menu_helper.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/models/order/status_screen_model.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/widgets/debouncer.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/payment/price_detail_widget.h"
#include "zt_widgets/textfields/search_field.h"

namespace rodi {

namespace {

constexpr const char* kScanPageTag = "ScanModeBillingPage";
// The pause in typing, in milliseconds, handed to the search field's debouncer. Letters typed 100
// ms apart lead to one search, started 350 ms after the last of them.
constexpr int kScanSearchDebounceMs = 350;

// An empty session code becomes INR, so the table, the footer and the search rows are all
// formatted with the same currency.
QString scanPageCurrency() {
    const QString code = zt_auth::SessionManager::instance().currencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

// The menu's answer as the chips read it: an empty list of either kind is
// "nothing applied" of the option that was tapped.
ScanModeOptionAnswer scanOptionAnswerOf(const CartOptionAnswer& answer) {
    if (const auto* one = std::get_if<zt_core::DiscountPtr>(&answer)) return *one;
    if (const auto* loyalty = std::get_if<zt_payment::LoyaltyPaymentMeta>(&answer)) return *loyalty;
    // An empty vector is turned into its own type here, because its meaning depends on the chip
    // that was tapped: no charges becomes ScanModeEmptyList, while a list of two charges is passed
    // on whole.
    if (const auto* charges = std::get_if<std::vector<zt_core::ApplyCharge>>(&answer)) {
        if (charges->empty()) return ScanModeEmptyList{};
        return *charges;
    }
    if (const auto* discounts = std::get_if<std::vector<zt_core::DiscountPtr>>(&answer)) {
        if (discounts->empty()) return ScanModeEmptyList{};
        return *discounts;
    }
    // An answer of another kind becomes monostate and so stays distinct from an empty list.
    return std::monostate{};
}

// A free coroutine: the field's callback may go with the page mid-search.
QCoro::Task<QVariantList> scanSearchSuggestions(QPointer<ScanModeBillingPage> page, QString text) {
    QVariantList out;
    // The page is tested before the search and again after it. With the page gone the field
    // receives an empty list.
    if (!page) co_return out;
    const std::vector<zt_core::Product> found = co_await page->searchProducts(std::move(text));
    if (!page) co_return out;
    const QString currency = scanPageCurrency();
    for (const zt_core::Product& product : found) {
        // The result sits behind a shared pointer to const, so copies of the variant made by the
        // field share one result.
        out << QVariant::fromValue(BillingSearchRow{
            std::make_shared<const BillingSearchResult>(BillingSearchResult::product(product, currency))});
    }
    co_return out;
}

QPushButton* scanChip(const QString& name, const QString& text, const QString& colour, QWidget* parent) {
    auto* chip = new QPushButton(text, parent);
    chip->setObjectName(name);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid #D0D5DD;border-radius:8px;"
                                       "padding:6px 14px;font-weight:600;color:%1;}")
                            .arg(colour));
    return chip;
}

}  // namespace

// Returns a reference to one static object, so assigning to it changes what later pushes of all
// these pages do. Either function may be left empty, as the push tests it before calling.
ScanModeBillingPage::CustomerDisplayPushes& ScanModeBillingPage::customerDisplay() {
    static CustomerDisplayPushes pushes{
        [](const cart::CartState& state) { pushCartFromState(state); },
        [](const cart::CartState& state, const cart::CalculateCartState& priced) {
            pushCartFromCalculated(state, priced);
        }};
    return pushes;
}

// Empty by default. When it is set, the constructor calls it instead of building sale ports,
// salePorts_ stays null, and the destructor then has nothing to withdraw.
std::function<void(QWidget*, BillingStateHolders&)>& ScanModeBillingPage::salePortsHook() {
    static std::function<void(QWidget*, BillingStateHolders&)> hook;
    return hook;
}

// When set, this takes precedence over the add-customer function of the cart page's services. It
// is read at the time of opening, so a change also applies to pages that are already open.
std::function<QCoro::Task<std::optional<zt_core::CustomerDetail>>(QWidget*, zt_core::AddCustomerParam)>&
ScanModeBillingPage::addCustomerHook() {
    static std::function<QCoro::Task<std::optional<zt_core::CustomerDetail>>(QWidget*, zt_core::AddCustomerParam)> hook;
    return hook;
}

ScanModeBillingPage* ScanModeBillingPage::withBlocProvider(DedoDodiSocketOperationsBloc*,
                                                           std::shared_ptr<const BillingParam> param) {
    return new ScanModeBillingPage(std::move(param));
}

// The constructor hands this clock to the scan controller, so a replacement belongs before the
// page is built.
zt_core::MillisClock& ScanModeBillingPage::scanClock() {
    static zt_core::MillisClock clock = zt_core::steadyClock();
    return clock;
}

// Builds the state first, because the handler, the scan flow and the checkout all work on its
// holders. The widgets follow, then the connections that use them, and last the loading whose
// results come in through those connections. The cart itself is not filled here; that waits for
// start().
ScanModeBillingPage::ScanModeBillingPage(std::shared_ptr<const BillingParam> param, BillingCatalogueSources sources,
                                         QWidget* parent)
    : QWidget(parent), param_(std::move(param)) {
    setObjectName(QStringLiteral("scanModeBillingPage"));
    setAutoFillBackground(true);
    state_ = std::make_unique<BillingPageState>(param_, *this, std::move(sources));
    BillingStateHolders& h = state_->holders();
    handler_ = std::make_unique<AddProductHandler>(this, &h.cart(), &h.productInteraction(), &h.calculateCart());
    QPointer<ScanModeBillingPage> guard(this);
    // The scan flow gets a function instead of a fixed pricing context, so a lookup uses the
    // context in force at that time, for example after another channel was chosen. It answers
    // nullopt once the page is gone.
    scanFlow_ = std::make_unique<ScanModeScanFlow>(
        h.barcodeProduct(),
        [guard]() -> std::optional<zt_core::PricingSessionContext> {
            if (!guard) return std::nullopt;
            return guard->state_->catalogue().getPricingContext();
        },
        tr("No Product Found"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(10);
    // The app bar: the drawer without a param, else a back arrow; the
    // title; outside the mobile layout the order pill, the store, the
    // connection and the clock.
    auto* bar = new QHBoxLayout;
    auto* lead = new QPushButton(param_ ? QStringLiteral("\u2190") : QStringLiteral("\u2630"), this);
    lead->setObjectName(param_ ? QStringLiteral("scanModeBack") : QStringLiteral("scanModeDrawer"));
    lead->setFlat(true);
    lead->setFixedSize(40, 40);
    connect(lead, &QPushButton::clicked, this, [this] {
        if (closing_) return;
        if (param_) {
            closePage();
            return;
        }
        PageDrawerOptions drawer;
        drawer.selectedTitle = tr("New Sale");
        openPageDrawer(this, std::move(drawer));
    });
    bar->addWidget(lead);
    auto* title = new QLabel(param_ && !param_->title().isEmpty() ? param_->title() : tr("New Sale"), this);
    title->setObjectName(QStringLiteral("scanModeTitle"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    bar->addWidget(title);
    bar->addStretch(1);
    // Decided once while building, so a later change of window size neither adds nor removes these
    // widgets.
    if (!zt_core::ContextExt::isMobile(this)) {
        auto* pill = new QLabel(QStringLiteral("ORDER"), this);
        pill->setObjectName(QStringLiteral("scanModeOrderPill"));
        pill->setStyleSheet(QStringLiteral("background:#EEF4FF;color:#1570EF;border-radius:10px;padding:4px 10px;"
                                           "font-weight:700;"));
        bar->addWidget(pill);
        const auto& meta = zt_auth::SessionManager::instance().cachedMeta();
        auto* store = new QLabel(meta ? meta->store.storeName : QString(), this);
        // The store name is data, so it is shown as plain text; otherwise QLabel could take a name
        // containing tags for rich text.
        store->setTextFormat(Qt::PlainText);
        store->setObjectName(QStringLiteral("scanModeStoreName"));
        store->setStyleSheet(QStringLiteral("font-weight:600;"));
        bar->addWidget(store);
        bar->addWidget(new NoInternetIndicator(nullptr, this));
        bar->addWidget(new RealTimeClock({}, this));
    }
    root->addLayout(bar);

    // The top bar: product search with camera scan, "Custom Item", the pill.
    auto* top = new QHBoxLayout;
    searchDebouncer_ = std::make_unique<zt_core::Debouncer>(kScanSearchDebounceMs);
    zt_widgets::SearchFieldOptions search;
    search.hint = tr("Find an item by name, SKU, or brand");
    search.showScan = true;
    search.showClear = true;
    search.onScan = [guard] {
        if (guard) zt_logging::runGuarded(guard->handleOnScanTap(), kScanPageTag);
    };
    search.onSubmitted = [guard](const QString& text) {
        // A code typed by hand and Enter goes the way of a scan, but may be
        // a part of a code read off a label, as the search finds it.
        if (!guard || text.trimmed().isEmpty()) return;
        guard->searchField()->clear();
        zt_logging::runGuarded(
            guard->handleScannedBarcode(text, zt_database::BarcodeMatch::exactThenContaining), kScanPageTag);
    };
    zt_widgets::TypeAheadParam typeAhead;
    typeAhead.minQueryLength = 1;
    typeAhead.debouncer = searchDebouncer_.get();
    typeAhead.suggestionsCallback = [guard](QString text) { return scanSearchSuggestions(guard, std::move(text)); };
    typeAhead.itemBuilder = [](const QVariant& value) -> QWidget* {
        const auto row = value.value<BillingSearchRow>();
        // The builder has to return a widget, so a value without a result gives an empty label.
        if (!row.result) return new QLabel;
        return new BillingSearchResultTile(*row.result);
    };
    typeAhead.onSelected = [guard](const QVariant& value) {
        const auto row = value.value<BillingSearchRow>();
        if (guard && row.result) guard->handleSearchResultSelection(*row.result);
    };
    search.typeAhead = std::move(typeAhead);
    searchBar_ = new zt_widgets::SearchField(std::move(search), this);
    searchBar_->setObjectName(QStringLiteral("scanModeSearchBar"));
    searchBar_->lineEdit()->setObjectName(QStringLiteral("scanModeSearch"));
    top->addWidget(searchBar_, 1);
    // The setting is read while building; switching it shows its effect on the next page that is
    // opened.
    if (zt_core::SettingHelper::isEnableChannelManagementEnabled()) {
        auto* channel = new ChannelDropdownWidget(*state_, this);
        channel->setObjectName(QStringLiteral("scanModeChannel"));
        top->addWidget(channel);
    }
    auto* custom = new QPushButton(QStringLiteral("+ ") + tr("Custom Item"), this);
    custom->setObjectName(QStringLiteral("scanModeCustomItem"));
    custom->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #1570EF;border-radius:8px;padding:8px 14px;"
                                         "color:#1570EF;font-weight:700;background:white;}"));
    connect(custom, &QPushButton::clicked, this, [this] {
        if (!closing_) zt_logging::runGuarded(handleCustomItemTap(), kScanPageTag);
    });
    top->addWidget(custom);
    pill_ = new ScannerStatusPill(zt_core::qtTimerFactory(), this);
    top->addWidget(pill_);
    root->addLayout(top);

    // The quick chips: the customer, discount, loyalty, charges, the cart filter.
    chips_ = new QHBoxLayout;
    chips_->setSpacing(8);
    auto* discount = scanChip(QStringLiteral("scanModeDiscountChip"), tr("Discount"), QStringLiteral("#0E9384"), this);
    auto* loyalty = scanChip(QStringLiteral("scanModeLoyaltyChip"), tr("Loyalty"), QStringLiteral("#444CE7"), this);
    auto* charges = scanChip(QStringLiteral("scanModeChargesChip"), QStringLiteral("+ ") + tr("Charges"),
                             QStringLiteral("#93370D"), this);
    // These three connections do not test closing_, because runChip does so for each chip.
    connect(discount, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(handleDiscountTap(), kScanPageTag); });
    connect(loyalty, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(handleLoyaltyTap(), kScanPageTag); });
    connect(charges, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(handleChargesTap(), kScanPageTag); });
    chips_->addWidget(discount);
    chips_->addWidget(loyalty);
    chips_->addWidget(charges);
    chips_->addStretch(1);
    cartSearch_ = new ScanModeCartSearch([guard](const QString& text) {
        if (guard) guard->setCartFilter(text);
    }, this);
    chips_->addWidget(cartSearch_);
    root->addLayout(chips_);
    // Needs chips_ to exist, since the field is inserted into that row as its first widget.
    rebuildCustomerField();

    table_ = new ScanModeCartTable(this);
    root->addWidget(table_, 1);
    footer_ = new ScanModeFooter(this);
    root->addWidget(footer_);

    // The billing page's reactions this page shares: pricing for the
    // channel with the coupon checks, the customer's price list choosing the
    // channel, a channel that re-prices the cart, a held order chosen
    // elsewhere, the held-order count.
    connect(&h.cart(), &zt_core::StateNotifier::stateChanged, this, [this] { onCartChanged(); });
    // A finished pricing redraws the page and also schedules the customer display, this time with
    // the calculated figures.
    connect(&h.calculateCart(), &zt_core::StateNotifier::stateChanged, this, [this] {
        onPricedChanged();
        scheduleDisplayPush(true);
    });
    // Just the removal is passed on to the cart here: code that sets a customer sends the cart its
    // own AddCustomerEvent. The reactions run next, as the customer's price list may choose
    // another channel, and the field is rebuilt to show the new selection.
    connect(&h.selectedCustomer(), &zt_core::StateNotifier::stateChanged, this, [this] {
        if (closing_) return;
        if (!state_->holders().selectedCustomer().state()) state_->holders().cart().add(cart::RemoveCustomerEvent{});
        state_->cartReactions().onCustomerChanged();
        rebuildCustomerField();
    });
    // A loaded channel re-prices the cart and checks its lines against the
    // channel's price list (no grid to reload here).
    connect(&h.channels(), &zt_core::StateNotifier::stateChanged, this, [this] {
        if (closing_) return;
        BillingStateHolders& holders = state_->holders();
        const auto* loaded = std::get_if<BillingChannelLoaded>(&holders.channels().state());
        const auto* cart = holders.cart().itemState();
        // Without lines there is nothing to price or validate, so the channel load started by the
        // constructor usually passes through here without effect on a new sale.
        if (!loaded || !cart || cart->cartItems().empty()) return;
        onCartChanged();
        // Validation needs a chosen channel; with none selected the cart has only been priced
        // again.
        if (loaded->selectedChannel) holders.cart().add(cart::ValidateCartAgainstChannelEvent{{}, *loaded->selectedChannel});
    });
    connect(&h.holdOrders(), &zt_core::StateNotifier::stateChanged, this, [this] {
        const HoldOrderState& held = state_->holders().holdOrders().state();
        // Two kinds of state matter here: one that carries a count updates the shown number, and
        // one that carries a held order loads that order into this page's cart. Others are
        // ignored.
        if (const std::optional<int> count = holdOrderCounterOf(held)) {
            state_->setHoldOrderCount(*count);
        } else if (const auto* bill = std::get_if<CreateHoldOrderBill>(&held)) {
            restoreHoldOrderToHolders(state_->holders(), bill->holdOrder);
        }
    });
    connect(&h.getCustomer(), &zt_core::StateNotifier::stateChanged, this, [this] { onCustomerLoaded(); });
    // The product interaction holder only describes what should happen next. The handler turns
    // that state into dialogs and cart changes, also for a tap on a cart row.
    connect(&h.productInteraction(), &zt_core::StateNotifier::stateChanged, this, [this] {
        zt_logging::runGuarded(handler_->handleProductInteraction(state_->holders().productInteraction().state()),
                               kScanPageTag);
    });

    // The checkout listens to the order saver: progress, failures with
    // "Retry", the success page and the receipt printed at once.
    checkout_ = std::make_unique<BillingCheckoutScreen>(this, *state_, param_);
    checkout_->checkout().handOver().setWritesAdjustmentDetails(true);
    checkout_->checkout().setReleasesHeldOrderOnlyOnSale(true);
    connect(&h.createOrder(), &zt_core::StateNotifier::stateChanged, this, [this] { onOrderSaverChanged(); });
    if (const auto& attach = salePortsHook()) {
        attach(this, h);
    } else {
        // The hold, the discount guards and the proforma guard find this
        // page's sale the way they find the billing page's.
        salePorts_ = std::make_unique<BillingSalePorts>(SalePortHolders::of(*state_));
        // These are plain pointers into salePorts_, registered under this page. The destructor
        // withdraws them before it frees the ports.
        attachSalePorts(this, {&salePorts_->cart(), &salePorts_->pricedView(), &salePorts_->selectedCustomer(),
                               &salePorts_->orderCreation()});
    }

    scanner_ = new zt_core::BarcodeScanController(scanClock(), this);
    scanner_->setPage(this);
    // The pill reflects the controller's finding that a scanner is at work; the count beside it is
    // kept by the page itself in the listener below.
    connect(scanner_, &zt_core::BarcodeScanController::scannerDetectedChanged, this,
            [this](bool on) { pill_->setDetected(on); });
    scanner_->listen([this](const QString& code) {
        if (closing_) return;
        zt_core::DevLog::write(QStringLiteral("Barcode scanned (scan mode): ") + code);
        // Counted before the lookup, so a code with no product still counts as a scan. A code
        // typed into the search field takes another road and is not counted.
        ++scanCount_;
        pill_->setScanCount(scanCount_);
        zt_logging::runGuarded(handleScannedBarcode(code), kScanPageTag);
    });
    // The scope reports just the id of a shortcut; dispatchShortcut maps it to the method behind
    // the matching button.
    shortcuts_ = new zt_core::AppShortcutsScope(&rodiShortcutManager(),
                                                [this](const QString& id) { dispatchShortcut(id); }, this);

    // The discount and charge catalogues, the channels and the held-order count.
    state_->prefill().loadCatalogues();
    // Started after the signals are connected, since the channels and the held-order count come
    // back as state changes.
    state_->catalogue().fetchChannels();
    h.holdOrders().add(GetHoldOrderCount{});
    // Registered under this page and asked later, so the answer reflects the cart at that moment.
    // The weak pointer turns a question after the page's end into "no lines", and the destructor
    // releases the entry.
    CustomerDisplayService::instance().setCartHasLines(this, [guard] {
        if (!guard) return false;
        const auto* cart = guard->state_->holders().cart().itemState();
        return cart && !cart->cartItems().empty();
    });
    // No signal has drawn anything yet, so this gives the empty table and the footer their first
    // contents and their callbacks.
    onPricedChanged();
}

// Qt sends a show event each time the page becomes visible again, for example after a page that
// covered it is closed. started_ limits the start to the first one; a second start would put the
// opening cart over the running sale.
void ScanModeBillingPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // After the first frame, so the start's dialogs open over the pushed page.
    QTimer::singleShot(0, this, [this] {
        if (!closing_) zt_logging::runGuarded(start(), kScanPageTag);
    });
}

ScanModeBillingPage::~ScanModeBillingPage() {
    // Set first, so that signals fired while the members are taken down find the page closing and
    // are ignored by the handlers that test it.
    closing_ = true;
    // As billing's: no welcome over a newer selling page's lines.
    CustomerDisplayService& display = CustomerDisplayService::instance();
    // The welcome screen appears when the release reports success, or otherwise when no selling
    // cart has lines. If the release answers false and another page's cart has lines, the display
    // is left as it is.
    if (display.releaseCartHasLines(this) || !display.sellingCartHasLines()) display.enterWelcome();
    // The checkout listens to the holders: it goes before them.
    checkout_.reset();
    // Null when salePortsHook supplied the ports. Otherwise the registration has to go before the
    // ports, because it holds pointers to them.
    if (salePorts_) {
        attachSalePorts(this, {});
        salePorts_.reset();
    }
}

BillingStateHolders& ScanModeBillingPage::holders() { return state_->holders(); }

QLineEdit* ScanModeBillingPage::searchField() const { return searchBar_->lineEdit(); }

// Fills the cart from the page's param once the day and shift are open. If they are not opened,
// the method ends before the cart is initialised or the search field focused.
QCoro::Task<void> ScanModeBillingPage::start() {
    QPointer<ScanModeBillingPage> self(this);
    // The counter check runs beside the day and shift check.
    zt_logging::runGuarded(state_->startChecks().ensureCounterSelection(), kScanPageTag);
    const bool opened = co_await ensureDayAndShiftOpened();
    if (!self || !opened || closing_) co_return;
    // The param's type decides the opening cart: a held order is restored whole, an initial cart
    // brings its lines and customer, and another type or no param gives an empty cart. A
    // dynamic_cast of a null pointer gives null, so the missing param needs no test of its own.
    if (const auto* held = dynamic_cast<const HoldOrderBillingParam*>(param_.get())) {
        restoreHoldOrderToHolders(state_->holders(), held->holdOrder);
    } else {
        cart::InitializeCart init;
        if (const auto* initial = dynamic_cast<const InitialCartBillingParam*>(param_.get())) {
            // Each line is copied into a new item, because the param is shared and const while the
            // cart changes its lines.
            for (const auto& line : initial->items) init.items.push_back(std::make_shared<zt_core::CartItem>(line));
            init.customer = initial->customer;
        }
        state_->holders().cart().add(std::move(init));
    }
    onCartChanged();
    focusSearch();
}

// ---- host ----

bool ScanModeBillingPage::isLargeWindow() const { return zt_core::ContextExt::isLarge(this); }

// A kind other than success or warning is shown as an error.
void ScanModeBillingPage::showSnackBar(const QString& message, SnackKind kind) {
    zt_core::SnackBarOptions options;
    options.alertType = kind == SnackKind::success   ? zt_core::AlertType::success
                        : kind == SnackKind::warning ? zt_core::AlertType::warning
                                                     : zt_core::AlertType::error;
    zt_core::showSnackBar(this, message, options);
}

void ScanModeBillingPage::showProgress(const QString& text) { zt_core::ProgressHelper::showProgress(this, text); }

void ScanModeBillingPage::hideProgress() { zt_core::ProgressHelper::hideProgress(this); }

// Sets closing_ before the route is popped, so a second tap or a call made during the pop returns
// at once.
void ScanModeBillingPage::closePage() {
    if (closing_) return;
    closing_ = true;
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    if (!navigator) return;
    // Pops the route of this page by name of the widget, not whichever is on top, so a dialog
    // lying over the page is not closed in its place.
    if (zt_core::Route* route = navigator->routeOf(this)) navigator->popRoute(route);
}

QCoro::Task<bool> ScanModeBillingPage::ensureCounterSelectedAndResync() {
    return CounterManagementFlow::ensureCounterSelectedAndResync(this);
}

QCoro::Task<bool> ScanModeBillingPage::ensureDayAndShiftOpened() {
    return DayShiftSessionGuard::ensureDayAndShiftOpened(this);
}

void ScanModeBillingPage::clearSearchText() { searchField()->clear(); }

void ScanModeBillingPage::focusSearch() { searchField()->setFocus(Qt::ShortcutFocusReason); }

// The label selects the option, so it has to be the text the menu itself uses. The page state is
// passed weakly because the option's dialogs can outlast the page.
QCoro::Task<CartOptionAnswer> ScanModeBillingPage::runCartOption(QString label) {
    QPointer<BillingPageState> page(state_.get());
    return BillingOptionMenu::handleCartMoreOptionTap(this, page, std::move(label), false);
}

QCoro::Task<bool> ScanModeBillingPage::holdSale() { return HoldOrderHelper::handleHoldOrder(this, std::nullopt, false); }

QCoro::Task<bool> ScanModeBillingPage::confirmClearCart() { return showConfirmClearCart(this); }

void ScanModeBillingPage::openAddCustomer() { zt_logging::runGuarded(openAddCustomerPage(std::nullopt), kScanPageTag); }

// ---- the cart, the table and the footer ----

std::vector<std::shared_ptr<zt_core::CartItem>> ScanModeBillingPage::shownLines() const {
    // Gives the lines that pass the filter, as the same shared items the cart holds. A table row
    // is an index into this list, not into the cart: with lines A, B and C and a filter that
    // matches only C, row 0 is C.
    const auto* state = state_->holders().cart().itemState();
    if (!state) return {};
    const auto lines = state->cartItems();
    std::vector<std::shared_ptr<zt_core::CartItem>> out;
    for (std::size_t i : scanModeShownLineIndexes(lines, cartFilter_)) out.push_back(lines[i]);
    return out;
}

// Translates a table row into a cart index by finding the shown item among the cart's lines. With
// A, B, C in the cart and only C shown, row 0 gives 2. A row out of range, or a cart without item
// state, gives -1, which callers have to test before indexing.
int ScanModeBillingPage::cartIndexOf(int row) const {
    const auto shown = shownLines();
    if (row < 0 || row >= static_cast<int>(shown.size())) return -1;
    const auto* state = state_->holders().cart().itemState();
    if (!state) return -1;
    const auto lines = state->cartItems();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Compares pointers, not products, so two lines of the same product are told apart.
        if (lines[i] == shown[static_cast<std::size_t>(row)]) return static_cast<int>(i);
    }
    return -1;
}

// The filter changes only what the table shows. Nothing is priced again, and the footer goes on
// counting the whole cart.
void ScanModeBillingPage::setCartFilter(const QString& filter) {
    cartFilter_ = filter;
    onPricedChanged();
}

// Schedules the plain cart for the customer display, starts the pricing and redraws with the
// figures at hand. When the pricing is done, its own signal redraws the page and schedules the
// priced version.
void ScanModeBillingPage::onCartChanged() {
    if (closing_) return;
    scheduleDisplayPush(false);
    // Priced for the channel, coupons the pricing left out released.
    state_->cartReactions().onCartChanged();
    onPricedChanged();
}

// One delayed call is created on first use and then reused. It reads the flag and the states when
// it runs, not when it is scheduled: if a cart change and its pricing both come before the
// repaint, the flag is true by then and the calculated cart is sent.
void ScanModeBillingPage::scheduleDisplayPush(bool priced) {
    if (closing_) return;
    if (!displayPush_) {
        displayPush_ = new AfterRepaintCall(
            [this] {
                if (closing_) return;
                const cart::CartState& cart = state_->holders().cart().state();
                if (displayFromPriced_) {
                    if (const auto& push = customerDisplay().calculated) push(cart, state_->holders().calculateCart().state());
                } else if (const auto& push = customerDisplay().cart) {
                    push(cart);
                }
            },
            this);
    }
    displayFromPriced_ = priced;
    displayPush_->schedule();
}

// Rebuilds the complete inputs of the table and the footer from the current state, so it can be
// called after a change of cart, pricing or filter without knowing what changed.
void ScanModeBillingPage::onPricedChanged() {
    if (closing_) return;
    const QString currency = scanPageCurrency();
    BillingStateHolders& h = state_->holders();
    const auto& priced = h.calculateCart().state();
    QPointer<ScanModeBillingPage> self(this);
    // Binds a row method to the weak page pointer. The callback carries only the row number, which
    // the method resolves against the cart at the time of the tap.
    const auto call = [self](void (ScanModeBillingPage::*op)(int)) {
        return [self, op](int row) { if (self) (self.data()->*op)(row); };
    };
    ScanModeCartTable::Inputs in;
    in.lines = shownLines();
    in.lineDisplays = buildScanModeLineDisplays(in.lines, priced.lineAmountDetails, currency);
    in.currency = currency;
    in.onDecrement = call(&ScanModeBillingPage::onDecrement);
    in.onDelete = call(&ScanModeBillingPage::onDelete);
    in.onRowTap = call(&ScanModeBillingPage::onRowTap);
    // Incrementing and price editing wait for checks or dialogs and are coroutines, so they run as
    // guarded tasks instead of through the plain binding above.
    in.onIncrement = [self](int row) { if (self) zt_logging::runGuarded(self->onIncrement(row), kScanPageTag); };
    in.onPriceEdit = [self](int row) { if (self) zt_logging::runGuarded(self->onPriceEdit(row), kScanPageTag); };
    in.onEmptyTap = [self] { if (self) self->focusSearch(); };
    table_->setInputs(std::move(in));

    const auto* state = h.cart().itemState();
    ScanModeFooter::Inputs fin;
    // The figures use the cart's full list of lines, not the filtered one, so a filter cannot
    // change the count or the total. Without item state an empty list is used.
    fin.figures = ScanModeFooterFigures::from(priced.amountDetail, state ? state->cartItems() : std::vector<cart::CartItemPtr>{});
    fin.currency = currency;
    fin.showProforma = zt_core::SettingHelper::isEnableProformaInvoice();
    // This is just the text given to the footer. The key itself is bound by the shortcut manager,
    // so a changed binding has to be repeated here.
    fin.openPaymentShortcut = QStringLiteral("Shift+P");
    const auto run = [self](QCoro::Task<void> (ScanModeBillingPage::*op)()) {
        return [self, op] { if (self) zt_logging::runGuarded((self.data()->*op)(), kScanPageTag); };
    };
    fin.onSettle = run(&ScanModeBillingPage::handleSettleTap);
    fin.onHold = run(&ScanModeBillingPage::handleHoldTap);
    fin.onMore = run(&ScanModeBillingPage::handleMoreTap);
    fin.onProforma = run(&ScanModeBillingPage::handleProformaTap);
    fin.onClear = [self] { if (self) self->handleClearTap(); };
    fin.onExpand = [self] { if (self) self->handleExpandTap(); };
    footer_->setInputs(std::move(fin));
}

// ---- scanning and search ----

QCoro::Task<void> ScanModeBillingPage::handleScannedBarcode(QString code, zt_database::BarcodeMatch match) {
    // The common road for scanner, camera and typed codes, which differ in the match they ask for.
    // The lookup's outcome is dropped if the page has gone or started closing in the meantime.
    QPointer<ScanModeBillingPage> self(this);
    auto outcome = co_await scanFlow_->scan(std::move(code), match);
    if (!self || closing_) co_return;
    co_await applyScanOutcome(std::move(outcome));
}

QCoro::Task<void> ScanModeBillingPage::applyScanOutcome(ScanOutcome outcome) {
    // Handles one outcome of the lookup, from a message to a finished cart line. The pointers
    // taken from outcome stay valid across the waits below, because the parameter lives in the
    // coroutine's frame.
    QPointer<ScanModeBillingPage> self(this);
    if (const auto* message = std::get_if<ScanShowMessage>(&outcome)) {
        zt_core::showSnackBar(this, message->message);
    } else if (const auto* tap = std::get_if<ScanTapProduct>(&outcome)) {
        handler_->handleProductTap(AddProductRequest{tap->product}, std::nullopt);
    } else if (const auto* choose = std::get_if<ScanChooseProduct>(&outcome)) {
        // Several products fit the code, so the cashier picks one. Closing the dialog without a
        // choice adds nothing.
        const auto chosen = co_await ProductSelectionDialog::openDialog(this, choose->products);
        if (!self || !chosen) co_return;
        handler_->handleProductTap(AddProductRequest{*chosen}, std::nullopt);
    } else if (const auto* variants = std::get_if<ScanOpenVariantPage>(&outcome)) {
        std::optional<std::vector<zt_core::BatchVariant>> preloaded = variants->batchVariants;
        auto opening = handler_->navigateBatchVariantPage(AddProductRequest{variants->product}, std::move(preloaded));
        co_await std::move(opening);
    } else if (const auto* add = std::get_if<ScanAddResolved>(&outcome)) {
        AddToCartOptions options;
        options.batchVariant = add->batchVariant;
        options.updatePrice = add->price;
        // A quantity that is already known goes straight into the cart. Otherwise the code's
        // payload still has to be worked out into quantity, price and units before the line can be
        // added.
        if (!add->resolveQuantity) {
            handler_->addProductToCart(add->product, add->quantity, options);
            co_return;
        }
        std::shared_ptr<GetMeasurementUnit> units;
        // The unit lookup is optional: if none is registered, the resolver is built with a null
        // pointer.
        if (zt_core::CoreDependencyInjection::isRegistered<GetMeasurementUnit>()) {
            units = zt_core::CoreDependencyInjection::inject<GetMeasurementUnit>();
        }
        const BarcodeQuantityResolver resolver(units);
        auto resolving = resolver.resolve(add->payload, add->product, add->price);
        const auto resolved = co_await std::move(resolving);
        if (!self) co_return;
        // The resolver was given the outcome's price and its answer replaces it, so price, units
        // and quantity of the new line come from the same calculation.
        options.updatePrice = resolved.price;
        options.measurementUnit = resolved.measurementUnit;
        options.baseUnit = resolved.baseUnit;
        handler_->addProductToCart(add->product, resolved.quantity, options);
    }
}

QCoro::Task<std::vector<zt_core::Product>> ScanModeBillingPage::searchProducts(QString text) {
    // Blank text and a closing page give an empty result without a lookup.
    if (text.trimmed().isEmpty() || closing_) co_return std::vector<zt_core::Product>{};
    auto searching = state_->holders().products().search(std::move(text), zt_data_source::ProductDaoSource::billing,
                                                         state_->catalogue().getPricingContext());
    co_return co_await std::move(searching);
}

// Clears and focuses the field before the product is handled, so the next name or code can be
// entered right away. Rows that are not products add nothing.
void ScanModeBillingPage::handleSearchResultSelection(const BillingSearchResult& result) {
    if (closing_) return;
    clearSearchText();
    focusSearch();
    if (result.type() != BillingSearchResultType::product) return;
    if (const zt_core::Product* product = result.productEntry()) {
        handler_->handleProductTap(AddProductRequest{*product}, std::nullopt);
    }
}

QCoro::Task<void> ScanModeBillingPage::handleOnScanTap() {
    QPointer<ScanModeBillingPage> self(this);
    // No code means the camera was left without a result. A code that was read joins the same
    // lookup as a scanned one.
    const std::optional<QString> code = co_await scanWithCamera(this);
    // A camera scan counts no keyboard scan and writes no log line.
    if (!code || !self || self->closing_) co_return;
    co_await self->handleScannedBarcode(*code);
}

QCoro::Task<void> ScanModeBillingPage::handleCustomItemTap() {
    QPointer<ScanModeBillingPage> self(this);
    // The form gets this page's cart, but the finished item is added here, through the same
    // product handling as a search pick.
    auto opening = AddCustomItemPage::navigate(this, &state_->holders().cart());
    const auto added = co_await std::move(opening);
    if (!added || !self || self->closing_) co_return;
    self->handler_->handleProductTap(AddProductRequest{added->first}, std::nullopt);
}

// ---- row actions ----

QCoro::Task<void> ScanModeBillingPage::onIncrement(int row) {
    // Asks the inventory limit for the quantity the line would have, then adds one. A line of 2 is
    // checked for 3, and if that is refused the cart stays as it was.
    QPointer<ScanModeBillingPage> self(this);
    const int index = cartIndexOf(row);
    if (index < 0) co_return;
    // The item state is used without a test because an index of 0 or more from cartIndexOf proves
    // that it exists.
    const auto line = state_->holders().cart().itemState()->cartItems()[static_cast<std::size_t>(index)];
    // The check receives the whole cart as copies, together with the index of the line, and keeps
    // them while it waits.
    std::vector<zt_core::CartItem> lines;
    for (const auto& each : state_->holders().cart().itemState()->cartItems()) lines.push_back(*each);
    const bool allowed = co_await BillingInventoryLimitHelper::ensureCartItemQty(
        this, BillingMode::sale, std::move(lines), static_cast<std::size_t>(index), line->qty + 1);
    if (!self || !allowed || closing_) co_return;
    state_->holders().cart().add(cart::IncreaseQtyEvent(line, 1, line->unit, index));
}

void ScanModeBillingPage::onDecrement(int row) {
    const int index = cartIndexOf(row);
    if (index < 0) return;
    const auto line = state_->holders().cart().itemState()->cartItems()[static_cast<std::size_t>(index)];
    // The line stays at its last unit: removing it is the delete button's.
    if (line->qty - 1 <= 0) return;
    // Reached only when something remains: a quantity of 2 goes to 1, while at 1 the result would
    // be 0 and the method has already returned.
    state_->holders().cart().add(cart::DecreaseQtyEvent(line, 1, index));
}

// Uses the cart index, not the row, because a filter shifts the rows. A row that no longer matches
// a line is ignored.
void ScanModeBillingPage::onDelete(int row) {
    const int index = cartIndexOf(row);
    if (index >= 0) state_->holders().cart().add(cart::RemoveItemEvent(index));
}

void ScanModeBillingPage::onRowTap(int row) {
    const int index = cartIndexOf(row);
    if (index < 0) return;
    const auto line = state_->holders().cart().itemState()->cartItems()[static_cast<std::size_t>(index)];
    // The tap does not open anything by itself. It changes the product interaction state, whose
    // signal passes it to the product handler.
    zt_logging::runGuarded(state_->holders().productInteraction().handleCartTap(*line), kScanPageTag);
}

// Two steps stand before the new price: the permission for variable pricing and the price dialog.
// Refusing or closing either one leaves the line unchanged.
QCoro::Task<void> ScanModeBillingPage::onPriceEdit(int row) {
    QPointer<ScanModeBillingPage> self(this);
    const int index = cartIndexOf(row);
    if (index < 0) co_return;
    // The line is kept as a shared pointer and the event names that line, not an index, so it does
    // not depend on the line's position after the dialogs.
    const auto line = state_->holders().cart().itemState()->cartItems()[static_cast<std::size_t>(index)];
    PermissionGateOptions options;
    options.enforceWhenMissing = true;
    // Lets the gate find out, during its own waiting, that the page is gone.
    options.mountedCheck = [self] { return !self.isNull(); };
    const bool allowed = co_await PermissionGate::ensure(
        this, tr("Please authenticate with an authorised employee to change the price of this item."),
        QStringLiteral("ALLOW_VARIABLE_PRICING"), options);
    if (!self || !allowed) co_return;
    const auto text = co_await zt_widgets::showSingleFieldDialog(this, QString::number(line->price), tr("Set Product Price"),
                                                                 zt_widgets::FieldKeyboard::decimal);
    if (!self || !text) co_return;
    bool ok = false;
    // Text that is not a number leaves ok false and the price as it was: "12.50" gives 12.5, "abc"
    // and an empty field change nothing.
    const double price = text->trimmed().toDouble(&ok);
    if (ok) state_->holders().cart().add(cart::UpdateCartPrice(line, price));
}

// ---- settle, hold, more, proforma, clear, breakdown ----

QCoro::Task<void> ScanModeBillingPage::handleSettleTap() {
    // An empty cart ends here. The saved order does not come back through this call but through
    // the order holder's signal, which reaches onOrderSaverChanged.
    const auto* state = state_->holders().cart().itemState();
    if (closing_ || !state || state->cartItems().empty()) co_return;
    // The day and shift (the page stays), the mandatory customer, the slot
    // discounts, the payment page and the save: the billing checkout's road.
    co_await checkout_->checkout().handOver().navigateToPayment();
}

// For a saved sale the page only emits its signal, as the checkout shows the success page. A
// created hold is finished here, in one of two ways depending on its flag.
void ScanModeBillingPage::onOrderSaverChanged() {
    if (closing_) return;
    BillingStateHolders& h = state_->holders();
    const CreateOrderState& state = h.createOrder().state();
    if (std::holds_alternative<CreateOrderResult>(state)) {
        emit saleSaved();
    } else if (const auto* held = std::get_if<HoldOrderCreated>(&state)) {
        // The checkout leaves holds to the screen that made them.
        if (held->flag) {
            // With the flag set the cashier gets this message and nothing more: the cart, the
            // count and the current page are left as they are.
            showSnackBar(QStringLiteral("Order %1 has been placed on hold.").arg(held->order.orderID), SnackKind::success);
            return;
        }
        // The total and the order id are copied out first, because held points into the order
        // holder's state while the events below already start changing the sale.
        const zt_core::HoldOrderSuccessParam success{held->order.amountDetail.total(), held->order.orderID};
        h.holdOrders().add(GetHoldOrderCount{});
        h.cart().add(cart::ClearCartEvent{});
        zt_logging::runGuarded(OrderSuccessPage::navigate(this, success), kScanPageTag);
    }
}

QCoro::Task<void> ScanModeBillingPage::handleHoldTap() {
    if (closing_) co_return;
    // The answer is not needed here; a hold that was created arrives as a state in
    // onOrderSaverChanged.
    co_await holdSale();
}

QCoro::Task<void> ScanModeBillingPage::handleMoreTap() {
    if (closing_) co_return;
    // The large layout's sheet carries no proforma entry: the footer has it.
    QPointer<BillingPageState> page(state_.get());
    co_await BillingOptionMenu::openMoreOptionCart(this, page, false, false, false);
}

QCoro::Task<void> ScanModeBillingPage::handleProformaTap() {
    if (closing_) co_return;
    co_await checkout_->checkout().startProformaFlow();
}

void ScanModeBillingPage::handleClearTap() {
    const auto* state = state_->holders().cart().itemState();
    if (closing_ || !state || state->cartItems().empty()) return;
    QPointer<ScanModeBillingPage> self(this);
    // The dialog answers later through this callback, so the page is tested again at that point:
    // it may be gone or closing by then.
    zt_widgets::ConfirmDialog::open(this, tr("Clear Cart"), tr("Are you sure you want to clear the cart?"), [self] {
        if (self && !self->closing_) self->state_->holders().cart().add(cart::ClearCartEvent{});
    });
}

void ScanModeBillingPage::handleExpandTap() {
    if (closing_) return;
    // A breakdown that is still open is closed first, so repeated taps do not pile up sheets.
    if (priceSheet_) zt_core::AppNavigator::pop(priceSheet_);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("scanModePriceBreakdown"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 12, 16, 12);
    // The figures are those of the moment of the tap. A later pricing shows up when the breakdown
    // is opened again.
    column->addWidget(new zt_widgets::PriceDetailWidget(state_->holders().calculateCart().state().amountDetail,
                                                        std::nullopt, {}, sheet));
    zt_core::AppNavigator::openDialog(this, sheet, true, 420);
    priceSheet_ = sheet;
}

// ---- discount, loyalty, charges ----

QCoro::Task<void> ScanModeBillingPage::runChip(ScanModeCartOption tapped, QString label) {
    // The common road of the three chips. The label chooses which option opens, and tapped is kept
    // for reading the answer, since an empty list alone does not tell which option it belongs to.
    QPointer<ScanModeBillingPage> self(this);
    if (closing_) co_return;
    const CartOptionAnswer answer = co_await runCartOption(std::move(label));
    if (!self || self->closing_) co_return;
    self->handleCartOptionResult(tapped, answer);
}

QCoro::Task<void> ScanModeBillingPage::handleDiscountTap() {
    // The label is the menu's own wording and is deliberately not translated here, because
    // runCartOption uses it to select the option.
    return runChip(ScanModeCartOption::discount, QStringLiteral("Apply Discount"));
}

QCoro::Task<void> ScanModeBillingPage::handleLoyaltyTap() {
    return runChip(ScanModeCartOption::loyalty, BillingMenuTexts().loyalty);
}

QCoro::Task<void> ScanModeBillingPage::handleChargesTap() {
    return runChip(ScanModeCartOption::charges, QStringLiteral("Apply Charges"));
}

void ScanModeBillingPage::handleCartOptionResult(ScanModeCartOption tapped, const CartOptionAnswer& answer) {
    // What an answer means is worked out apart from the page; the switch below only carries out
    // the effect as a message or a cart event.
    const ScanModeOptionEffect effect = scanModeOptionEffect(tapped, scanOptionAnswerOf(answer));
    switch (effect.kind) {
        case ScanModeOptionEffect::Kind::none: return;
        case ScanModeOptionEffect::Kind::message: showSnackBar(tr(effect.message.toUtf8().constData())); return;
        case ScanModeOptionEffect::Kind::charges: {
            cart::ApplyChargeEvent event;
            event.charges = effect.charges;
            state_->holders().cart().add(std::move(event));
            return;
        }
        case ScanModeOptionEffect::Kind::discounts: {
            cart::ApplyDiscountEvent2 event;
            // Loyalty has no effect kind of its own: its id and points travel in the same event as
            // the discounts.
            event.discounts = effect.discounts;
            event.loyaltyId = effect.loyaltyId;
            event.loyaltyPoints = effect.loyaltyPoints;
            state_->holders().cart().add(std::move(event));
            return;
        }
    }
}

// ---- the customer ----

void ScanModeBillingPage::rebuildCustomerField() {
    // Replaces the field with a new one for the current customer, as the selection is handed over
    // when the field is created.
    if (closing_) return;
    if (customerField_) {
        chips_->removeWidget(customerField_);
        customerField_->hide();
        // Deleted later, not at once: clearing the customer from the old field changes the
        // selection, whose signal leads here while that field's callback is still running.
        customerField_->deleteLater();
    }
    QPointer<ScanModeBillingPage> self(this);
    cart::CustomerSearchField::Options o;
    o.selectedCustomer = state_->holders().selectedCustomer().state();
    o.compact = true;
    o.fieldPadding = QMargins();
    o.onClear = [self] { if (self) self->clearCustomer(); };
    o.onResultSelected = [self](const zt_core::SearchCustomerResult& r) { if (self) self->pickCustomer(r.customerId); };
    o.onAddCustomer = [self](const zt_core::AddCustomerParam& p) {
        if (self) zt_logging::runGuarded(self->openAddCustomerPage(p), kScanPageTag);
    };
    auto* field = new cart::CustomerSearchField(std::move(o), cart::CustomerSearchServices::fromLocator(), this);
    field->setObjectName(QStringLiteral("scanModeCustomerField"));
    field->setFixedWidth(320);
    // Position 0 keeps the field to the left of the chips each time it is rebuilt.
    chips_->insertWidget(0, field);
    customerField_ = field;
}

void ScanModeBillingPage::pickCustomer(qint64 customerId) {
    if (closing_) return;
    // Remembered before the load starts, so the result is recognised even if it arrives at once. A
    // second pick overwrites the first: after picking 7 and then 9, a late answer for 7 is
    // ignored.
    pendingCustomerId_ = customerId;
    zt_logging::runGuarded(state_->holders().getCustomer().getCustomer(customerId), kScanPageTag);
}

void ScanModeBillingPage::clearCustomer() {
    if (closing_) return;
    // Clearing the selection is enough: its signal removes the customer from the cart and rebuilds
    // the field.
    state_->holders().selectedCustomer().clear();
}

void ScanModeBillingPage::onCustomerLoaded() {
    if (closing_) return;
    const GetCustomerState& read = state_->holders().getCustomer().state();
    if (const auto* failed = std::get_if<GetCustomerError>(&read)) {
        // A failure is shown only while a pick is waiting, because the same holder is also read
        // for the receipt.
        if (pendingCustomerId_) showSnackBar(failed->message);
        pendingCustomerId_.reset();
        return;
    }
    const auto* loaded = std::get_if<GetCustomerResult>(&read);
    // The checkout reads the sale's customer for its receipt too: only the
    // one the cashier picked becomes the sale's.
    if (!loaded || !pendingCustomerId_ || loaded->customer.info.customerID != *pendingCustomerId_) return;
    // Reset before the customer is applied, so a later read of the same customer for another
    // purpose does not apply it again.
    pendingCustomerId_.reset();
    const zt_core::SelectedCustomer customer = zt_core::SelectedCustomer::fromCustomerDetail(loaded->customer);
    // The selection is set first, which runs the price list reaction and rebuilds the field. The
    // cart then needs its own event, because the selection's signal passes on only a removal.
    state_->holders().selectedCustomer().emitState(customer);
    cart::AddCustomerEvent event;
    event.customer = customer;
    state_->holders().cart().add(std::move(event));
}

QCoro::Task<void> ScanModeBillingPage::openAddCustomerPage(std::optional<zt_core::AddCustomerParam> param) {
    QPointer<ScanModeBillingPage> self(this);
    if (closing_) co_return;
    zt_core::AddCustomerParam opening = param.value_or(zt_core::AddCustomerParam{});
    // The credit balance shows when a customer is edited.
    opening.flag = opening.customer.has_value();
    // Copied, not referenced, so the function object stays alive in this coroutine while its task
    // is awaited, even if the hook is replaced meanwhile.
    auto hook = addCustomerHook();
    if (!hook) hook = cart::CartPageServices::fromLocator().addCustomer;
    if (!hook) {
        auto* page = new NotBuiltPage(QStringLiteral("Add Customer"),
                                      QStringLiteral("The add-customer page is not available in this build yet."));
        page->setObjectName(QStringLiteral("addCustomerPage"));
        zt_core::AppNavigator::openAdaptivePush(this, page);
        co_return;
    }
    const std::optional<zt_core::CustomerDetail> saved = co_await hook(this, std::move(opening));
    // No customer means the page was closed without saving, and the sale keeps the one it had.
    if (!saved || !self || self->closing_) co_return;
    const zt_core::SelectedCustomer customer = zt_core::SelectedCustomer::fromCustomerDetail(*saved);
    // A newly saved customer is applied directly, without the pending id that guards a pick from
    // the search, since the answer comes straight from the page opened here.
    self->state_->holders().selectedCustomer().emitState(customer);
    cart::AddCustomerEvent event;
    event.customer = customer;
    self->state_->holders().cart().add(std::move(event));
}

// ---- shortcuts ----

void ScanModeBillingPage::dispatchShortcut(const QString& id) {
    // Maps a shortcut id to the method its button uses, so the tests for an empty cart or a
    // closing page apply to keys as well. The ids have to match those of the shortcut manager.
    if (closing_) return;
    const auto run = [](QCoro::Task<void> task) { zt_logging::runGuarded(std::move(task), kScanPageTag); };
    if (id == u"add_customer") {
        run(openAddCustomerPage(std::nullopt));
    } else if (id == u"add_discount") {
        run(handleDiscountTap());
    } else if (id == u"add_charges") {
        run(handleChargesTap());
    } else if (id == u"open_payment") {
        run(handleSettleTap());
    } else if (id == u"focus_search") {
        focusSearch();
    } else if (id == u"hold_sale") {
        run(handleHoldTap());
    } else if (id == u"clear_cart") {
        handleClearTap();
    }
    // Every other id ("pay_cash", "new_sale" ...) belongs to other screens.
}

}  // namespace rodi

#include "moc_scan_mode_billing_page.cpp"
