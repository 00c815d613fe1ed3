#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/print/core/print_builders.h"
#include "zt_core/models/order/stored/order_detail.h"
#include "rodi/domain/models/proforma_data.h"

namespace zt_core {
class CartItem;
struct GroupedOrderDetailItem;
struct OrderCustomerInfo;
struct OrderDetailItem;
struct OrderPaymentDetail;
struct SalesOrderDetailResponse;
struct ChainDetail;
struct CreateOrder;
struct CustomerDetail;
struct NewOrderItem;
struct OrderDTO;
struct OrderPayment;
struct OrderSummaryDTO;
struct OrderRefundItem;
struct CreateSalesOrderRequest;
struct CreateProformaInvoiceRequest;
struct PICreationReport;
struct VoidOrderRequest;
struct StoreDetail;
}  // namespace zt_core

namespace zt_auth {
struct CashDeclarationResult;
}

namespace rodi {

// The shop header of every slip, from the session's store and chain.
zt_core::StorePrintData buildStorePrintData(const zt_core::StoreDetail& store, const zt_core::ChainDetail& chain,
                                            const QString& receiptImagePath);

// Order lines as print lines: equal plain lines merged (quantities, amounts,
// taxes, add-ons and discounts added, the first line's texts kept) in the
// place of the first, then one line per bundle in first-seen order.
struct NewOrderItemPrintMapper {
    static std::vector<zt_core::PrintItem> toPrintItems(const std::vector<zt_core::NewOrderItem>& lines);
    static zt_core::PrintItem toPrintItem(const zt_core::NewOrderItem& line);
};

// Cart lines of a table order as print lines: equal lines merged with their
// priced amounts added (bundle lines never merge). `lineAmounts` maps a line
// key to the priced amounts of that line.
struct CartPrintMapper {
    static std::vector<zt_core::PrintItem> toPrintItems(const std::vector<zt_core::CartItem>& lines,
                                                        const std::map<qint64, zt_core::AmountDetail>& lineAmounts = {});
    static zt_core::PrintItem toPrintItem(const zt_core::CartItem& line,
                                          const std::optional<zt_core::AmountDetail>& amounts);
};

// A stored order's line as a print line: its price, base price and MRP, the
// quantity ordered, its taxes, add-ons and discounts from the stored texts.
struct OrderDetailItemPrintMapper {
    static zt_core::PrintItem toPrintItem(const zt_core::OrderDetailItem& line);
};

// A stored order's grouped lines as print lines: the lines of a group
// without a bundle one by one, a bundle group as one line (its parts listed
// when the bundle shows them on the invoice, its taxes summed by rate).
struct GroupedOrderDetailPrintMapper {
    static std::vector<zt_core::PrintItem> toPrintItems(const std::vector<zt_core::GroupedOrderDetailItem>& groups);
    static zt_core::PrintItem toBundlePrintItem(const zt_core::GroupedOrderDetailItem& group);
};

// The receipt of a sale and the pieces the other documents share.
class OrderPrintDataHelper {
public:
    explicit OrderPrintDataHelper(PrintSessionValues session = PrintSessionValues::fromSession())
        : session_(std::move(session)) {}

    // The tax invoice of a sale just saved: the posted order, the back
    // office's summary of it, its payment lines and the sale's customer.
    zt_core::OrderPrintData getOrderPrintData(const zt_core::OrderSummaryDTO& saved, const zt_core::CreateOrder& order,
                                              const std::vector<zt_core::OrderPayment>& payments,
                                              const std::optional<zt_core::CustomerDetail>& customer,
                                              const zt_core::StorePrintData& store) const;

    // The bill of a restaurant table order: its cart lines (merged for
    // print with their priced amounts), the stored order, the priced total.
    // A dine-in bill carries the store's UPI payment code. Throws for a
    // customer text that is not a JSON object.
    zt_core::OrderPrintData getDedoDodiOrderPrintData(const std::vector<zt_core::CartItem>& lines,
                                                      const zt_core::OrderDTO& order,
                                                      const zt_core::AmountDetail& amounts,
                                                      const std::map<qint64, zt_core::AmountDetail>& lineAmounts,
                                                      const zt_core::StorePrintData& store,
                                                      const std::optional<QString>& upiId,
                                                      const QString& currencyCode) const;

    // The booking summary of a sales order just created. Without an id in
    // the answer the number is read from its message: the first "SO-123" or
    // "SO123" (any case), else the message without "created successfully"
    // and "sales order".
    zt_core::OrderPrintData getSalesOrderPrintDataFromRequest(const zt_core::CreateSalesOrderRequest& request,
                                                              const QString& message,
                                                              const std::optional<QString>& salesOrderId,
                                                              const zt_core::StorePrintData& store) const;
    // The proforma invoice just created ("NEW PI", "PI ID" / "PI Time"); it
    // prints no payment lines.
    zt_core::ProformaPrintData getProformaPrintData(const zt_core::CreateProformaInvoiceRequest& request,
                                                    const zt_core::PICreationReport& report,
                                                    const zt_core::StorePrintData& store) const;
    static QString salesOrderNumberFrom(const QString& message, const std::optional<QString>& salesOrderId);

    // Reprints of stored documents. Each throws before building anything
    // when the session holds no store and chain.
    // The tax invoice of a stored order; its bill number is the order id, or
    // the given one when the order has none.
    QCoro::Task<zt_core::OrderPrintData> getOrderPrintDataFromOrderDetail(zt_core::OrderDetail detail,
                                                                          zt_core::AmountDetail amounts,
                                                                          QString fallbackBillNumber) const;
    // A stored proforma, titled as one that already exists.
    QCoro::Task<zt_core::ProformaPrintData> getProformaPrintDataFromDetail(ProformaData proforma) const;
    // A stored sales order: "Tax Invoice" once invoiced, else its booking
    // summary. Throws "SalesOrderSummary is missing" without a summary.
    QCoro::Task<zt_core::OrderPrintData> getSalesOrderPrintData(zt_core::SalesOrderDetailResponse detail) const;

    // A stored payment row: the bank reference prints as "Reference ID:",
    // and a loyalty payment's transaction id is its points used.
    static zt_core::PaymentModePrintData paymentModeFromOrderPaymentDetail(const zt_core::OrderPaymentDetail& payment);
    static zt_core::CustomerPrintData customerFromOrderCustomerInfo(const zt_core::OrderCustomerInfo& customer);
    // The stored order's customer when it has both a name and a phone.
    static std::optional<zt_core::CustomerPrintData> buildCustomerPrintDataFromOrderDetail(const zt_core::OrderDetail& detail);

    // Parts split at ",", trimmed, empty and "null" parts dropped, joined
    // with ", "; none when nothing is left.
    static std::optional<QString> sanitizeAddress(const std::optional<QString>& text);
    static zt_core::PaymentModePrintData paymentModeFromOrderPayment(const zt_core::OrderPayment& payment);
    // Points used or balance above 0 in the meta, a name holding "loyalty"
    // or "easyrewardz", or the name of a loyalty payment's programme.
    static bool isLoyaltyDiscount(const zt_core::AppliedAmount& discount,
                                  const std::vector<zt_core::PaymentModePrintData>& loyaltyPayments);
    static zt_core::ReceiptLoyaltyInfo buildReceiptLoyaltyInfo(const zt_core::AmountDetail& amounts,
                                                               const std::vector<zt_core::PaymentModePrintData>& payments);
    // The payment QR of a fine-dining bill: dine-in orders only ("Dine In",
    // " dine in ", "DINE_IN"), and only with a UPI id.
    static std::optional<QString> paymentQrCode(const QString& orderType, const std::optional<QString>& upiId,
                                                double total, const QString& currencyCode);
    // A stored sales order prints "Tax Invoice" with bill labels once its
    // invoice status is exactly "INVOICED", else "Booking Summary" with SO labels.
    struct SalesOrderHeading {
        QString title;
        QString billNumberLabel;
        QString billTimeLabel;
    };
    static SalesOrderHeading salesOrderHeading(const std::optional<QString>& invoiceStatus);

private:
    PrintSessionValues session_;
};

// The lines of a void invoice: plain refund lines first, then one line per
// bundle (bundle id and sub id) whose price is what its children's refunded
// share comes to, and whose quantity is the bundle quantity (1 when not set).
struct VoidPrintItems {
    static std::vector<zt_core::PrintItem> build(const std::vector<zt_core::OrderRefundItem>& refunds);
    // The whole void invoice of a refund request; the order's creation time
    // and customer block come from its detail.
    static zt_core::VoidPrintData getVoidPrintData(const zt_core::VoidOrderRequest& request,
                                                   const QString& orderTimeLocal,
                                                   const std::optional<zt_core::CustomerPrintData>& customer,
                                                   const QString& refundInvoiceNumber,
                                                   const zt_core::StorePrintData& store,
                                                   const PrintSessionValues& session);
};

struct CashDeclarationPrintDataHelper {
    // A shift's opening or closing declaration, or the till-management slip
    // of money added or withdrawn; the device id is the bill number.
    static zt_core::CashDeclarationPrintData getCashDeclarationPrintData(
        bool isOpen, const zt_auth::CashDeclarationResult& result, const QString& userName,
        const zt_core::StorePrintData& store, const QString& deviceId, const QString& printTime);
};

}  // namespace rodi
