#include "rodi/app/ui/billing/billing_checkout_screen.h"

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/utils/discount_guards.h"
#include "rodi/app/utils/print_helper/printer_error_helper.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_core/models/restaurant/order_status_model.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace rodi {

namespace {
const QString kCheckoutScreenTag = QStringLiteral("BillingCheckoutScreen");
}

BillingCheckoutScreen::BillingCheckoutScreen(BillingPage* page)
    : page_(page), screen_(page, &page->pageState().holders().selectedCustomer()) {
    QPointer<BillingPage> alive(page);
    screen_.shown = [alive] { return alive && alive->stillShown(); };
    screen_.clearsCart = &page->pageState().holders().cart();
    checkout_ = std::make_unique<BillingCheckout>(page->pageState(), page->param(), *this);
    checkout_->install();
}

BillingCheckoutScreen::~BillingCheckoutScreen() {
    checkout_.reset();
    printers_.reset();
}

std::function<void(QWidget*, std::shared_ptr<const BillingParam>)>& BillingCheckoutScreen::cartPageHook() {
    static std::function<void(QWidget*, std::shared_ptr<const BillingParam>)> hook =
        [](QWidget* page, std::shared_ptr<const BillingParam>) {
            zt_core::AppNavigator::openPush(page, new NotBuiltPage(QStringLiteral("Cart"),
                                                                   QStringLiteral("The cart page is not built yet.")));
        };
    return hook;
}

std::function<QCoro::Task<std::optional<SalesTransactionDraft>>(QWidget*, SalesDetailsOpening)>&
BillingCheckoutScreen::salesDetailsHook() {
    static std::function<QCoro::Task<std::optional<SalesTransactionDraft>>(QWidget*, SalesDetailsOpening)> hook =
        [](QWidget*, SalesDetailsOpening) -> QCoro::Task<std::optional<SalesTransactionDraft>> { co_return std::nullopt; };
    return hook;
}

std::function<QCoro::Task<std::optional<RequestNewProforma>>(QWidget*, ProformaOpening)>&
BillingCheckoutScreen::newProformaHook() {
    static std::function<QCoro::Task<std::optional<RequestNewProforma>>(QWidget*, ProformaOpening)> hook =
        [](QWidget*, ProformaOpening) -> QCoro::Task<std::optional<RequestNewProforma>> { co_return std::nullopt; };
    return hook;
}

void BillingCheckoutScreen::openCartPage() {
    if (page_) cartPageHook()(page_, page_->param());
}

void BillingCheckoutScreen::showRetryAlert(const QString& title, const QString& message, std::function<void()> retry) {
    if (!page_) return;
    zt_core::AlertDialogOptions options;
    options.message = message;
    options.onPositiveTap = std::move(retry);
    zt_core::openAlertDialog(page_, QStringLiteral("Retry"), title, options);
}

void BillingCheckoutScreen::showLiteSuccess(const QString& message) {
    if (page_) zt_widgets::LiteSuccessDialog::open(page_, message);
}

void BillingCheckoutScreen::openOrderSuccess(const CreateOrderResult& result, std::function<void()> printReceipt) {
    if (!page_) return;
    OrderSuccessPage::Options options;
    options.onPrintReceipt = std::move(printReceipt);
    const zt_core::StatusScreenModel model = zt_core::OrderStatusModel::fromSummary(result.orderSummary, result.payments);
    zt_logging::runGuarded(OrderSuccessPage::navigate(page_, model, false, options), kCheckoutScreenTag);
}

void BillingCheckoutScreen::openProformaSuccess(const ProformaInvoiceCreated& created) {
    if (!page_) return;
    const zt_core::StatusScreenModel model = zt_core::PIStatusModel{created.report};
    zt_logging::runGuarded(OrderSuccessPage::navigate(page_, model), kCheckoutScreenTag);
}

GetPrinterCubit* BillingCheckoutScreen::printers() {
    using zt_core::CoreDependencyInjection;
    if (!printers_ && CoreDependencyInjection::isRegistered<PrinterUseCase>() &&
        CoreDependencyInjection::isRegistered<ReceiptSettingUseCase>()) {
        printers_ = std::make_unique<GetPrinterCubit>(CoreDependencyInjection::inject<PrinterUseCase>(),
                                                      CoreDependencyInjection::inject<ReceiptSettingUseCase>());
    }
    return printers_.get();
}

void BillingCheckoutScreen::showPrinterResult(const GenericPrintResponse& response) {
    if (page_) PrinterErrorHelper::showPrinterErrorMessage(page_, response);
}

QCoro::Task<std::optional<SalesTransactionDraft>> BillingCheckoutScreen::openSalesDetails(SalesDetailsOpening opening) {
    if (!page_) co_return std::nullopt;
    co_return co_await salesDetailsHook()(page_, std::move(opening));
}

QCoro::Task<std::optional<RequestNewProforma>> BillingCheckoutScreen::openNewProforma(ProformaOpening opening) {
    if (!page_) co_return std::nullopt;
    co_return co_await newProformaHook()(page_, std::move(opening));
}

QCoro::Task<bool> BillingCheckoutScreen::stripCustomDiscounts() {
    if (!page_) co_return false;
    CartItemState ports;
    if (const cart::CartItemState* state = page_->pageState().holders().cart().itemState()) {
        for (const cart::CartItemPtr& line : state->allCartItems()) ports.lines.push_back(*line);
        ports.appliedDiscounts2 = state->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
        ports.loyaltyId = state->loyaltyId;
        ports.loyaltyPoints = state->loyaltyPoints;
    }
    co_return co_await ProformaCustomDiscountGuardHelper::stripCustomDiscountsWithConfirmation(page_, ports);
}

}  // namespace rodi
