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
#include "rodi/domain/billing/page/billing_payment_recovery.h"

namespace zt_payment {
class PaymentBloc;
}

namespace rodi {

class BillingPage;
class BillingPageState;

class BillingCheckoutScreen : public BillingCheckoutHost, public PaymentRecoveryHost {
public:
    explicit BillingCheckoutScreen(BillingPage* page);
    // Any selling page over its own billing state (the scan-mode page): the
    // state's host is the page, both live as long as this screen.
    BillingCheckoutScreen(QWidget* page, BillingPageState& state, std::shared_ptr<const BillingParam> param);
    ~BillingCheckoutScreen() override;

    BillingCheckout& checkout() { return *checkout_; }
    // "Generate E-Way Bill" of the more options: needs a selected customer;
    // the form's details become the e-way bill of the next saved sale.
    QCoro::Task<void> openEWayBillForm();
    PaymentHandOverScreen& screen() { return screen_; }

    // Where the pages that other screens own open; tests replace them. The
    // defaults push the cart page over the screen's holders, the sales
    // details page and the new proforma page.
    static std::function<void(QWidget* page, std::shared_ptr<const BillingParam> param)>& cartPageHook();
    static std::function<QCoro::Task<std::optional<SalesTransactionDraft>>(QWidget*, SalesDetailsOpening)>&
    salesDetailsHook();
    static std::function<QCoro::Task<std::optional<RequestNewProforma>>(QWidget*, ProformaOpening)>& newProformaHook();
    // Where the documents' gate reads the sales configuration and customers.
    static std::function<SalesGateSources()>& salesGateHook();

    PaymentHandOverHost& paymentScreen() override { return screen_; }
    void openCartPage() override;
    void showRetryAlert(const QString& title, const QString& message, std::function<void()> retry) override;
    void showLiteSuccess(const QString& message) override;
    void openOrderSuccess(const CreateOrderResult& result, std::function<void()> printReceipt) override;
    void openProformaSuccess(const ProformaInvoiceCreated& created) override;
    void openHoldSuccess(const zt_core::HoldOrder& held) override;
    std::shared_ptr<GetPrinterCubit> printers() override;
    void showPrinterResult(const GenericPrintResponse& response, std::function<void()> reprint = {}) override;
    QCoro::Task<std::optional<SalesTransactionDraft>> openSalesDetails(SalesDetailsOpening opening) override;
    QCoro::Task<std::optional<RequestNewProforma>> openNewProforma(ProformaOpening opening) override;
    QCoro::Task<bool> stripCustomDiscounts() override;

    // The page's payment holder, which looks for an interrupted terminal
    // payment when the page opens; none when the store keeps no such records.
    zt_payment::PaymentBloc* paymentBloc() const { return paymentBloc_; }
    BillingPaymentRecovery* recovery() const { return recovery_.get(); }
    void openRecoveryDialog(const zt_database::PendingPaymentEntityData& record,
                            PaymentRecoveryActions actions) override;
    bool isRecoveryDialogOpen() const override;
    void closeRecoveryDialog() override;
    void showErrorAlert(const QString& title, const QString& message) override;
    void pollPendingPayment(const zt_database::PendingPaymentEntityData& record) override;

    // The till's printers as the program registers them; none without them.
    static std::shared_ptr<GetPrinterCubit> printersFromLocator();

private:
    QPointer<QWidget> page_;
    QPointer<BillingPageState> state_;
    PaymentHandOverScreen screen_;
    std::shared_ptr<GetPrinterCubit> printers_;
    std::unique_ptr<BillingCheckout> checkout_;
    zt_payment::PaymentBloc* paymentBloc_ = nullptr;
    std::unique_ptr<BillingPaymentRecovery> recovery_;
    QPointer<QWidget> recoveryDialog_;
};

}  // namespace rodi
