#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/new_stock_item.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The four movements a stock transaction reports.
enum class StockTransactionType { stockIn, stockTransfer, stockWastage, stockValidation };
ZT_ENUM_NAMES_AND_KEYS(StockTransactionType, ("stockIn", "stockTransfer", "stockWastage", "stockValidation"),
                       ("STOCK_IN", "STOCK_TRANSFER", "STOCK_WASTAGE", "STOCK_VALIDATION"))

// What the stock transaction state holder knows when it posts a movement.
struct StockTransactionInputs {
    qint64 destinationID = -1;
    QString destinationType;
    QString deviceID;
    QString idempotencyKey;
    std::optional<QString> invoiceDate;  // "yyyy-MM-ddTHH:mm:ss.zzz", local
    double grossBill = 0;
    double netBill = 0;
    double rounding = 0;
    double totalCost = 0;
    double discountValue = 0;
    double taxes = 0;
    std::optional<QString> invoiceNumber;
    QString remarks;
    QString posDate;
    qint64 sourceID = -1;
    QString sourceName;
    QString sourceType;
    QString timezone;
    std::vector<NewStockItem> transactionProducts;
    StockTransactionType transactionType = StockTransactionType::stockIn;
    qint64 user = -1;
    QString userName;
    std::optional<qint64> vendorID;
    QString vendorName;
    // The document a stock-in receives: a purchase order or vendor bill, a
    // requisition, or a stock transfer; none on every other movement.
    std::optional<QString> purchaseOrderID;
    std::optional<QString> requisitionID;
    std::optional<qint64> transactionIDForParent;
};

#define ZT_STOCK_TRANSACTION_FIELDS(F)                                            \
    F(AlwaysNull, adjustment, "adjustment")                                       \
    F(AlwaysNull, amountDue, "amountDue")                                         \
    F(AlwaysNull, amountLeft, "amountLeft")                                       \
    F(AlwaysNull, amountPaid, "amountPaid")                                       \
    F(AlwaysNull, currency, "currency")                                           \
    F(Int, destinationID, "destinationID")                                        \
    F(Text, destinationType, "destinationType")                                   \
    F(Text, deviceID, "deviceID")                                                 \
    F(Real, discountValue, "discountValue")                                       \
    F(IgnoredList, discrepancyProducts, "discrepancyProducts")                    \
    F(AlwaysNull, draftMode, "draftMode")                                         \
    F(AlwaysNull, emails, "emails")                                               \
    F(AlwaysNull, expectedDeliveryDate, "expectedDeliveryDate")                   \
    F(AlwaysNull, freightCharge, "freightCharge")                                 \
    F(AlwaysNull, fulfillmentStatus, "fulfillmentStatus")                         \
    F(Real, grossBill, "grossBill")                                               \
    F(Text, idempotencyKey, "idempotencyKey")                                     \
    F(OptionalText, invoiceDate, "invoiceDate")                                   \
    F(Text, invoiceNumber, "invoiceNumber")                                       \
    F(Real, netBill, "netBill")                                                   \
    F(AlwaysNull, numReceiptPrints, "numReceiptPrints")                           \
    F(Text, orderCreationTimeLocal, "orderCreationTimeLocal")                     \
    F(Text, orderRemarks, "orderRemarks")                                         \
    F(AlwaysNull, parentID, "parentID")                                           \
    F(AlwaysNull, paymentList, "paymentList")                                     \
    F(AlwaysNull, paymentStatus, "paymentStatus")                                 \
    F(Text, posDate, "posDate")                                                   \
    F(AlwaysNull, productsList, "productsList")                                   \
    F(OptionalText, purchaseOrderID, "purchaseOrderID")                           \
    F(AlwaysNull, purchaseOrderSubID, "purchaseOrderSubID")                       \
    F(Text, remarks, "remarks")                                                   \
    F(OptionalText, requisitionID, "requisitionID")                               \
    F(Real, rounding, "rounding")                                                 \
    F(AlwaysNull, shipment, "shipment")                                           \
    F(AlwaysNull, shipmentMode, "shipmentMode")                                   \
    F(Int, sourceID, "sourceID")                                                  \
    F(Text, sourceName, "sourceName")                                             \
    F(Text, sourceType, "sourceType")                                             \
    F(Text, status, "status")                                                     \
    F(Real, taxes, "taxes")                                                       \
    F(Text, timezone, "timezone")                                                 \
    F(Real, totalCost, "totalCost")                                               \
    F(Int, totalItemNumber, "totalItemNumber")                                    \
    F(Int, transactionID, "transactionID")                                        \
    F(AlwaysNull, transactionIDForChild, "transactionIDForChild")                 \
    F(OptionalInt, transactionIDForParent, "transactionIDForParent")              \
    F(RequiredList<NewStockItem>, transactionProducts, "transactionProducts")     \
    F(Text, transactionTimeLocal, "transactionTimeLocal")                         \
    F(EnumKey<StockTransactionType>, transactionType, "transactionType")          \
    F(Int, user, "user")                                                          \
    F(Text, userName, "userName")                                                 \
    F(AlwaysNull, vendorAccountID, "vendorAccountID")                             \
    F(AlwaysNull, vendorAccountName, "vendorAccountName")                         \
    F(AlwaysNull, vendorBillID, "vendorBillID")                                   \
    F(OptionalInt, vendorID, "vendorID")                                          \
    F(Text, vendorName, "vendorName")

// The body of "stockTransaction": one movement of stock, every one of its 56
// keys written in alphabetical order, the unused ones as null. The back
// office numbers it: it is sent with the id -2.
struct StockTransaction {
    ZT_STOCK_TRANSACTION_FIELDS(ZT_FIELD_DECLARE)

    static constexpr qint64 kPlaceholderId = -2;

    // The one way a body is made: status "APPROVED", the placeholder id, no
    // discrepancies, both local times read from the clock now, the remarks
    // as "orderRemarks" too, no invoice number as the empty text, and as many
    // items as lines.
    static StockTransaction stockInRequest(const StockTransactionInputs& inputs);
    // A body sent before and kept as it went out (a retry after a lost
    // answer, also after a restart): written again word for word, so the back
    // office sees the same document under the same key.
    static StockTransaction sentBefore(Json body);

    Json toJson() const;

    // Set only by sentBefore; the fields are then unused.
    std::optional<Json> keptBody;
};

}  // namespace zt_core
