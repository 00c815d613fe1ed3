#pragma once

// The one state holder through which a selling screen saves a sale and every
// sales document: the paid sale (posted at once), the pending sale before a
// terminal payment, the held sale, quotations, sales orders and proforma
// invoices. One instance per selling screen, ended with it. States carry no
// equality: every emission reaches the listeners.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/e_way_bill_form_details.h"
#include "rodi/domain/models/use_case_params.h"
#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/pi_creation_response.h"
#include "zt_core/models/order/requests/dedo_dodi_request_data.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/user/user_info.h"
#include "zt_core/network/resource.h"
#include "zt_core/order_creation/order_creation_helper.h"
#include "zt_core/order_payload/create_order.h"
#include "zt_core/order_payload/create_proforma_invoice_request.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_core/order_payload/create_sales_quotation_request.h"

namespace zt_core {
class AppPreference;
class CreateOrderPayloadBuilder;
class IDGenerator;
}  // namespace zt_core
namespace zt_data_source {
class OutboxQueue;
}

namespace rodi {

class CreateOrderUseCase;
class DedoDodiOrderUseCase;
class GetCustomerUseCase;
class HoldOrderUseCase;
class InventoryUpdateUseCase;
class NectorRevertQueue;
class ResetTableUseCase;

// What the print builders and the success page read of a saved sale.
struct CreateOrderResult {
    zt_core::OrderCreationReportDTO orderCreationReport;
    QString invoiceNumber;
    zt_core::OrderSummaryDTO orderSummary;
    std::vector<zt_core::OrderPayment> payments;
    zt_core::CreateOrder order;
    // The held order ("TO…") the sale was billed from, as handed to the
    // payment page: the cart's own id is renamed by a terminal's pending save.
    std::optional<QString> heldOrderId;
};

struct CreateOrderInitial {};
struct CreateOrderLoading {};
// `order` is set only when a retry of the same order makes sense: the back
// office or the repository refused it for a reason other than a known id.
struct CreateOrderError {
    QString message;
    std::optional<zt_core::CreateOrder> order;
    // The held order the kept sale took off hold: a give-up puts it back.
    std::optional<zt_core::HoldOrder> heldOrder;
};
struct CreateOrderReadyToPrintWithCustomer {
    CreateOrderResult result;
    zt_core::CustomerDetail customer;
};
struct HoldOrderCreated {
    zt_core::HoldOrder order;
    bool flag = false;  // the caller's, handed back unchanged
};
struct SalesOrderCreated {
    zt_core::CreateSalesOrderRequest request;
    zt_core::GenericApiResponse reply;
};
struct SalesOrderError {
    QString message;
    zt_core::CreateSalesOrderRequest request;
};
struct SalesQuotationCreated {
    zt_core::GenericApiResponse reply;
};
struct SalesQuotationError {
    QString message;
    zt_core::CreateSalesQuotationRequest request;
};
struct SalesQuotationUpdated {};
struct SalesQuotationUpdateError {
    QString message;
    zt_core::CreateSalesQuotationRequest request;
};
struct ProformaInvoiceCreated {
    zt_core::CreateProformaInvoiceRequest request;
    zt_core::PICreationReport report;
};
struct CreateProformaOrderError {
    QString message;
    zt_core::CreateProformaInvoiceRequest request;
};

using CreateOrderState =
    std::variant<CreateOrderInitial, CreateOrderLoading, CreateOrderResult, CreateOrderError,
                 CreateOrderReadyToPrintWithCustomer, HoldOrderCreated, SalesOrderCreated, SalesOrderError,
                 SalesQuotationCreated, SalesQuotationError, SalesQuotationUpdated, SalesQuotationUpdateError,
                 ProformaInvoiceCreated, CreateProformaOrderError>;

// "PAID", "UNPAID", "PARTIALLY_PAID": the back office's payment-status codes.
enum class PaymentStatus { paid, unpaid, partiallyPaid };
QString paymentStatusText(PaymentStatus status);

// The inputs of a paid (or pending) sale, as the selling screen hands them.
struct CreateOrderInput {
    std::vector<zt_core::CartItem> cartItems;
    zt_core::AmountDetail amountDetail;
    std::optional<zt_core::UserInfo> billingUser;
    zt_core::BundleChildAmounts bundleChildAmountsByParentCartId;
    std::optional<qint64> customerId;
    zt_core::LineAmounts eachCartAmount;
    std::vector<zt_core::OrderPayment> paymentList;
    std::optional<QString> remarks;
    double changeBack = 0;
    std::optional<qint64> channelId;
    std::optional<QString> chargesDetails;
    std::optional<QString> discountDetails;
    std::optional<QString> customerPhone;
    std::optional<zt_core::DedoDodiRequestData> dedoDodiRequestData;
    bool isDedoDodi = false;
    bool isQuickBill = false;
    std::optional<zt_core::Json> loyaltyId;
    std::optional<zt_core::Json> loyaltyPoints;
    std::optional<QString> orderType;
    std::optional<QString> takeawayOrderId;
    // The held order ("TO…") this sale was billed from: a failed post kept
    // for the outbox takes it off hold.
    std::optional<QString> heldOrderId;
};

// A sale parked on the terminal; discounts and charges in the JSON form the
// cart keeps them in.
struct HoldOrderInput {
    std::vector<zt_core::CartItem> cartItems;
    zt_core::AmountDetail amountDetail;
    bool chargeAppliedManually = false;
    std::vector<zt_core::ApplyCharge> charges;
    std::optional<zt_core::SelectedCustomer> customer;
    bool discountAppliedManually = false;
    std::vector<zt_core::DiscountPtr> discounts;
    bool flag = false;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
    std::optional<QString> holdOrderId;  // the held order being held again
    std::optional<QString> transactionTypeCode;  // absent for a sale ("ORDER")
};

// The proforma form's result.
struct RequestNewProforma {
    QString proformaId;
    std::optional<QDate> expiryDate;
    QDate invoiceDate;
    QString note;
    zt_core::AmountDetail amountDetail;
    std::vector<zt_core::NewOrderItem> orderItems;
};

// Everything the saves use; fromLocator() takes the registered ones. Null
// members are left out of the steps that need them (logged), never a crash.
struct CreateOrderServices {
    std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()> sessionMeta;
    std::shared_ptr<zt_core::CreateOrderPayloadBuilder> payloads;
    std::shared_ptr<zt_core::IDGenerator> ids;
    std::shared_ptr<CreateOrderUseCase> createOrder;
    std::shared_ptr<zt_data_source::OutboxQueue> outbox;
    std::shared_ptr<GetCustomerUseCase> customers;
    std::shared_ptr<DedoDodiOrderUseCase> tableOrders;
    std::shared_ptr<ResetTableUseCase> resetTable;
    std::shared_ptr<InventoryUpdateUseCase> inventory;
    std::shared_ptr<HoldOrderUseCase> holdOrders;
    std::shared_ptr<NectorRevertQueue> nectorReverts;
    std::shared_ptr<zt_core::AppPreference> preferences;
    // Tells the other terminals that a table order was paid; empty when the
    // restaurant socket is not part of this build.
    std::function<QCoro::Task<void>(QString tempOrderId, std::optional<QString> parentOrderId)> syncCompleteOrder;
    // Tells the store's other terminals and the back office that a sold
    // table has no running order left. Set by the page that sells tables to
    // a channel that outlives it: the page may go before the sale's answer
    // (a second tap on the payment), and the table must still be told free.
    std::function<void(qint64 tableId)> tableFreed;
    std::function<QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>>(zt_core::CreateSalesQuotationRequest)>
        createSalesQuotation;
    std::function<QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>>(zt_core::CreateSalesQuotationRequest)>
        updateSalesQuotation;
    std::function<QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>>(zt_core::CreateSalesOrderRequest)>
        createSalesOrder;
    std::function<QCoro::Task<zt_core::Resource<zt_core::PICreationResponse>>(zt_core::CreateProformaInvoiceRequest)>
        createProforma;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Whether the back office lists the online order of that proforma
    // invoice id as billed: a refused sale of it is then final. Empty where
    // online orders are not read.
    std::function<QCoro::Task<bool>(QString proformaInvoiceId)> onlineOrderBilled;
    // A withdrawn sale's vouchers, held for it on the back office, are
    // released so the customer can spend them again. Empty: none is.
    std::function<QCoro::Task<QString>(zt_core::CreateOrder order)> releaseVouchers;

    static CreateOrderServices fromLocator();
};

class CreateOrderCubit : public zt_core::Cubit<CreateOrderState> {
    Q_OBJECT
public:
    explicit CreateOrderCubit(CreateOrderServices services, QObject* parent = nullptr);

    // Builds the payload (no state before it but its errors), logs it and
    // posts it through createOrderNow; the counters of a table order's own id
    // never move.
    void createOrder(CreateOrderInput input);
    // Loading, then the result or the error. The paid sale (but an online
    // order's) is queued in the outbox as a held task before its post
    // leaves, so a stop under the post or before the retry loses nothing; a
    // booked sale marks it done. A sale
    // the back office did not take (other than a known id) keeps it, with
    // its local rows, before its error shows, and nothing is sent while the
    // cashier decides; its retry (this call with the error's order) sends the
    // same order. A refusal for good withdraws it.
    void createOrderNow(zt_core::CreateOrder order, bool updateOrderId = true);
    QCoro::Task<void> createOrderTask(zt_core::CreateOrder order, bool updateOrderId = true);
    void createOrderReadyToPrintWithCustomer(CreateOrderResult result, zt_core::CustomerDetail customer);

    // The pending sale before a terminal payment: kept locally, never sent,
    // with its discount and charge details for a recovered cart;
    // the order id when stored, else none. No state but the payload's errors.
    // The paid save of the same sale then keeps its id and invoice number.
    QCoro::Task<std::optional<QString>> savePendingOrder(CreateOrderInput input);
    // The outcome only: HoldOrderCreated, or CreateOrderError.
    QCoro::Task<void> holdOrder(HoldOrderInput input);
    void createSalesQuotation(SalesTransactionDraft draft, std::optional<qint64> channelId,
                              std::optional<qint64> customerId);
    void updateSalesQuotation(SalesTransactionDraft draft, std::optional<qint64> channelId,
                              std::optional<qint64> customerId, QString quotationId);
    void createSalesOrder(SalesTransactionDraft draft, std::optional<qint64> channelId,
                          std::optional<qint64> customerId, std::vector<zt_core::OrderPayment> payments,
                          std::optional<QString> quotationId);
    void createProforma(RequestNewProforma form, std::optional<qint64> customerId,
                        std::vector<zt_core::OrderPayment> payments = {});
    // The retries of the error states, with the request they carry.
    void sendSalesQuotation(zt_core::CreateSalesQuotationRequest request, bool update);
    void sendSalesOrder(zt_core::CreateSalesOrderRequest request);
    void sendProforma(zt_core::CreateProformaInvoiceRequest request);

    // The e-way bill of the next paid sale; cleared by every saved sale.
    void setEWayBillFormDetails(std::optional<EWayBillFormDetails> details) { eWayBillFormDetails_ = std::move(details); }
    const std::optional<EWayBillFormDetails>& eWayBillFormDetails() const { return eWayBillFormDetails_; }
    int orderIdRetryCount() const { return orderIdRetryCount_; }

    // What a sold sale leaves of its table or takeaway ticket, as its booking
    // does: a dine-in table reset (or, shared with other orders, this order
    // closed and the other terminals told), a takeaway ticket paid or
    // closed; a table left with no running order is told free. Static so a sale kept for the outbox leaves its table even
    // when its page (and this holder) went meanwhile.
    static QCoro::Task<void> leaveTableOf(CreateOrderServices services, zt_core::CreateOrder order);
    const CreateOrderServices& services() const { return services_; }
    void setTableFreed(std::function<void(qint64 tableId)> tell) { services_.tableFreed = std::move(tell); }

    static PaymentStatus getPaymentStatus(const std::vector<zt_core::OrderPayment>& payments);
    static double getAmountDue(const std::vector<zt_core::OrderPayment>& payments);
    // " home delivery", " QSR ", "Take Away": blanks trimmed, inner ones as
    // "_", any case.
    static bool isTakeawayOrder(const std::optional<QString>& orderType);
    // The one e-way bill of a sale: the form's shipping fields, each falling
    // back to the first customer's first address; the store as the seller.
    static std::vector<zt_core::EWayBillRequestItem> buildEWayBills(
        const EWayBillFormDetails& form, const std::vector<zt_core::OrderCustomer>& customers,
        const std::vector<zt_core::NewOrderItem>& lines, const zt_core::SessionMeta& meta, qint64 userId);

private:
    struct Built;
    struct DocumentContext {
        zt_core::SessionMeta meta;
        std::optional<std::vector<zt_core::OrderCustomer>> customers;
    };
    // The session (read again once when asked) and the customers of a sales
    // document; none when the session is missing (its error shown).
    QCoro::Task<std::optional<DocumentContext>> documentContext(std::optional<qint64> customerId, bool readTwice);
    QCoro::Task<std::optional<Built>> buildOrderPayload(CreateOrderInput input,
                                                        std::optional<QString> overridePaymentStatus);
    QCoro::Task<std::optional<std::vector<zt_core::OrderCustomer>>> getCustomers(std::optional<qint64> customerId);
    QCoro::Task<void> afterBooked(zt_core::CreateOrder order, bool updateOrderId);
    QCoro::Task<void> keepForRetry(zt_core::CreateOrder order, bool updateOrderId);
    // The sale's task written, held, before its post leaves; false (its
    // error shown) when it could not be written.
    QCoro::Task<bool> queueBeforePost(zt_core::CreateOrder order);
    // A sale refused for good: its queued task goes, its held order comes back.
    // Answers what the cashier is told of the sale's vouchers that stay held
    // (empty when none).
    QCoro::Task<QString> withdrawQueued(zt_core::CreateOrder order);

    CreateOrderServices services_;
    int orderIdRetryCount_ = 0;
    std::optional<EWayBillFormDetails> eWayBillFormDetails_;
    // The invoice number a pending save drew, by its order id: the paid save
    // of that sale takes it instead of drawing another.
    std::map<QString, QString> pendingInvoiceNumbers_;
    // Orders queued in the outbox after a failed post: their counter moved
    // when they were queued, so their booking moves it no more.
    std::set<QString> queuedOrderIds_;
    // Orders kept as held outbox tasks after a failed post (table orders
    // too): their booking marks the task sent and lets it go.
    std::set<QString> keptOrderIds_;
    // The held order each sale was billed from, by the sale's order id, and
    // the held orders its kept task took off hold.
    std::map<QString, QString> heldOrderIds_;
    std::map<QString, zt_core::HoldOrder> consumedHolds_;
    // A hold is being stored: a second "Hold" meanwhile (a double tap) would
    // keep the sale twice, each copy billable later.
    bool holding_ = false;
};

}  // namespace rodi
