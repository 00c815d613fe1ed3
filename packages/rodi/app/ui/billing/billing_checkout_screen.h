#pragma once

// The billing page's checkout on the screen: the payment page, the cart
// page, the alerts, the success pages, the printers and the documents'
// pages that BillingCheckout asks for.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>

#include "rodi/app/ui/billing/payment_hand_over_opener.h"
#include "rodi/domain/billing/page/billing_checkout.h"

namespace rodi {

class BillingPage;

class BillingCheckoutScreen : public BillingCheckoutHost {
public:
    explicit BillingCheckoutScreen(BillingPage* page);
    ~BillingCheckoutScreen() override;

    BillingCheckout& checkout() { return *checkout_; }
    PaymentHandOverScreen& screen() { return screen_; }

    // Where the pages that other screens own open; tests and those screens
    // replace them. The defaults open a not-built page (the cart) or answer
    // nothing (the documents' pages).
    static std::function<void(QWidget* page, std::shared_ptr<const BillingParam> param)>& cartPageHook();
    static std::function<QCoro::Task<std::optional<SalesTransactionDraft>>(QWidget*, SalesDetailsOpening)>&
    salesDetailsHook();
    static std::function<QCoro::Task<std::optional<RequestNewProforma>>(QWidget*, ProformaOpening)>& newProformaHook();

    PaymentHandOverHost& paymentScreen() override { return screen_; }
    void openCartPage() override;
    void showRetryAlert(const QString& title, const QString& message, std::function<void()> retry) override;
    void showLiteSuccess(const QString& message) override;
    void openOrderSuccess(const CreateOrderResult& result, std::function<void()> printReceipt) override;
    void openProformaSuccess(const ProformaInvoiceCreated& created) override;
    GetPrinterCubit* printers() override;
    void showPrinterResult(const GenericPrintResponse& response) override;
    QCoro::Task<std::optional<SalesTransactionDraft>> openSalesDetails(SalesDetailsOpening opening) override;
    QCoro::Task<std::optional<RequestNewProforma>> openNewProforma(ProformaOpening opening) override;
    QCoro::Task<bool> stripCustomDiscounts() override;

private:
    QPointer<BillingPage> page_;
    PaymentHandOverScreen screen_;
    std::unique_ptr<GetPrinterCubit> printers_;
    std::unique_ptr<BillingCheckout> checkout_;
};

}  // namespace rodi
