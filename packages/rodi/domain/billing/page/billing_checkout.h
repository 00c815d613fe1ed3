#pragma once

// The billing page's checkout: the proceed action (a sale to the cart page
// or the payment page, a document to its own flow), the payment hand-over,
// the sales-order, quotation and proforma flows within the store's sales
// configuration, and the reactions to the order holder's results (progress,
// success page, printing, retries, the failure dialog) and to the customer
// read for the receipt. Screens are reached through BillingCheckoutHost.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/page/payment_hand_over.h"
#include "rodi/domain/models/use_case_params.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/sales_order_config/resolved_operation_config.h"
#include "zt_core/sales_order_config/sales_order_config_scope.h"

namespace zt_core {
class SalesOrderConfigHelper;
}

namespace rodi {

class BillingPageState;
class GetPrinterCubit;

// Why a sales document may not be generated; none: it may.
enum class SalesGenerationBlock { notAllowed, maxItems, customerType };

// What the sales details page is opened with.
struct SalesDetailsOpening {
    OrderTransactionType kind = OrderTransactionType::salesOrder;
    zt_core::AmountDetail amountDetail;
    zt_core::BundleChildAmounts bundleChildAmounts;
    std::vector<zt_core::CartItem> newLines;
    zt_core::LineAmounts lineAmounts;
    std::vector<zt_core::DeliveryPlanDetail> initialDeliveryPlan;
    std::optional<QDateTime> initialReferenceDate;
    std::optional<QString> initialNotes;
};

// What the new proforma page is opened with.
struct ProformaOpening {
    std::vector<zt_core::CartItem> newLines;
    zt_core::AmountDetail amountDetail;
    zt_core::LineAmounts lineAmounts;
    zt_core::BundleChildAmounts bundleChildAmounts;
};

inline constexpr const char* kProformaBundleMessage = "Proforma invoice is not supported when cart has bundle items";

// The screen side of the checkout, beyond the payment hand-over's.
class BillingCheckoutHost {
public:
    virtual ~BillingCheckoutHost() = default;

    virtual PaymentHandOverHost& paymentScreen() = 0;
    // The price detail sheet, closed before proceeding.
    virtual void closeDetailSheet() {}
    // The cart page (a restaurant order's or the retail one).
    virtual void openCartPage() = 0;
    // An alert dialog with "Cancel" and "Retry"; "Retry" runs `retry`.
    virtual void showRetryAlert(const QString& title, const QString& message, std::function<void()> retry) = 0;
    virtual void showLiteSuccess(const QString& message) = 0;
    // The sale's success page; its print-receipt action runs `printReceipt`.
    virtual void openOrderSuccess(const CreateOrderResult& result, std::function<void()> printReceipt) = 0;
    virtual void openProformaSuccess(const ProformaInvoiceCreated& created) = 0;
    // The success page of a held sale: its total and its held order's id.
    virtual void openHoldSuccess(const zt_core::HoldOrder& held) = 0;
    // The printers of the till; none: nothing is printed. Shared, so a job
    // outlives a page closed while it prints.
    virtual std::shared_ptr<GetPrinterCubit> printers() = 0;
    // The outcome of a print job; `reprint`, when given, is offered to print
    // the document again.
    virtual void showPrinterResult(const GenericPrintResponse& response, std::function<void()> reprint = {}) = 0;
    // The documents' pages; none when closed without an answer.
    virtual QCoro::Task<std::optional<SalesTransactionDraft>> openSalesDetails(SalesDetailsOpening opening) = 0;
    virtual QCoro::Task<std::optional<RequestNewProforma>> openNewProforma(ProformaOpening opening) = 0;
    // The run-time custom discounts removed after the review-cart dialog;
    // false stops a proforma.
    virtual QCoro::Task<bool> stripCustomDiscounts() = 0;
};

// The sales configuration and the customer a gate reads; tests give their own.
struct SalesGateSources {
    std::function<QCoro::Task<zt_core::ResolvedOperationConfig>(QString service, zt_core::SalesOrderConfigScope)> config;
    std::function<QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>>(qint64 customerId)> customer;
    static SalesGateSources fromLocator();
};

class BillingCheckout : public QObject {
    Q_OBJECT
public:
    // `param` is the page's (none: a plain sale).
    BillingCheckout(BillingPageState& page, std::shared_ptr<const BillingParam> param, BillingCheckoutHost& host,
                    SalesGateSources gate = SalesGateSources::fromLocator(), QObject* parent = nullptr);
    ~BillingCheckout() override;

    // Listens to the order holder (every state) and the customer read.
    void install();

    QCoro::Task<void> handleProceedTap();
    // Whether the proceed tap opens the payment page, as the payment shortcut
    // does, in a window of that size: the button shows the shortcut only then.
    bool proceedOpensPayment(bool largeWindow) const;
    QCoro::Task<void> navigateToPayment();
    // The payment shortcut: the payment page, online checked first, whatever
    // the window's width; once at a time.
    QCoro::Task<void> handlePaymentShortcut();
    void navigateToCartPage();
    PaymentHandOver& handOver();

    // The order holder's results and the customer read for the receipt.
    void onCreateOrderState();
    void onGetCustomerState();
    // A held order ("TO…") restored into the cart is deleted once sold:
    // `heldOrderId` when the sale names it, else the cart's order id.
    void checkHoldOrderAndDelete(const std::optional<QString>& heldOrderId = std::nullopt);
    // Scan mode releases a restored held order only for a saved sale, never
    // for a proforma or another document made from its cart.
    void setReleasesHeldOrderOnlyOnSale(bool value) { heldOrderOnlyOnSale_ = value; }

    // Sales orders and quotations.
    QCoro::Task<void> startSalesTransactionFlow(OrderTransactionType kind);
    QCoro::Task<std::optional<SalesGenerationBlock>> generationBlockReason(OrderTransactionType kind, int newLines,
                                                                           qint64 customerId);
    // The block of a resolved configuration before the customer type.
    static std::optional<SalesGenerationBlock> configBlock(const zt_core::ResolvedOperationConfig& config,
                                                           OrderTransactionType kind, int newLines);
    QCoro::Task<bool> isCustomerTypeBlocked(zt_core::ResolvedOperationConfig config, qint64 customerId);
    static QString blockMessage(SalesGenerationBlock block);
    zt_core::SalesOrderConfigScope configScope() const;
    bool isConvertingSQToSO() const;

    // Proforma invoices.
    QCoro::Task<void> startProformaFlow(bool collectPayment = false);
    // The proforma page's input: the new lines and the priced cart; none
    // when a new line is a bundle (kProformaBundleMessage).
    static std::optional<ProformaOpening> proformaOpeningOf(const cart::CartItemState& state,
                                                            const cart::CalculateCartState& priced);
    void handleCreateProforma(RequestNewProforma request, std::vector<zt_core::OrderPayment> payments = {});
    QCoro::Task<std::optional<std::vector<zt_core::OrderPayment>>> collectProformaPayment(RequestNewProforma request);

    // Printing.
    QCoro::Task<void> tryPrint(CreateOrderResult result, std::optional<zt_core::CustomerDetail> customer);
    // The receipt again, alone: what the failure bar of a sale offers.
    QCoro::Task<void> reprintReceipt(CreateOrderResult result, std::optional<zt_core::CustomerDetail> customer);
    std::function<void()> receiptReprint(CreateOrderResult result, std::optional<zt_core::CustomerDetail> customer);
    QCoro::Task<void> tryPrintSalesOrder(zt_core::CreateSalesOrderRequest request, QString message,
                                         std::optional<QString> salesOrderId);
    QCoro::Task<void> tryPrintProforma(ProformaInvoiceCreated created);
    // A saved sale's receipt on the till's printers, with the store's print
    // data; `kot` also prints its kitchen ticket. Every selling screen
    // prints through it.
    static QCoro::Task<GenericPrintResponse> printSaleReceipt(std::shared_ptr<GetPrinterCubit> printers,
                                                              CreateOrderResult result,
                                                              std::optional<zt_core::CustomerDetail> customer,
                                                              std::optional<zt_core::KotPrintData> kot = std::nullopt);

private:
    bool mounted() const;
    PaymentHandOverHolders handOverHolders() const;
    // A failed sale kept for the outbox or found booked is sold: its table is
    // left as its booking leaves it (else its sent lines could be charged and
    // booked again), the other terminals told, and the table's page goes back
    // to the floor. The table step runs also when the page went meanwhile.
    std::function<void()> leaveTableWhenSold(const zt_core::CreateOrder& order);
    static QCoro::Task<void> leaveSoldTable(QPointer<BillingCheckout> self, CreateOrderServices services,
                                            zt_core::CreateOrder order);

    BillingPageState& page_;
    BillingCheckoutHost& host_;
    SalesGateSources gate_;
    std::unique_ptr<PaymentHandOverHost> screen_;
    std::shared_ptr<const BillingParam> param_;
    std::unique_ptr<PaymentHandOver> handOver_;
    std::vector<QMetaObject::Connection> connections_;
    bool heldOrderOnlyOnSale_ = false;
    bool paymentShortcutRunning_ = false;
};

}  // namespace rodi
