/*
 * Builds the body of a stock transaction and turns it into JSON. A new movement goes through
 * stockInRequest and then toJson, which writes the fields; a retry goes through sentBefore, whose
 * stored body toJson returns untouched. Which path applies is decided by keptBody alone.
 */
#include "zt_core/models/inventory/stock_transaction.h"

#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

// Serves every movement despite its name, since the type comes from the inputs. Members not
// assigned here keep their defaults, and keptBody stays empty so that toJson writes the fields.
StockTransaction StockTransaction::stockInRequest(const StockTransactionInputs& in) {
    StockTransaction t;
    t.destinationID = in.destinationID;
    t.destinationType = in.destinationType;
    t.deviceID = in.deviceID;
    t.discountValue = in.discountValue;
    t.grossBill = in.grossBill;
    t.idempotencyKey = in.idempotencyKey;
    t.invoiceDate = in.invoiceDate;
    // Unlike invoiceDate, which stays optional, this member is a plain text and needs a value.
    t.invoiceNumber = in.invoiceNumber.value_or(QString());
    t.netBill = in.netBill;
    t.orderCreationTimeLocal = DateTimeUtils::getCurrentDate();
    t.orderRemarks = in.remarks;
    t.posDate = in.posDate;
    t.purchaseOrderID = in.purchaseOrderID;
    t.remarks = in.remarks;
    t.requisitionID = in.requisitionID;
    t.rounding = in.rounding;
    t.sourceID = in.sourceID;
    t.sourceName = in.sourceName;
    t.sourceType = in.sourceType;
    t.status = QStringLiteral("APPROVED");
    t.taxes = in.taxes;
    t.timezone = in.timezone;
    t.totalCost = in.totalCost;
    // Counts lines, not pieces: two lines of 10 pieces each give 2.
    t.totalItemNumber = static_cast<qint64>(in.transactionProducts.size());
    t.transactionID = kPlaceholderId;
    t.transactionIDForParent = in.transactionIDForParent;
    t.transactionProducts = in.transactionProducts;
    // A second clock reading, so it need not equal orderCreationTimeLocal.
    t.transactionTimeLocal = DateTimeUtils::getCurrentDate();
    t.transactionType = in.transactionType;
    t.user = in.user;
    t.userName = in.userName;
    t.vendorID = in.vendorID;
    t.vendorName = in.vendorName;
    return t;
}

StockTransaction StockTransaction::sentBefore(Json body) {
    StockTransaction t;
    // Every other member stays at its default, so reading those members tells nothing about the
    // kept document.
    t.keptBody = std::move(body);
    return t;
}

Json StockTransaction::toJson() const {
    // Must come before the field writes, or a retry would go out with default values. The test is
    // whether a body was kept, not what it contains.
    if (keptBody) return *keptBody;
    Json out = Json::object();
    // The expansion fills the local named out, so that name has to stay.
    ZT_STOCK_TRANSACTION_FIELDS(ZT_FIELD_WRITE)
    return out;
}

}  // namespace zt_core
