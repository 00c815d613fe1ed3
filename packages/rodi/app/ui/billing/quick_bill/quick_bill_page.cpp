#include "rodi/app/ui/billing/quick_bill/quick_bill_page.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/billing/scan_mode/scan_mode_billing_page.h"
#include "rodi/app/ui/billing/scan_mode/scan_mode_widgets.h"
#include "rodi/app/ui/custom_item/add_custom_item_page.h"
#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/models/restaurant/order_status_model.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/order_success_page.h"

namespace rodi {

namespace {

constexpr const char* kQuickBillTag = "QuickBillPage";

QString quickBillCurrency() {
    const QString code = zt_auth::SessionManager::instance().currencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

QLabel* quickBillNote(const QString& title, const QString& subtitle, const QString& name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("<b>%1</b><br><span style='color:#667085'>%2</span>").arg(title, subtitle), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

QCoro::Task<void> QuickBillPage::navigate(QWidget* context) {
    auto* page = new QuickBillPage(context && zt_core::ContextExt::isLarge(context));
    zt_logging::runGuarded(
        [](QWidget* c, QWidget* p) -> QCoro::Task<void> { co_await zt_core::AppNavigator::push(c, p); }(context, page),
        kQuickBillTag);
    co_return;
}

QuickBillPage::QuickBillPage(bool large, QWidget* parent)
    : QWidget(parent), large_(large), holders_(BillingCatalogueSources{}, std::nullopt) {
    setObjectName(QStringLiteral("quickBillPage"));
    setAutoFillBackground(true);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(16, 12, 16, 12);
    auto* title = new QLabel(tr("Quick Bill"), this);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    root_->addWidget(title);

    editing_ = new QWidget(this);
    auto* editing = new QVBoxLayout(editing_);
    editing->setContentsMargins(0, 0, 0, 0);
    // The custom item panel.
    auto* left = new QWidget(editing_);
    left->setObjectName(QStringLiteral("quickBillCustomItem"));
    left->setStyleSheet(QStringLiteral("QWidget#quickBillCustomItem{background:#EEF4FF;border-radius:8px;}"));
    auto* l = new QVBoxLayout(left);
    l->addWidget(quickBillNote(QStringLiteral("Custom Item"), QStringLiteral("Add a one-off item to the bill"),
                               QStringLiteral("quickBillCustomItemHeader"), left));
    QPointer<QuickBillPage> self(this);
    auto* form = new AddCustomItemForm(
        &holders_.cart(),
        [self](const zt_core::Product& product, const zt_core::MeasurementUnit& unit) {
            if (self) self->addCustomItem(product, unit);
        },
        left);
    form->setObjectName(QStringLiteral("quickBillForm"));
    l->addWidget(form, 1);
    // The cart.
    auto* middle = new QWidget(editing_);
    auto* m = new QVBoxLayout(middle);
    m->setContentsMargins(0, 0, 0, 0);
    cart_ = new ScanModeCartTable(middle);
    m->addWidget(cart_, 1);
    // The payment panel.
    paymentPanel_ = new QWidget(editing_);
    paymentPanel_->setObjectName(QStringLiteral("quickBillPaymentPanel"));
    auto* p = new QVBoxLayout(paymentPanel_);
    auto* payButton = new QPushButton(tr("Pay"), paymentPanel_);
    payButton->setObjectName(QStringLiteral("quickBillPay"));
    connect(payButton, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(pay(), kQuickBillTag); });
    p->addStretch(1);
    p->addWidget(quickBillNote(tr("No payment available"), tr("Add items to enable payments"),
                               QStringLiteral("quickBillNoPayment"), paymentPanel_));
    p->addWidget(payButton);
    p->addStretch(1);

    if (large_) {
        auto* row = new QHBoxLayout;
        row->addWidget(left, 1);
        row->addWidget(middle, 1);
        row->addWidget(paymentPanel_, 1);
        editing->addLayout(row, 1);
    } else {
        pages_ = new QStackedWidget(editing_);
        pages_->addWidget(left);
        pages_->addWidget(middle);
        pages_->addWidget(paymentPanel_);
        editing->addWidget(pages_, 1);
        auto* bar = new QHBoxLayout;
        back_ = new QPushButton(tr("Back"), editing_);
        back_->setObjectName(QStringLiteral("quickBillBack"));
        connect(back_, &QPushButton::clicked, this, [this] { goBack(); });
        forward_ = new QPushButton(editing_);
        forward_->setObjectName(QStringLiteral("quickBillForward"));
        connect(forward_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(goForward(), kQuickBillTag); });
        bar->addWidget(back_);
        bar->addStretch(1);
        bar->addWidget(forward_);
        editing->addLayout(bar);
    }
    root_->addWidget(editing_, 1);

    connect(&holders_.cart(), &zt_core::StateNotifier::stateChanged, this, [this] { onCartChanged(); });
    connect(&holders_.calculateCart(), &zt_core::StateNotifier::stateChanged, this, [this] { rebuildCart(); });
    connect(&holders_.createOrder(), &zt_core::StateNotifier::stateChanged, this, [this] { onOrderChanged(); });
    showPage(0);
    rebuildCart();
}

void QuickBillPage::addCustomItem(const zt_core::Product& product, const zt_core::MeasurementUnit& unit) {
    auto line = std::make_shared<zt_core::CartItem>(
        quickBillCartLine(product, unit, quickBillBatchVariantId(QDateTime::currentDateTime())));
    holders_.cart().add(cart::AddItemEvent(line, line->qty, false));
}

void QuickBillPage::showPage(int page) {
    pager_.currentPage = page;
    if (!pages_) return;
    pages_->setCurrentIndex(page);
    back_->setEnabled(pager_.backEnabled());
    forward_->setText(pager_.forwardLabel());
}

void QuickBillPage::goBack() { showPage(pager_.back().currentPage); }

QCoro::Task<void> QuickBillPage::goForward() {
    if (pager_.onPayment()) {
        co_await pay();
        co_return;
    }
    showPage(pager_.forward().currentPage);
}

void QuickBillPage::onCartChanged() {
    const auto* state = holders_.cart().itemState();
    if (!state) {
        holders_.calculateCart().clearCalculation();
        rebuildCart();
        return;
    }
    zt_logging::runGuarded(cart::priceCartState(&holders_.calculateCart(), holders_.cart().state(), std::nullopt, true),
                           kQuickBillTag);
    rebuildCart();
}

void QuickBillPage::rebuildCart() {
    const auto* state = holders_.cart().itemState();
    ScanModeCartTable::Inputs in;
    in.currency = quickBillCurrency();
    if (state) in.lines = state->cartItems();
    in.lineDisplays = buildScanModeLineDisplays(in.lines, holders_.calculateCart().state().lineAmountDetails, in.currency);
    QPointer<QuickBillPage> self(this);
    in.onDelete = [self](int row) { if (self) self->holders_.cart().add(cart::RemoveItemEvent(row)); };
    // Every line is shown, so a row is its line's index in the cart.
    in.onIncrement = [self](int row) {
        if (!self) return;
        const auto lines = self->holders_.cart().getCartItems();
        if (row < static_cast<int>(lines.size())) {
            self->holders_.cart().add(cart::IncreaseQtyEvent(lines[static_cast<std::size_t>(row)], 1,
                                                             lines[static_cast<std::size_t>(row)]->unit, row));
        }
    };
    in.onDecrement = [self](int row) {
        if (!self) return;
        const auto lines = self->holders_.cart().getCartItems();
        if (row < static_cast<int>(lines.size()) && lines[static_cast<std::size_t>(row)]->qty > 1) {
            self->holders_.cart().add(cart::DecreaseQtyEvent(lines[static_cast<std::size_t>(row)], 1, row));
        }
    };
    cart_->setInputs(std::move(in));
    const bool hasLines = state && !state->cartItems().empty();
    if (auto* none = paymentPanel_->findChild<QLabel*>(QStringLiteral("quickBillNoPayment"))) none->setVisible(!hasLines);
    if (auto* pay = paymentPanel_->findChild<QPushButton*>(QStringLiteral("quickBillPay"))) {
        pay->setVisible(hasLines);
        pay->setText(tr("Pay") + QStringLiteral(" ") +
                     zt_core::NumberFormatter::price(holders_.calculateCart().state().amountDetail.total(), quickBillCurrency()));
    }
}

QCoro::Task<void> QuickBillPage::pay() {
    QPointer<QuickBillPage> self(this);
    auto& checkout = ScanModeCheckout::shared();
    if (!checkout.pay) co_return;
    zt_core::PaymentRequest request;
    request.amountDetail = holders_.calculateCart().state().amountDetail;
    request.validatePan = false;
    const auto paid = co_await checkout.pay(this, std::move(request), {});
    if (!self || !paid) co_return;
    co_await completePayment(*paid);
}

QCoro::Task<void> QuickBillPage::completePayment(zt_payment::ZTPaymentSuccess payment) {
    QPointer<QuickBillPage> self(this);
    auto guard = zt_core::CoreDependencyInjection::inject<zt_core::NetworkGuard>();
    const bool online = co_await guard->ensureBilling(this);
    if (!self || !online) co_return;
    const auto* state = holders_.cart().itemState();
    if (!state || state->cartItems().empty()) {
        zt_core::showSnackBar(this, tr("No items in cart"));
        co_return;
    }
    std::optional<qint64> customerId;
    if (const auto& customer = holders_.selectedCustomer().state()) customerId = customer->id;
    holders_.createOrder().createOrder(
        quickBillCreateOrderInput(*state, holders_.calculateCart().state(), payment, customerId));
}

void QuickBillPage::onOrderChanged() {
    const auto* saved = std::get_if<CreateOrderResult>(&holders_.createOrder().state());
    if (!saved || success_) return;
    zt_widgets::OrderSuccessPageOptions options;
    options.currency = quickBillCurrency();
    QPointer<QuickBillPage> self(this);
    options.onPrintReceipt = [self] { if (self) zt_logging::runGuarded(self->printReceipt(), kQuickBillTag); };
    success_ = new zt_widgets::OrderSuccessPageWidget(
        zt_core::OrderStatusModel::fromSummary(saved->orderSummary, saved->payments), options, this);
    success_->setObjectName(QStringLiteral("quickBillSuccess"));
    editing_->hide();
    root_->addWidget(success_, 1);
}

QCoro::Task<void> QuickBillPage::printReceipt() {
    const auto* saved = std::get_if<CreateOrderResult>(&holders_.createOrder().state());
    auto& checkout = ScanModeCheckout::shared();
    if (!saved || !checkout.printReceipt) co_return;
    co_await checkout.printReceipt(this, *saved);
}

}  // namespace rodi
