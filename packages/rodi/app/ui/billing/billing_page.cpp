/*
 * Runs the billing screen: it builds the category column, chip row, product grid and cart panel
 * around one BillingPageState and redraws each part when its holder changes. A tap or scan goes
 * through the add handler to the cart, whose next state refreshes the quantity labels, the charge
 * bar and the customer display. The page is also the host that the state calls for messages,
 * dialogs and routes. closing_ is shared by nearly all callbacks and stops work once the page is
 * leaving. State comes first in construction and goes last in destruction, because the helpers
 * point into its holders.
 */
#include "rodi/app/ui/billing/cart_page_more_opener.h"
#include "rodi/app/ui/billing/after_repaint_call.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/billing/add_product_handler.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "rodi/app/ui/billing/widgets/billing_header_widgets.h"
#include "rodi/app/ui/billing/widgets/billing_search_tiles.h"
#include "rodi/app/ui/billing/widgets/channel_dropdown_widget.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/billing/widgets/print_bill_confirmation.h"
#include "rodi/app/ui/billing/widgets/product_sort_item_page.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "rodi/app/ui/cart/dedo_dodi_cart_page.h"
#include "rodi/app/ui/orders/hold_order/hold_order_page.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "rodi/app/utils/sale_context.h"
#include "rodi/app/ui/billing/scan_mode/scan_mode_billing_page.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/billing/page/billing_barcode_scanning.h"
#include "rodi/domain/billing/page/billing_catalogue_loader.h"
#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_cart_options.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/billing/page/billing_sale_ports.h"
#include "rodi/domain/billing/page/billing_search.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/customer_display/customer_display_cart.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/scanner/barcode_scan_controller.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/debouncer.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kTag = QStringLiteral("BillingPage");

// Without a registered app configuration the default colours are used, so the page can also be
// built on its own.
zt_core::NavigationDrawerConfig drawerColours() {
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) {
        return zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->appInfo.navigationDrawer;
    }
    return zt_core::NavigationDrawerConfig::defaultConfig();
}

// Text that QColor cannot read gives the fallback: "#F68E1E" is used as it is, while "not a
// colour" is not.
QColor colourOr(const QString& text, QColor fallback) {
    const QColor colour(text);
    return colour.isValid() ? colour : fallback;
}

// The old widgets leave the page at once (a lookup by name finds only the
// new ones) but are deleted later: the tapped tile may be rebuilding its grid.
void clearLayout(QLayout* layout) {
    // takeAt() hands the item to the caller, so each one is deleted here. A stretch has no widget,
    // and then only the item goes.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

QCoro::Task<QVariant> emptyResult() { co_return QVariant(); }

// A free coroutine: the panel keeps only the callable, which may go first.
QCoro::Task<CartOptionAnswer> fineDineMoreOptionsOf(QPointer<BillingPage> page, bool includeSplitBill, bool includeVoid) {
    // A page that is gone or closing gives a default answer, so the panel's await still ends
    // normally.
    if (!page || !page->stillShown()) co_return CartOptionAnswer{};
    co_return co_await page->openFineDineMoreOptions(includeSplitBill, includeVoid);
}

// The app-wide fine-dining and printer holders, unless the opener gave them.
void attachAppWideHolders(BillingPage& page) {
    BillingRestaurant& restaurant = page.pageState().restaurant();
    zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(&page);
    // A socket holder given by the opener is kept. Otherwise the scope's holder is taken first and
    // the locator's second; with neither, null is set.
    if (!restaurant.socketOperations()) {
        DedoDodiSocketOperationsBloc* socket = scope ? scope->holder<DedoDodiSocketOperationsBloc>() : nullptr;
        if (!socket && zt_core::CoreDependencyInjection::isRegistered<DedoDodiSocketOperationsBloc>()) {
            socket = zt_core::CoreDependencyInjection::inject<DedoDodiSocketOperationsBloc>().get();
        }
        restaurant.setSocketOperations(socket);
    }
    if (scope) {
        // Printers are replaced only when the scope has some, so a missing scope leaves whatever
        // the restaurant operations already hold.
        if (GetPrinterCubit* printers = scope->holder<GetPrinterCubit>()) restaurant.setPrinters(printers);
    }
}

}  // namespace

// ---- entry ----

QCoro::Task<QVariant> BillingPage::navigate(QWidget* context, std::shared_ptr<const BillingParam> param, bool replace,
                                            DedoDodiSocketOperationsBloc* socketOperations) {
    // Stays false when no preferences are registered, and the decision below is then made with
    // scan mode off.
    bool scanModeEnabled = false;
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) {
        scanModeEnabled =
            zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->getBool(QStringLiteral("enableScanModeUI"));
    }
    const zt_core::IndustrySubType subType = zt_auth::SessionManager::instance().industry().industrySubType;
    zt_core::PushOptions options;
    options.replace = replace;
    // The scan-mode page replaces this one entirely and is pushed with the same parameter. The
    // socket operations are not handed to it.
    if (opensScanModeBilling(scanModeEnabled, zt_core::ContextExt::isLarge(context), subType, param.get())) {
        co_return co_await zt_core::AppNavigator::push(context, ScanModeBillingPage::withBlocProvider(nullptr, param),
                                                       options);
    }
    // With a parameter the caller waits for the pushed page and gets its result. Without one the
    // page opens on the named route in the background, and the caller gets an empty value without
    // waiting for the page to close.
    if (param) {
        co_return co_await zt_core::AppNavigator::push(context, withBlocProvider(std::move(param), socketOperations),
                                                       options);
    }
    zt_logging::runGuarded(rodiNavigate(context, QStringLiteral("/billing"), withBlocProvider(nullptr, socketOperations)),
                           kTag);
    co_return co_await emptyResult();
}

BillingPage* BillingPage::withBlocProvider(std::shared_ptr<const BillingParam> param,
                                           DedoDodiSocketOperationsBloc* socketOperations) {
    auto* page = new BillingPage(std::move(param));
    // Set before the page is first shown, because attachAppWideHolders() looks for a holder of its
    // own only when none is present by then.
    if (socketOperations) page->pageState().restaurant().setSocketOperations(socketOperations);
    return page;
}

// ---- the page ----

BillingPage::BillingPage(std::shared_ptr<const BillingParam> param, QWidget* parent)
    : QWidget(parent), param_(std::move(param)) {
    setObjectName(QStringLiteral("billingPage"));
    setAutoFillBackground(true);
    // Made before the add handler and the sale ports, since both are given pointers into its
    // holders. The page passes itself as the state's host.
    state_ = std::make_unique<BillingPageState>(param_, *this);
    BillingStateHolders& made = state_->holders();
    addHandler_ = std::make_unique<AddProductHandler>(this, &made.cart(), &made.productInteraction(),
                                                      &made.calculateCart());
    salePorts_ = std::make_unique<BillingSalePorts>(SalePortHolders::of(*state_));
    // Hangs the ports on this widget. The destructor hangs an empty set in their place before it
    // frees salePorts_, so nobody finds dead ports through the page.
    attachSalePorts(this, {&salePorts_->cart(), &salePorts_->pricedView(), &salePorts_->selectedCustomer(),
                           &salePorts_->orderCreation()});

    BillingScaffoldParams params;
    params.title = state_->title;
    params.param = param_;
    // The four builders also fill the scroll areas, layouts and labels that the slots connected
    // further down write to, so they must run before any holder can report a state.
    params.categoryColumn = buildCategoryColumn();
    params.subCategoryRow = buildSubCategoryRow();
    params.productArea = buildProductArea();
    params.cartPanel = buildCartPanel();
    params.categoryColumnColor = Qt::transparent;
    params.leftInset = 0;
    params.showDrawerButton = !(param_ && (param_->isDineIn() || param_->isTakeaway()));
    params.onBack = [this] { closePage(); };
    params.onBlockedTap = [this](const QString& message) { showSnackBar(message); };
    params.onViewCart = [this] {
        // checkout_ is created near the end of this constructor, after the scaffold that owns
        // these callbacks, so each of them tests it first.
        if (checkout_ && !closing_) checkout_->checkout().navigateToCartPage();
    };
    params.onProceed = [this] { proceed(); };
    params.proceedOpensPayment = [this](bool large) {
        return checkout_ && checkout_->checkout().proceedOpensPayment(large);
    };
    params.onFilterTap = [this] { zt_logging::runGuarded(openSortPage(QPointer<BillingPage>(this)), kTag); };
    params.searchParam.minQueryLength = 1;
    params.searchParam.suggestionsCallback = [this](QString text) {
        return searchSuggestions(QPointer<BillingPage>(this), std::move(text));
    };
    params.searchParam.itemBuilder = [](const QVariant& value) -> QWidget* {
        const auto row = value.value<BillingSearchRow>();
        // A value that holds no search row converts to a default one with a null result. It gets
        // an empty label, so the list always receives a widget.
        if (!row.result) return new QLabel;
        return new BillingSearchResultTile(*row.result);
    };
    params.searchParam.onSelected = [this](const QVariant& value) {
        const auto row = value.value<BillingSearchRow>();
        if (row.result && !closing_) state_->search().handleSearchResultSelection(*row.result);
    };
    // No order status is known yet, hence nullopt; for a restaurant order the connection below
    // works it out again at each state of the table order.
    params.disableAddProduct = state_->selection().disableAddProduct(std::nullopt);
    params.headerPills = new BillingHeaderPills(*state_);
    params.onViewHeldOrders = [this] { openHeldOrders(); };
    params.holdOrderType = heldOrderType();
    params.offlineIndicator = new NoInternetIndicator();
    params.headerClock = new RealTimeClock();
    if (zt_core::SettingHelper::isEnableChannelManagementEnabled()) {
        params.channelDropdown = new ChannelDropdownWidget(*state_);
    }
    wireCartOptions(params);
    scaffold_ = new BillingScaffoldPage(std::move(params), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);

    // The connections are made before initState(), so a state emitted while it runs already
    // reaches the rebuild slots.
    BillingStateHolders& holders = state_->holders();
    connect(&holders.categories(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuildCategories(); });
    connect(&state_->categorySelection, &zt_core::StateNotifier::stateChanged, this,
            [this] { refreshCategorySelection(); });
    connect(&holders.subCategories(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuildSubCategories(); });
    connect(&state_->subCategorySelection, &zt_core::StateNotifier::stateChanged, this,
            [this] { refreshSubCategorySelection(); });
    connect(&holders.products(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuildProducts(); });
    connect(&holders.cart(), &zt_core::StateNotifier::stateChanged, this, [this] { onCartChanged(); });
    // The customer display follows every cart and every priced view, also
    // while it is switched off, so that a switch-on shows this cart.
    displayPush_ = new AfterRepaintCall([this] { pushToDisplay(); }, this);
    // A priced view marks the waiting push as priced, a cart change marks it as plain, and the
    // last one before the push wins. A cart change followed by its priced view in one turn gives
    // one push, from the priced view.
    connect(&holders.calculateCart(), &zt_core::StateNotifier::stateChanged, this, [this] { scheduleDisplayPush(true); });
    // The display service is a singleton that outlives the page, so both callbacks hold guarded
    // pointers. A closing page reports no lines, and the second callback queues a fresh push of
    // the current cart.
    CustomerDisplayService::instance().setCartHasLines(this, [self = QPointer<BillingPage>(this)] {
        if (!self || self->closing_) return false;
        const auto* cart = self->state_->holders().cart().itemState();
        return cart && !cart->cartItems().empty();
    }, [self = QPointer<BillingPage>(this)] {
        if (self) self->scheduleDisplayPush(true);
    });
    connect(state_.get(), &BillingPageState::selectedBrandChanged, this, [this] { refreshBrandBanner(); });
    connect(state_.get(), &BillingPageState::cartQtyDisplayChanged, this, [this] { onCartQtyDisplayChanged(); });
    connect(state_.get(), &BillingPageState::holdOrderCountChanged, this,
            [this] { scaffold_->setHoldOrderCount(state_->holdOrderCount()); });
    if (param_ && param_->isRestaurantOrder()) {
        // A printed table bill or a running take-away order blocks adding.
        TableOrderCubit& orders = holders.tableOrder();
        connect(&orders, &zt_core::StateNotifier::stateChanged, this, [this, &orders] {
            scaffold_->setDisableAddProduct(state_->selection().disableAddProduct(orders.current().status));
        });
    }
    // A rebuilt grid may shrink for a moment, which moves the position to the
    // new end by itself: only a scroll of the cashier's asks for a page.
    connect(gridScroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        rangeJustChanged_ = true;
        // The flag falls on a later pass of the event loop. Position changes that the new range
        // causes by itself arrive before that and are ignored by the handler below.
        QTimer::singleShot(0, this, [this] { rangeJustChanged_ = false; });
    });
    connect(gridScroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (rangeJustChanged_) return;
        // Passes the position together with the end of the range, so the catalogue can tell how
        // near the bottom the cashier is.
        state_->catalogue().onGridScrolled(value, gridScroll_->verticalScrollBar()->maximum());
    });
    state_->initState();
    // Built after initState(), on the page's finished state. Until this line the scaffold's
    // callbacks find checkout_ null and do nothing.
    checkout_ = std::make_unique<BillingCheckoutScreen>(this);
    // The wedge: only the newest live collector acts, so an add page opened
    // over billing takes the scanner until it closes.
    scanner_ = new zt_core::BarcodeScanController(scanClock(), this);
    scanner_->setPage(this);
    scanner_->listen([this](const QString& code) {
        if (closing_) return;
        // A blocked catalogue (a printed bill, a placed order, a quotation
        // being converted) takes no product by the scanner either.
        if (scaffold_->addProductDisabled()) {
            showSnackBar(state_->selection().blockedMessage());
            return;
        }
        state_->barcode().handleBarcodeScanned(code);
    });
    installCartOptions();
}

// One clock for the scan controllers of all billing pages. It is returned by reference, so
// assigning to it changes the time source for pages made afterwards.
zt_core::MillisClock& BillingPage::scanClock() {
    static zt_core::MillisClock clock = zt_core::steadyClock();
    return clock;
}

BillingPage::~BillingPage() {
    // Set first, so a signal or callback that fires during the teardown returns early instead of
    // using a half-destroyed page.
    closing_ = true;
    // The page the display follows sends it back to welcome as it goes. An
    // older page going after a newer one opened leaves the newer's check in
    // place, and the welcome only when the newer page's cart is empty (a new
    // sale after a paid one), never over the lines it sells.
    // The newest page going, the page below it (when one sells) puts its own
    // cart back on after the welcome.
    CustomerDisplayService& display = CustomerDisplayService::instance();
    if (display.releaseCartHasLines(this)) {
        display.enterWelcome();
        display.showSellingPageAgain();
    } else if (!display.sellingCartHasLines()) {
        display.enterWelcome();
    }
    // The fine-dine panel listens to the page's holders: it goes before them.
    delete fineDinePage_;
    fineDinePage_ = nullptr;
    // The checkout screen was built on state_ and this page, so it is destroyed while both can
    // still be reached.
    checkout_.reset();
    addHandler_.reset();  // before the holders it adds through
    // Detached before the ports are freed; the other order would leave dangling pointers on the
    // page for a moment.
    attachSalePorts(this, {});
    salePorts_.reset();
    // Goes last of the helpers, because the checkout, the add handler and the ports all refer to
    // its holders.
    state_.reset();
}

void BillingPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    keepCatalogueOnResize();
    // Qt sends a show event each time the page becomes visible again, for example after a page
    // that covered it closes. The steps below must run only once.
    if (firstFrameDone_) return;
    firstFrameDone_ = true;
    attachAppWideHolders(*this);
    // The keys start in the search field: what is typed finds a product, and
    // a scanner's Enter has no button under it to press (the header's first
    // button would otherwise take the window's first focus).
    if (scaffold() && scaffold()->searchField()) scaffold()->searchField()->lineEdit()->setFocus(Qt::OtherFocusReason);
    QPointer<BillingPage> self(this);
    // The zero timer leaves the show event first. The inner timer is queued only after
    // afterFirstFrame() has finished or reached its first wait, so the warming does not run ahead
    // of it.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->stillShown()) return;
        zt_logging::runGuarded(self->state_->afterFirstFrame(), kTag);
        // Once what the first frame started is under way, the page is idle
        // until the first scan: what that scan would otherwise load on first
        // use (the panel's and the charge bar's fonts, glyphs and icons) is
        // loaded now.
        QTimer::singleShot(0, self, [self] {
            if (self && self->stillShown()) self->warmFirstLine();
        });
    });
}

void BillingPage::warmFirstLine() {
    // Once a cart page or a fine-dine panel exists there is nothing left to warm, and a restaurant
    // order never uses the ordinary cart page.
    if (closing_ || cartPage_ || fineDinePage_ || (param_ && param_->isRestaurantOrder())) return;
    if (scaffold_) scaffold_->warmCartBar();
    // cartSummary_ serves as the handle to the cart panel: its parent is the same widget that
    // ensureCartPage() later gives the cart page.
    if (cartSummary_) cart::CartPage::warmFirstLine(cartSummary_->parentWidget());
}

void BillingPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepted even when going back is refused, so the key does not travel on to a parent
        // widget that might act on it.
        event->accept();
        if (!closing_ && state_->cartOptions().backAllowed()) closePage();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BillingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refitProductTiles();
}

bool BillingPage::eventFilter(QObject* watched, QEvent* event) {
    // The scroll bar coming narrows the grid: the cells keep their shape.
    // Its going again changes nothing, or shorter tiles that let it go would
    // bring it back, and so on.
    if (event->type() == QEvent::Resize && gridScroll_ && watched == gridScroll_->viewport()) {
        // Put off to the next turn, because refitting may rebuild the grid and that should not
        // happen inside the viewport's own resize. The event itself is passed on, not swallowed.
        QTimer::singleShot(0, this, [this] {
            if (!closing_ && gridScroll_->verticalScrollBar()->isVisible()) refitProductTiles();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void BillingPage::refitProductTiles() {
    if (!gridScroll_) return;
    // A different column count moves the tiles to other cells and needs a full rebuild, which also
    // stores the new count. With the same count only the heights are adjusted, so a small resize
    // stays cheap.
    if (gridColumns() != laidOutColumns_) {
        rebuildProducts();
        return;
    }
    const int height = gridCellHeight(laidOutColumns_);
    for (ProductTile* tile : productTiles_) {
        // setFixedHeight() also sets the minimum height, so minimumHeight() gives the height last
        // applied and unchanged tiles cause no new layout.
        if (tile->minimumHeight() != height) tile->setFixedHeight(height);
    }
}

void BillingPage::proceed() {
    if (checkout_ && !closing_) zt_logging::runGuarded(checkout_->checkout().handleProceedTap(), kTag);
}

// Needs items in the cart, unlike proceed(), which leaves that decision to the checkout.
void BillingPage::navigateToPayment() {
    if (!checkout_ || closing_ || !state_->cartOptions().hasItems()) return;
    zt_logging::runGuarded(checkout_->checkout().handlePaymentShortcut(), kTag);
}

// ---- host ----

bool BillingPage::stillShown() const { return !closing_; }

bool BillingPage::isLargeWindow() const { return zt_core::ContextExt::isLarge(this); }

// Any kind other than success or warning appears as an error.
void BillingPage::showSnackBar(const QString& message, SnackKind kind) {
    zt_core::SnackBarOptions options;
    options.alertType = kind == SnackKind::success ? zt_core::AlertType::success
                        : kind == SnackKind::warning ? zt_core::AlertType::warning
                                                     : zt_core::AlertType::error;
    zt_core::showSnackBar(this, message, options);
}

void BillingPage::showProgress(const QString& text) { zt_core::ProgressHelper::showProgress(this, text); }

void BillingPage::hideProgress() { zt_core::ProgressHelper::hideProgress(this); }

void BillingPage::closePage() {
    if (closing_) return;
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    zt_core::Route* route = navigator ? navigator->routeOf(this) : nullptr;
    // A page that cannot be popped stays live: marked closing it would
    // take no scan and never push its cart to the display again.
    if (!route) return;
    // Marked before the pop, because the page may be destroyed by it. The flag is written again
    // only when the pop was refused and the page is therefore still there.
    closing_ = true;
    if (!navigator->popRoute(route)) closing_ = false;
}

QCoro::Task<void> BillingPage::ensureMandatorySync() { return MandatorySyncGuard::ensureForDateChange(this); }

QCoro::Task<bool> BillingPage::ensureCounterSelectedAndResync() {
    return CounterManagementFlow::ensureCounterSelectedAndResync(this);
}

QCoro::Task<bool> BillingPage::ensureDayAndShiftOpened() { return DayShiftSessionGuard::ensureDayAndShiftOpened(this); }

void BillingPage::clearSearchText() {
    if (scaffold_ && scaffold_->searchField()) scaffold_->searchField()->lineEdit()->clear();
}

void BillingPage::scrollCategoryIntoView(int index) {
    QScrollBar* bar = categoryScroll_->verticalScrollBar();
    // Category 3 asks for position 366. If the bar ends at 300 it stops there, and 0 is the lower
    // bound.
    bar->setValue(std::clamp(index * 122, 0, bar->maximum()));
}

// ---- the product tap ----

void BillingPage::handleProductTap(const zt_core::Product& product, cart::CartLinePtr existCart) {
    // A missing line, or one that asCartItem() does not accept, goes on as nullopt. Otherwise the
    // handler gets its own copy, which a later cart state cannot change.
    std::optional<zt_core::CartItem> line;
    if (const zt_core::CartItem* item = cart::asCartItem(existCart)) line = *item;
    addHandler_->handleProductTap(AddProductRequest{product}, line);
}

// Passes no cart line of its own, while a grid tile looks up the product's first line at the tap.
void BillingPage::tapProduct(const zt_core::Product& product) {
    if (!closing_) handleProductTap(product);
}

// A scan brings its quantity, units, batch variant and price along, so it is added directly and
// skips the decision step that a tap goes through.
void BillingPage::addScannedProduct(const BarcodeAddition& addition) {
    if (closing_ || !addHandler_) return;
    AddToCartOptions options;
    options.measurementUnit = addition.measurementUnit;
    options.baseUnit = addition.baseUnit;
    options.batchVariant = addition.batchVariant;
    options.updatePrice = addition.updatePrice;
    addHandler_->addProductToCart(addition.product, addition.quantity, options);
}

void BillingPage::openOrderDetail(const QString& orderId) {
    zt_logging::runGuarded(OrderDetailPage::navigate(this, orderId), QStringLiteral("BillingPage"));
}

void BillingPage::openTransactions() {
    if (closing_) return;
    zt_logging::runGuarded(openTransactionsPage(this), kTag);
}

void BillingPage::openHeldOrders() {
    if (closing_) return;
    BillingStateHolders& holders = state_->holders();
    // The order now in the cart and the page's own order type are passed along, the same type that
    // the header was given.
    zt_logging::runGuarded(viewHeldOrders(this, &holders.holdOrders(), holders.cart().orderId, heldOrderType()), kTag);
}

// A billing mode without a transaction type falls back to "ORDER", so the code is never missing.
QString BillingPage::heldOrderType() const {
    const std::optional<OrderTransactionType> type = orderTransactionTypeOf(state_->billingMode());
    return type ? orderTransactionTypeCode(*type) : QStringLiteral("ORDER");
}

void BillingPage::openOngoingOrders() {
    if (closing_) return;
    zt_logging::runGuarded(openOngoingOrdersPage(this, state_->restaurant().socketOperations()), kTag);
}

// A page outside a navigator, or one without a route of its own, counts as current. Only another
// route on top makes this false.
bool BillingPage::isCurrentRoute() const {
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    if (!navigator) return true;
    zt_core::Route* mine = navigator->routeOf(this);
    return !mine || navigator->topRoute() == mine;
}

void BillingPage::popToTables() {
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    if (!navigator) return;
    // The navigator is guarded as well, since a pop may take down the widgets around it, and the
    // loop tests it before each step.
    const QPointer<zt_core::Navigator> guard(navigator);
    // Looked up once: the page may be gone once its own route is popped.
    zt_core::Route* const mine = navigator->routeOf(this);
    // With home, /tables, billing and a dialog stacked, the dialog and billing are popped and
    // /tables stays. Without a /tables route the loop ends when nothing more can be popped.
    while (guard && guard->canPop()) {
        zt_core::Route* top = guard->topRoute();
        if (!top || top->name() == QLatin1String("/tables")) break;
        // Written before the pop, while the page surely exists. Afterwards the loop works with
        // local variables only.
        if (top == mine) closing_ = true;
        guard->pop();
    }
}

void BillingPage::closeTopRoute() {
    zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    if (!navigator) return;
    // Another route on top is closed without touching the flag, and this page stays live under it.
    if (navigator->topRoute() == navigator->routeOf(this)) closing_ = true;
    navigator->pop();
}

void BillingPage::showPrintBillConfirmation(bool shouldPrint, std::function<void()> onConfirm) {
    // The rodi:: prefix is needed: inside the class the plain name finds this member function,
    // which hides the free function.
    if (!closing_) rodi::showPrintBillConfirmation(this, std::move(onConfirm), shouldPrint);
}

QCoro::Task<std::optional<QString>> BillingPage::pickVoidReason() {
    QPointer<BillingPage> self(this);
    auto picking = RemarkSelectionBottomSheet::navigate(this, QStringLiteral("ORDER_CANCEL"));
    const std::optional<zt_core::GlobalRemark> remark = co_await std::move(picking);
    // Closing the sheet without a choice and losing the page meanwhile give the same empty answer,
    // so the caller has one case to handle.
    if (!self || !remark) co_return std::nullopt;
    co_return remark->remark;
}

void BillingPage::showPrinterError(const GenericPrintResponse& response, std::function<void()> reprint) {
    if (!closing_) PrinterErrorHelper::showPrinterErrorMessage(this, response, std::move(reprint));
}

QCoro::Task<bool> BillingPage::confirmChannelChange() {
    QPointer<BillingPage> self(this);
    // Lives in the coroutine's frame, which stays alive while the alert is awaited, so the
    // callback may write to it by reference. Closing the alert without "Proceed" leaves it false.
    bool proceed = false;
    zt_core::AlertDialogOptions options;
    options.message = QStringLiteral("Changing the channel will clear the current cart. Do you want to proceed?");
    options.onPositiveTap = [&proceed] { proceed = true; };
    co_await zt_core::alertDialog(this, QStringLiteral("Proceed"), QStringLiteral("Change Channel?"), options);
    // A page destroyed during the question counts as a refusal.
    co_return self && proceed;
}

QCoro::Task<std::optional<zt_core::Product>> BillingPage::chooseScannedProduct(std::vector<zt_core::Product> products) {
    return ProductSelectionDialog::openDialog(this, std::move(products));
}

void BillingPage::openBatchVariantPage(const zt_core::Product& product, std::vector<zt_core::BatchVariant> variants) {
    if (closing_ || !addHandler_) return;
    // The variants already found are passed as the preloaded list along with the product.
    zt_logging::runGuarded(addHandler_->navigateBatchVariantPage(AddProductRequest{product}, std::move(variants)), kTag);
}

void BillingPage::onProductInteraction() {
    if (!addHandler_ || closing_) return;
    // The handler takes the state by value, so its coroutine keeps the decision it was started
    // with even if the holder moves on while a page is open.
    zt_logging::runGuarded(addHandler_->handleProductInteraction(state_->holders().productInteraction().state()), kTag);
}

// ---- the sort page ----

QCoro::Task<void> BillingPage::openSortPage(QPointer<BillingPage> page) {
    // Takes a guarded pointer and uses no `this`, because billing may close while the sort page is
    // open. Leaving the sort page without a choice keeps the grid as it is.
    if (!page) co_return;
    const std::optional<zt_core::BillingProductFilter> chosen = co_await ProductSortItemPage::navigate(page);
    // The loaders read the stored choices; the option itself is not needed.
    if (!page || !chosen || !page->stillShown()) co_return;
    page->state_->catalogue().reloadProductsForSelection();
}

// ---- the search ----

QCoro::Task<QVariantList> BillingPage::searchSuggestions(QPointer<BillingPage> page, QString text) {
    QVariantList out;
    if (!page || page->closing_) co_return out;
    auto searching = page->state_->search().searchBillingResults(std::move(text));
    std::vector<BillingSearchResult> found = co_await std::move(searching);
    // Tested again after the wait: results that come for a page that is gone are dropped and the
    // list stays empty.
    if (!page) co_return out;
    for (BillingSearchResult& result : found) {
        // The result sits behind a shared pointer, so copying the row from one QVariant to another
        // copies no product data.
        out << QVariant::fromValue(BillingSearchRow{std::make_shared<const BillingSearchResult>(std::move(result))});
    }
    co_return out;
}

// ---- the category column ----

QWidget* BillingPage::buildCategoryColumn() {
    categoryScroll_ = new QScrollArea;
    categoryScroll_->setObjectName(QStringLiteral("billingCategoryScroll"));
    categoryScroll_->setWidgetResizable(true);
    categoryScroll_->setFrameShape(QFrame::NoFrame);
    categoryScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is hidden, but it still holds the position: scrollCategoryIntoView() moves the
    // column by setting its value.
    categoryScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    categoryList_ = new QVBoxLayout(content);
    categoryList_->setContentsMargins(0, 0, 0, 0);
    categoryList_->setSpacing(0);
    categoryScroll_->setWidget(content);
    return categoryScroll_;
}

void BillingPage::rebuildCategories() {
    clearLayout(categoryList_);
    // Only a result state fills the column with tiles. An error shows its own message, and every
    // other state shows the loading text.
    const BillingCategoryState& state = state_->holders().categories().state();
    if (const auto* result = std::get_if<BillingCategoryResult>(&state)) {
        const zt_core::NavigationDrawerConfig colours = drawerColours();
        const QColor background = colourOr(colours.categoryBackground, QColor(0xFFFEF4E8u));
        const QColor bar = colourOr(colours.filterTextBackground, QColor(0xFFF68E1Eu));
        for (std::size_t i = 0; i < result->categories.size(); ++i) {
            // Copied, because the tile's callback keeps the category after the holder's state has
            // been replaced.
            const zt_core::Category category = result->categories[i];
            // A divider goes before each tile except the first, so three categories give two
            // dividers.
            if (i > 0) {
                auto* divider = new QFrame;
                divider->setFrameShape(QFrame::HLine);
                divider->setStyleSheet(QStringLiteral("color:#EDEDED;"));
                categoryList_->addWidget(divider);
            }
            auto* tile = new CategoryTile(category.id, category.name, category.imageLocation.value_or(QString()), false,
                                          [this, category] { state_->categorySelection.select(category); }, background,
                                          bar);
            categoryList_->addWidget(tile);
        }
        categoryList_->addStretch(1);
        // Tiles are created unselected, so the current choice is put back on them after each
        // rebuild.
        refreshCategorySelection();
        return;
    }
    auto* message = new QLabel(std::holds_alternative<BillingCategoryError>(state)
                                   ? std::get<BillingCategoryError>(state).message
                                   : QStringLiteral("Loading\u2026"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    categoryList_->addWidget(message, 1);
}

void BillingPage::refreshCategorySelection() {
    const std::optional<zt_core::Category>& selected = state_->categorySelection.state().selected;
    for (CategoryTile* tile : categoryScroll_->widget()->findChildren<CategoryTile*>()) {
        // With nothing selected, the tile whose id is -1 is marked instead. Replaced tiles are not
        // found here, because clearLayout() has already taken them out of the widget.
        tile->setSelected(selected ? selected->id == tile->categoryId() : tile->categoryId() == -1);
    }
}

// ---- the chip row ----

QWidget* BillingPage::buildSubCategoryRow() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("billingChipScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipContainer_ = new QWidget;
    chipRow_ = new QHBoxLayout(chipContainer_);
    chipRow_->setContentsMargins(12, 4, 12, 4);
    chipRow_->setSpacing(12);
    scroll->setWidget(chipContainer_);
    return scroll;
}

void BillingPage::rebuildSubCategories() {
    clearLayout(chipRow_);
    const BillingSubCategoryState& state = state_->holders().subCategories().state();
    // Stays false for a state that is neither a result nor an error, and the whole row is then
    // hidden. A result with no entries still counts as shown.
    bool shown = false;
    if (const auto* result = std::get_if<BillingSubCategoryResult>(&state)) {
        const QColor chip = colourOr(drawerColours().filterTextBackground, QColor(0xFFF68E1Eu));
        for (const zt_core::SubCategory& sub : result->subCategories) {
            auto* tile = new CategoryFilterChip(sub.name, false, [this, sub] { state_->subCategorySelection.select(sub); },
                                                chip);
            tile->setObjectName(QStringLiteral("subCategoryChip_%1").arg(sub.id));
            // The id is kept as a property, so refreshSubCategorySelection() can compare chips by
            // number and not by name or object name.
            tile->setProperty("subCategoryId", static_cast<qlonglong>(sub.id));
            chipRow_->addWidget(tile);
        }
        shown = true;
    } else if (const auto* error = std::get_if<BillingSubCategoryError>(&state)) {
        auto* message = new QLabel(error->message);
        // Plain text, so characters that look like markup in the message are shown as they are.
        message->setTextFormat(Qt::PlainText);
        chipRow_->addWidget(message);
        shown = true;
    }
    chipRow_->addStretch(1);
    scaffold_->setShowSubCategories(shown);
    refreshSubCategorySelection();
}

void BillingPage::refreshSubCategorySelection() {
    const std::optional<zt_core::SubCategory>& selected = state_->subCategorySelection.state().selected;
    for (CategoryFilterChip* chip : chipContainer_->findChildren<CategoryFilterChip*>()) {
        // Without a selection no chip is marked, unlike the categories, where the tile with id -1
        // takes that place.
        chip->setSelected(selected && selected->id == chip->property("subCategoryId").toLongLong());
    }
}

// ---- the product area ----

QWidget* BillingPage::buildProductArea() {
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("billingProductArea"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    brandBanner_ = new QWidget(area);
    brandBanner_->setObjectName(QStringLiteral("billingBrandBanner"));
    auto* bannerRow = new QHBoxLayout(brandBanner_);
    brandBannerText_ = new QLabel(brandBanner_);
    bannerRow->addWidget(brandBannerText_, 1);
    auto* close = new QToolButton(brandBanner_);
    close->setObjectName(QStringLiteral("billingClearBrand"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(QStringLiteral("Clear brand filter"));
    connect(close, &QToolButton::clicked, this, [this] { state_->selection().clearBrandSelection(); });
    bannerRow->addWidget(close);
    // Starts hidden; refreshBrandBanner() shows it when a brand is selected.
    brandBanner_->hide();
    column->addWidget(brandBanner_);

    gridScroll_ = new QScrollArea(area);
    gridScroll_->setObjectName(QStringLiteral("billingProductGrid"));
    gridScroll_->setWidgetResizable(true);
    gridScroll_->setFrameShape(QFrame::NoFrame);
    gridScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridContainer_ = new QWidget;
    grid_ = new QGridLayout(gridContainer_);
    grid_->setContentsMargins(12, 12, 12, 0);
    grid_->setSpacing(20);
    gridScroll_->setWidget(gridContainer_);
    // The page's own resize event does not tell when the scroll bar narrows the viewport, so
    // eventFilter() watches the viewport itself.
    gridScroll_->viewport()->installEventFilter(this);
    column->addWidget(gridScroll_, 1);
    // Shares the column with the grid at the same stretch. rebuildProducts() shows one of the two
    // at a time, so the visible one gets the space.
    gridMessage_ = new QLabel(area);
    gridMessage_->setTextFormat(Qt::PlainText);
    gridMessage_->setObjectName(QStringLiteral("billingGridMessage"));
    gridMessage_->setAlignment(Qt::AlignCenter);
    gridMessage_->setWordWrap(true);
    gridMessage_->hide();
    column->addWidget(gridMessage_, 1);
    return area;
}

int BillingPage::gridColumns() const {
    const bool large = zt_core::ContextExt::isLargeWidth(width());
    const double maxCell = large ? 150 : 125;
    // The 24 is the grid's left and right margin of 12 each. Before the scroll area exists the
    // width counts as 0, and the result is one column.
    const int available = gridScroll_ ? gridScroll_->viewport()->width() - 24 : 0;
    // As many cells as fit at most maxCell wide, the spacing between them.
    return std::max(1, static_cast<int>(std::ceil((available + 20) / (maxCell + 20))));
}

// Divides what the margins and gaps leave by the columns, then applies the shape. A viewport of
// 900 with 6 columns leaves 876 - 100 = 776, so cells are 129 wide and, on a large page, 174 high.
// Width is never taken below 60, so a very narrow view cannot give a zero or negative height.
int BillingPage::gridCellHeight(int columns) const {
    const bool large = zt_core::ContextExt::isLargeWidth(width());
    const double ratio = large ? 0.7407407407407407 : 0.6741573033707865;
    const int cellWidth = std::max(60, (gridScroll_->viewport()->width() - 24 - 20 * (columns - 1)) / columns);
    return static_cast<int>(cellWidth / ratio);
}

void BillingPage::rebuildProducts() {
    // Emptied before the widgets are removed, so refreshQuantityLabels() and refitProductTiles()
    // never meet a tile that is waiting for deletion.
    productTiles_.clear();
    clearLayout(grid_);
    const BillingProductState& state = state_->holders().products().state();
    // The loading-more state is also a product result, as the pointer conversion shows. It is
    // asked for first, so that the extra label can be added, and the products are then read the
    // same way for both.
    const BillingProductResult* result = std::get_if<BillingProductLoadingMore>(&state);
    const bool loadingMore = result != nullptr;
    if (!result) result = std::get_if<BillingProductResult>(&state);
    if (!result) {
        gridScroll_->hide();
        gridMessage_->show();
        if (std::holds_alternative<BillingProductNoResult>(state)) {
            gridMessage_->setText(QStringLiteral("No products available"));
        } else if (const auto* error = std::get_if<BillingProductError>(&state)) {
            gridMessage_->setText(error->message);
        } else {
            gridMessage_->setText(QStringLiteral("Loading\u2026"));
        }
        return;
    }
    gridMessage_->hide();
    gridScroll_->show();
    const int columns = gridColumns();
    // Remembered so that refitProductTiles() can see when a new width calls for another column
    // count.
    laidOutColumns_ = columns;
    const int cellHeight = gridCellHeight(columns);
    const std::vector<zt_core::Product>& products = *result->products;
    productTiles_.reserve(products.size());
    for (std::size_t i = 0; i < products.size(); ++i) {
        // A copy for the tile's callback: the vector belongs to the holder's state and may be gone
        // at the tap.
        const zt_core::Product product = products[i];
        // The line is looked up at the tap: the tile outlives cart changes.
        auto* tile = new ProductTile(product, quantityLabelOf(product.id),
                                     [this, product] { handleProductTap(product, firstCartLineOf(product.id)); });
        tile->setFixedHeight(cellHeight);
        // Fills row by row: with 6 columns, index 13 lands in row 2, column 1, both counted from
        // 0.
        grid_->addWidget(tile, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
        productTiles_.push_back(tile);
    }
    if (loadingMore) {
        auto* more = new QLabel(QStringLiteral("Loading\u2026"));
        more->setObjectName(QStringLiteral("billingGridLoadingMore"));
        more->setAlignment(Qt::AlignCenter);
        // The label takes the cell right after the last product: index 13 when 13 products,
        // numbered 0 to 12, are present.
        const int index = static_cast<int>(products.size());
        grid_->addWidget(more, index / columns, index % columns);
    }
    for (int c = 0; c < columns; ++c) grid_->setColumnStretch(c, 1);
    grid_->setRowStretch(grid_->rowCount(), 1);
}

std::optional<QString> BillingPage::quantityLabelOf(qint64 productId) const {
    if (const auto hit = quantityLabels_.find(productId); hit != quantityLabels_.end()) return hit->second;
    return std::nullopt;
}

cart::CartLinePtr BillingPage::firstCartLineOf(qint64 productId) const {
    // The labels act as a quick index of the cart: a product without a label is taken to have no
    // line, and the cart is not searched.
    if (!quantityLabels_.count(productId)) return nullptr;
    const cart::CartItemState* cartState = state_->holders().cart().itemState();
    if (!cartState) return nullptr;
    const auto lines = cartState->hasProducts(productId);
    // A product can have several lines; the tap gets the first of them.
    return lines.empty() ? nullptr : lines.front();
}

void BillingPage::refreshQuantityLabels() {
    // Every tile is written, also with nullopt, so a product that left the cart does not keep its
    // old quantity.
    for (ProductTile* tile : productTiles_) tile->setQuantityLabel(quantityLabelOf(tile->productId()));
}

void BillingPage::refreshBrandBanner() {
    const std::optional<zt_core::Brand>& brand = state_->selectedBrand();
    brandBanner_->setVisible(brand.has_value());
    if (brand) brandBannerText_->setText(BillingCatalogueSelection::brandBannerText(*brand));
}

// ---- the cart ----

QWidget* BillingPage::buildCartPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("billingCartPanel"));
    cartColumn_ = new QVBoxLayout(panel);
    cartColumn_->setContentsMargins(0, 0, 0, 0);
    // Hidden, but still needed: its parent is the cart panel, and other methods reach the panel
    // through this label.
    cartSummary_ = new QLabel(QStringLiteral("0 Items"), panel);
    cartSummary_->setObjectName(QStringLiteral("billingCartSummary"));
    cartSummary_->hide();  // the cart page shows its own count
    cartColumn_->addWidget(cartSummary_);
    return panel;
}

void BillingPage::ensureCartPage() {
    // Made with the cart's first state: the page works on the order
    // holders, which a billing page that never sells never builds.
    if (cartPage_ || fineDinePage_) return;
    if (param_ && param_->isRestaurantOrder()) {
        ensureFineDineCartPanel();
        return;
    }
    cart::CartPageOptions options;
    options.billingMode = state_->billingMode();
    if (const auto* initial = state_->paramAs<InitialCartBillingParam>()) {
        // The quotation id is used for editing only in quotation mode; the source quotation, notes
        // and date are passed in every mode.
        if (options.billingMode == BillingMode::salesQuotation) options.editQuotationId = initial->quotationId;
        options.convertQuotationId = initial->sourceQuotationId;
        options.initialNotes = initial->notes;
        options.initialReferenceDate = initial->expiryDate;
    }
    // The ticket goes only with new lines; the restaurant operations check that.
    QPointer<BillingPage> self(this);
    options.onCreateKot = [self](bool shouldPrint) {
        if (self && !self->closing_) self->state_->restaurant().createKot(shouldPrint);
    };
    cart::CartPageServices services = cart::CartPageServices::fromLocator();
    services.billingParam = param_;
    services.moreOptions = cartPageMoreOpener(state_.get());
    // Parented to the cart panel from the start, the same widget that warmFirstLine() prepared.
    cartPage_ = new cart::CartPage(std::move(options), cart::CartPageHolders::of(state_->holders()), std::move(services),
                                   cartSummary_->parentWidget());
    // Put above the hidden summary label, with the stretch that gives it the panel's whole height.
    cartColumn_->insertWidget(0, cartPage_, 1);
    cartPage_->show();
}

// Lends pointers into state_, so whoever receives them must not outlive it. Printers and socket
// operations are read at this moment: one set on the restaurant operations later does not reach a
// set of holders already handed out.
cart::DedoDodiCartHolders BillingPage::fineDineHolders() {
    BillingStateHolders& h = state_->holders();
    cart::DedoDodiCartHolders out;
    out.cart = &h.cart();
    out.calculateCart = &h.calculateCart();
    out.createOrder = &h.createOrder();
    out.createKot = &h.createKot();
    out.holdOrders = &h.holdOrders();
    out.productInteraction = &h.productInteraction();
    out.getCustomer = &h.getCustomer();
    out.selectedCustomer = &h.selectedCustomer();
    out.tableOrder = &h.tableOrder();
    out.selectedTablePax = &h.selectedTablePax();
    out.printers = state_->restaurant().printers();
    out.socketOperations = state_->restaurant().socketOperations();
    return out;
}

void BillingPage::ensureFineDineCartPanel() {
    // The panel's ticket, bill and re-open controls, its option bar and its
    // order changes all run through this page's restaurant operations, which
    // also tell the other terminals.
    QPointer<BillingPage> self(this);
    // Captures nothing, so each callback can copy it cheaply. It covers both a destroyed page and
    // one that is only closing.
    const auto alive = [](const QPointer<BillingPage>& page) { return page && !page->closing_; };
    cart::DedoDodiCartPage::Inputs inputs;
    inputs.billingParam = param_;
    inputs.openedAsPage = false;
    inputs.onCreateKot = [self, alive](bool shouldPrint, std::optional<QString> orderId, std::optional<QString> orderRefId) {
        if (alive(self)) self->state_->restaurant().createKot(shouldPrint, std::move(orderId), std::move(orderRefId));
    };
    inputs.onPrintBill = [self, alive](bool shouldPrint) {
        if (alive(self)) self->state_->restaurant().openPrintBillDialog(shouldPrint);
    };
    inputs.onReOpenBill = [self, alive] {
        if (alive(self)) self->state_->restaurant().reOpenBill();
    };
    // The options are read once, when the panel is made, and a tap comes back with the label as
    // its only key.
    inputs.actionBarOptions = state_->cartOptions().buildActionBar();
    inputs.onActionBarOptionTap = [self, alive](const QString& label) {
        if (alive(self)) zt_logging::runGuarded(self->state_->cartOptions().onActionBarTap(label), kTag);
    };
    inputs.onOrderDetailsChanged = [self, alive](bool clearCustomer, const std::vector<zt_core::CartItem>& items) {
        if (!alive(self)) return;
        BillingRestaurant& restaurant = self->state_->restaurant();
        std::vector<zt_core::OrderItemDTO> records;
        // The lines are turned into order records here, at the time of the change, so the
        // scheduled update does not depend on the panel's list staying alive.
        for (const zt_core::CartItem& line : items) records.push_back(restaurant.buildKotPriceUpdateItemDto(line));
        restaurant.scheduleUpdateOrderSync(clearCustomer, std::move(records));
    };
    inputs.onKotPriceChanged = [self, alive](const zt_core::CartItem& line) {
        if (alive(self)) self->state_->restaurant().onSentLinePriceChanged(line);
    };
    inputs.openMoreOptions = [self](bool includeSplitBill, bool includeVoid) {
        // Needs no test here: the free coroutine checks the page itself and answers with a default
        // value when it is gone.
        return fineDineMoreOptionsOf(self, includeSplitBill, includeVoid);
    };
    fineDinePage_ = new cart::DedoDodiCartPage(std::move(inputs), fineDineHolders(), {}, cartSummary_->parentWidget());
    cartColumn_->insertWidget(0, fineDinePage_, 1);
    fineDinePage_->show();
}

void BillingPage::scheduleDisplayPush(bool priced) {
    if (closing_ || !displayPush_) return;
    // Only the source is stored, not the cart. Several calls in one turn lead to one push, and the
    // last call decides which view it uses.
    displayFromPriced_ = priced;
    displayPush_->schedule();
}

void BillingPage::pushToDisplay() {
    // The event may have been posted before the page began to close, so the flag is tested again
    // here.
    if (closing_) return;
    // Read when the push runs and not when it was asked for, so the display gets the newest state.
    const cart::CartState& cart = state_->holders().cart().state();
    if (displayFromPriced_) {
        pushCartFromCalculated(cart, state_->holders().calculateCart().state());
    } else {
        pushCartFromState(cart);
    }
}

// The order matters: the labels and the amount are worked out first, and the charge bar and the
// tiles are then refreshed from them.
void BillingPage::onCartChanged() {
    scheduleDisplayPush(false);
    ensureCartPage();
    const cart::CartItemState* state = state_->holders().cart().itemState();
    // A cart that is not in its item state gives an empty map, which takes the quantities off all
    // tiles.
    quantityLabels_ = state ? BillingCatalogueSelection::quantityLabels(*state) : std::map<qint64, QString>{};
    double amount = 0;
    if (param_ && param_->isRestaurantOrder()) {
        // The sent lines are part of what the table owes.
        amount = state_->holders().calculateCart().state().amountDetail.total();
    } else if (state) {
        // Adds price times quantity over the lines: two at 50 and one at 30 give 130. The priced
        // view is not used for an ordinary sale.
        for (const cart::CartItemPtr& line : state->cartItems()) amount += line->price * line->qty;
    }
    cartAmount_ = amount;
    refreshCartBar();
    refreshQuantityLabels();
}

void BillingPage::refreshCartBar() {
    if (closing_ || !scaffold_) return;
    const bool shown = state_->cartOptions().hasItems();
    // Runs before the bar is switched on or off, since that switch is what resizes the catalogue.
    keepCatalogueOnResize();
    scaffold_->setShowCartBar(shown);
    // The bar's figures are written only while it is shown. When the cart gets items again, this
    // call fills them in anew.
    if (shown) scaffold_->setCartBar(cartAmount_, state_->cartQtyDisplay());
}

void BillingPage::keepCatalogueOnResize() {
    // The charge bar that comes with the cart's first line takes its height
    // from the catalogue above it: without this the whole catalogue, every
    // product tile in view, was painted again in the first scan's frame,
    // though nothing in it moved. The tiles and the categories sit at the top
    // left of their lists, so a list made shorter or taller paints only what
    // it uncovers (a list shorter than its view is resized with it). The
    // window leaves out of a repaint only such views that it has painted
    // since they were marked, and keeps track of them only once it has its
    // picture: they are marked when the page is shown, before its first paint.
    for (QScrollArea* list : {gridScroll_, categoryScroll_}) {
        // Before the window has its native handle the marking would come too early, so the list is
        // skipped and a later call marks it.
        if (!list || !list->window()->windowHandle()) continue;
        for (QWidget* part : {list->viewport(), list->widget()}) {
            if (part && !part->testAttribute(Qt::WA_StaticContents)) part->setAttribute(Qt::WA_StaticContents);
        }
    }
}

void BillingPage::onCartQtyDisplayChanged() {
    cartSummary_->setText(state_->cartQtyDisplay());
    // The quantity text can change apart from the cart's state, so the bar is rewritten here with
    // the amount kept from the last cart change.
    if (state_->cartOptions().hasItems()) scaffold_->setCartBar(cartAmount_, state_->cartQtyDisplay());
}

}  // namespace rodi

#include "moc_billing_page.cpp"
