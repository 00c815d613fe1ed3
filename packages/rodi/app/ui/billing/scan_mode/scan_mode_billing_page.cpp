#include "rodi/app/ui/billing/scan_mode/scan_mode_billing_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/ui/billing/add_product_handler.h"
#include "rodi/app/ui/billing/scan_mode/scan_mode_widgets.h"
#include "rodi/app/ui/billing/widgets/billing_search_tiles.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/billing/scan_mode/scan_mode_sale.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/restaurant/order_status_model.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {

constexpr const char* kScanPageTag = "ScanModeBillingPage";

QString scanPageCurrency() {
    const QString code = zt_auth::SessionManager::instance().currencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

}  // namespace

ScanModeCheckout& ScanModeCheckout::shared() {
    static ScanModeCheckout checkout = [] {
        ScanModeCheckout c;
        c.pay = [](QWidget* context, zt_core::PaymentRequest request,
                   std::vector<zt_core::ItemSummary> items) -> QCoro::Task<std::optional<zt_payment::ZTPaymentSuccess>> {
            PaymentPage::NavigateArgs args;
            args.itemSummary = std::move(items);
            const QVariant answer = co_await PaymentPage::navigate(context, std::move(request), std::move(args));
            if (answer.canConvert<zt_payment::ZTPaymentSuccess>()) co_return answer.value<zt_payment::ZTPaymentSuccess>();
            co_return std::nullopt;
        };
        c.showSuccess = [](QWidget* context, const CreateOrderResult& saved, std::function<void()> reprint) {
            OrderSuccessPage::Options options;
            options.onPrintReceipt = std::move(reprint);
            zt_logging::runGuarded(
                OrderSuccessPage::navigate(context,
                                           zt_core::OrderStatusModel::fromSummary(saved.orderSummary, saved.payments),
                                           false, options),
                kScanPageTag);
        };
        return c;
    }();
    return checkout;
}

ScanModeBillingPage* ScanModeBillingPage::withBlocProvider(DedoDodiSocketOperationsBloc*,
                                                           std::shared_ptr<const BillingParam> param) {
    return new ScanModeBillingPage(std::move(param));
}

zt_core::MillisClock& ScanModeBillingPage::scanClock() {
    static zt_core::MillisClock clock = zt_core::steadyClock();
    return clock;
}

ScanModeBillingPage::ScanModeBillingPage(std::shared_ptr<const BillingParam> param, BillingCatalogueSources sources,
                                         QWidget* parent)
    : QWidget(parent),
      param_(std::move(param)),
      holders_(std::move(sources),
               [this]() -> std::optional<zt_core::SelectedCustomer> {
                   if (const auto* initial = dynamic_cast<const InitialCartBillingParam*>(param_.get())) {
                       return initial->customer;
                   }
                   return std::nullopt;
               }()) {
    setObjectName(QStringLiteral("scanModeBillingPage"));
    setAutoFillBackground(true);
    handler_ = std::make_unique<AddProductHandler>(this, &holders_.cart(), &holders_.productInteraction(),
                                                   &holders_.calculateCart());
    scanFlow_ = std::make_unique<ScanModeScanFlow>(holders_.barcodeProduct(), nullptr, tr("No Product Found"));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(10);
    auto* title = new QLabel(param_ && !param_->title().isEmpty() ? param_->title() : tr("New Sale"), this);
    title->setObjectName(QStringLiteral("scanModeTitle"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    root->addWidget(title);

    auto* top = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("scanModeSearch"));
    search_->setPlaceholderText(tr("Find an item by name, SKU, or brand"));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        const QString text = search_->text();
        search_->clear();
        if (!text.trimmed().isEmpty()) zt_logging::runGuarded(handleScannedBarcode(text), kScanPageTag);
    });
    top->addWidget(search_, 1);
    pill_ = new ScannerStatusPill(zt_core::qtTimerFactory(), this);
    top->addWidget(pill_);
    root->addLayout(top);

    auto* chips = new QHBoxLayout;
    chips->addStretch(1);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("scanModeCartFilter"));
    filter_->setPlaceholderText(tr("Search in cart"));
    filter_->setFixedWidth(240);
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { setCartFilter(text); });
    chips->addWidget(filter_);
    root->addLayout(chips);

    table_ = new ScanModeCartTable(this);
    root->addWidget(table_, 1);
    footer_ = new ScanModeFooter(this);
    root->addWidget(footer_);

    connect(&holders_.cart(), &zt_core::StateNotifier::stateChanged, this, [this] { onCartChanged(); });
    connect(&holders_.calculateCart(), &zt_core::StateNotifier::stateChanged, this, [this] { onPricedChanged(); });
    connect(&holders_.createOrder(), &zt_core::StateNotifier::stateChanged, this, [this] { onOrderSaverChanged(); });
    connect(&holders_.productInteraction(), &zt_core::StateNotifier::stateChanged, this, [this] {
        zt_logging::runGuarded(handler_->handleProductInteraction(holders_.productInteraction().state()), kScanPageTag);
    });

    scanner_ = new zt_core::BarcodeScanController(scanClock(), this);
    connect(scanner_, &zt_core::BarcodeScanController::scannerDetectedChanged, this,
            [this](bool on) { pill_->setDetected(on); });
    scanner_->listen([this](const QString& code) {
        if (closing_) return;
        zt_core::DevLog::write(QStringLiteral("Barcode scanned (scan mode): ") + code);
        ++scanCount_;
        pill_->setScanCount(scanCount_);
        zt_logging::runGuarded(handleScannedBarcode(code), kScanPageTag);
    });
    shortcuts_ = new zt_core::AppShortcutsScope(&rodiShortcutManager(),
                                                [this](const QString& id) { dispatchShortcut(id); }, this);
    start();
}

ScanModeBillingPage::~ScanModeBillingPage() { closing_ = true; }

void ScanModeBillingPage::start() {
    if (const auto* held = dynamic_cast<const HoldOrderBillingParam*>(param_.get())) {
        restoreHoldOrderToHolders(holders_, held->holdOrder);
        onCartChanged();
        search_->setFocus();
        return;
    }
    cart::InitializeCart init;
    if (const auto* initial = dynamic_cast<const InitialCartBillingParam*>(param_.get())) {
        for (const auto& line : initial->items) init.items.push_back(std::make_shared<zt_core::CartItem>(line));
        init.customer = initial->customer;
    }
    holders_.cart().add(std::move(init));
    onCartChanged();
    search_->setFocus();
}

std::vector<std::shared_ptr<zt_core::CartItem>> ScanModeBillingPage::shownLines() const {
    const auto* state = const_cast<ScanModeBillingPage*>(this)->holders_.cart().itemState();
    if (!state) return {};
    const auto lines = state->cartItems();
    std::vector<std::shared_ptr<zt_core::CartItem>> out;
    for (std::size_t i : scanModeShownLineIndexes(lines, cartFilter_)) out.push_back(lines[i]);
    return out;
}

int ScanModeBillingPage::cartIndexOf(int row) const {
    const auto shown = shownLines();
    if (row < 0 || row >= static_cast<int>(shown.size())) return -1;
    const auto* state = const_cast<ScanModeBillingPage*>(this)->holders_.cart().itemState();
    if (!state) return -1;
    const auto lines = state->cartItems();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == shown[static_cast<std::size_t>(row)]) return static_cast<int>(i);
    }
    return -1;
}

void ScanModeBillingPage::setCartFilter(const QString& filter) {
    cartFilter_ = filter;
    onPricedChanged();
}

void ScanModeBillingPage::onCartChanged() {
    const auto* state = holders_.cart().itemState();
    if (!state) {
        holders_.calculateCart().clearCalculation();
        onPricedChanged();
        return;
    }
    zt_logging::runGuarded(cart::priceCartState(&holders_.calculateCart(), holders_.cart().state(), std::nullopt, false),
                           kScanPageTag);
    onPricedChanged();
}

void ScanModeBillingPage::onPricedChanged() {
    const QString currency = scanPageCurrency();
    const auto& priced = holders_.calculateCart().state();
    QPointer<ScanModeBillingPage> self(this);
    const auto call = [self](void (ScanModeBillingPage::*op)(int)) {
        return [self, op](int row) { if (self) (self.data()->*op)(row); };
    };
    ScanModeCartTable::Inputs in;
    in.lines = shownLines();
    in.lineDisplays = buildScanModeLineDisplays(in.lines, priced.lineAmountDetails, currency);
    in.currency = currency;
    in.onDecrement = call(&ScanModeBillingPage::onDecrement);
    in.onDelete = call(&ScanModeBillingPage::onDelete);
    in.onIncrement = [self](int row) { if (self) zt_logging::runGuarded(self->onIncrement(row), kScanPageTag); };
    in.onPriceEdit = [self](int row) { if (self) zt_logging::runGuarded(self->onPriceEdit(row), kScanPageTag); };
    in.onEmptyTap = [self] { if (self) self->search_->setFocus(); };
    table_->setInputs(std::move(in));

    const auto* state = holders_.cart().itemState();
    ScanModeFooter::Inputs fin;
    fin.figures = ScanModeFooterFigures::from(priced.amountDetail, state ? state->cartItems() : std::vector<cart::CartItemPtr>{});
    fin.currency = currency;
    fin.showProforma = zt_core::SettingHelper::isEnableProformaInvoice();
    fin.openPaymentShortcut = QStringLiteral("Shift+P");
    fin.onSettle = [self] { if (self) zt_logging::runGuarded(self->handleSettleTap(), kScanPageTag); };
    fin.onClear = [self] { if (self) self->handleClearTap(); };
    footer_->setInputs(std::move(fin));
}

QCoro::Task<void> ScanModeBillingPage::handleScannedBarcode(QString code) {
    QPointer<ScanModeBillingPage> self(this);
    auto outcome = co_await scanFlow_->scan(std::move(code));
    if (!self) co_return;
    co_await applyScanOutcome(std::move(outcome));
}

QCoro::Task<void> ScanModeBillingPage::applyScanOutcome(ScanOutcome outcome) {
    QPointer<ScanModeBillingPage> self(this);
    if (const auto* message = std::get_if<ScanShowMessage>(&outcome)) {
        zt_core::showSnackBar(this, message->message);
    } else if (const auto* tap = std::get_if<ScanTapProduct>(&outcome)) {
        handler_->handleProductTap(AddProductRequest{tap->product}, std::nullopt);
    } else if (const auto* choose = std::get_if<ScanChooseProduct>(&outcome)) {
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
        if (!add->resolveQuantity) {
            handler_->addProductToCart(add->product, add->quantity, options);
            co_return;
        }
        std::shared_ptr<GetMeasurementUnit> units;
        if (zt_core::CoreDependencyInjection::isRegistered<GetMeasurementUnit>()) {
            units = zt_core::CoreDependencyInjection::inject<GetMeasurementUnit>();
        }
        const BarcodeQuantityResolver resolver(units);
        auto resolving = resolver.resolve(add->payload, add->product, add->price);
        const auto resolved = co_await std::move(resolving);
        if (!self) co_return;
        options.updatePrice = resolved.price;
        options.measurementUnit = resolved.measurementUnit;
        options.baseUnit = resolved.baseUnit;
        handler_->addProductToCart(add->product, resolved.quantity, options);
    }
}

QCoro::Task<void> ScanModeBillingPage::onIncrement(int row) {
    const int index = cartIndexOf(row);
    if (index < 0) co_return;
    const auto line = holders_.cart().itemState()->cartItems()[static_cast<std::size_t>(index)];
    holders_.cart().add(cart::IncreaseQtyEvent(line, 1, line->unit, index));
}

void ScanModeBillingPage::onDecrement(int row) {
    const int index = cartIndexOf(row);
    if (index < 0) return;
    const auto line = holders_.cart().itemState()->cartItems()[static_cast<std::size_t>(index)];
    // The line stays at its last unit: removing it is the delete button's.
    if (line->qty - 1 <= 0) return;
    holders_.cart().add(cart::DecreaseQtyEvent(line, 1, index));
}

void ScanModeBillingPage::onDelete(int row) {
    const int index = cartIndexOf(row);
    if (index >= 0) holders_.cart().add(cart::RemoveItemEvent(index));
}

QCoro::Task<void> ScanModeBillingPage::onPriceEdit(int row) {
    QPointer<ScanModeBillingPage> self(this);
    const int index = cartIndexOf(row);
    if (index < 0) co_return;
    const auto line = holders_.cart().itemState()->cartItems()[static_cast<std::size_t>(index)];
    PermissionGateOptions options;
    options.enforceWhenMissing = true;
    options.mountedCheck = [self] { return !self.isNull(); };
    const bool allowed = co_await PermissionGate::ensure(
        this, tr("Please authenticate with an authorised employee to change the price of this item."),
        QStringLiteral("ALLOW_VARIABLE_PRICING"), options);
    if (!self || !allowed) co_return;
    const auto text = co_await zt_widgets::showSingleFieldDialog(this, QString::number(line->price), tr("Set Product Price"),
                                                                 zt_widgets::FieldKeyboard::decimal);
    if (!self || !text) co_return;
    bool ok = false;
    const double price = text->trimmed().toDouble(&ok);
    if (ok) holders_.cart().add(cart::UpdateCartPrice(line, price));
}

std::optional<qint64> ScanModeBillingPage::selectedChannelId() {
    if (const auto channel = holders_.channels().selectedChannel()) return channel->channelID;
    return std::nullopt;
}

QCoro::Task<void> ScanModeBillingPage::handleSettleTap() {
    QPointer<ScanModeBillingPage> self(this);
    const auto* state = holders_.cart().itemState();
    if (!state || state->cartItems().empty()) co_return;
    if (zt_core::SettingHelper::isMandateCustomerInfoInOrder() && !holders_.selectedCustomer().state()) {
        zt_core::showSnackBar(this, tr(kScanCustomerRequired));
        co_return;
    }
    zt_core::PaymentRequest request;
    request.transactionType = QStringLiteral("payment");
    request.amountDetail = holders_.calculateCart().state().amountDetail;
    request.validatePan = false;
    auto& checkout = ScanModeCheckout::shared();
    if (!checkout.pay) co_return;
    const auto paid = co_await checkout.pay(this, std::move(request), state->itemSummary());
    if (!self || !paid) co_return;
    const auto* now = holders_.cart().itemState();
    if (!now) co_return;
    std::optional<qint64> customerId;
    if (const auto& customer = holders_.selectedCustomer().state()) customerId = customer->id;
    holders_.createOrder().createOrder(
        saleCreateOrderInput(*now, holders_.calculateCart().state(), *paid, customerId, selectedChannelId()));
}

void ScanModeBillingPage::onOrderSaverChanged() {
    const auto& state = holders_.createOrder().state();
    if (const auto* error = std::get_if<CreateOrderError>(&state)) {
        zt_core::showSnackBar(this, error->message);
        return;
    }
    const auto* saved = std::get_if<CreateOrderResult>(&state);
    if (!saved) return;
    lastSale_ = *saved;
    if (saleReplacesHeldOrder(holders_.cart().orderId)) holders_.holdOrders().add(DeleteHoldOrder{*holders_.cart().orderId});
    auto& checkout = ScanModeCheckout::shared();
    QPointer<ScanModeBillingPage> self(this);
    const auto print = [self] {
        auto& c = ScanModeCheckout::shared();
        if (self && self->lastSale_ && c.printReceipt) {
            zt_logging::runGuarded(c.printReceipt(self.data(), *self->lastSale_), kScanPageTag);
        }
    };
    if (checkout.showSuccess) checkout.showSuccess(this, *saved, print);
    print();
    emit saleSaved();
}

void ScanModeBillingPage::handleClearTap() {
    const auto* state = holders_.cart().itemState();
    if (!state || state->cartItems().empty()) return;
    QPointer<ScanModeBillingPage> self(this);
    zt_widgets::ConfirmDialog::open(this, tr("Clear Cart"), tr("Are you sure you want to clear the cart?"), [self] {
        if (self) self->holders_.cart().add(cart::ClearCartEvent{});
    });
}

void ScanModeBillingPage::dispatchShortcut(const QString& id) {
    if (id == u"open_payment") {
        zt_logging::runGuarded(handleSettleTap(), kScanPageTag);
    } else if (id == u"focus_search") {
        search_->setFocus();
    } else if (id == u"clear_cart") {
        handleClearTap();
    }
    // Every other id ("pay_cash", "new_sale" ...) belongs to other screens.
}

}  // namespace rodi
