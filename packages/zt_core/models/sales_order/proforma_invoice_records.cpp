/*
 * Maps a proforma line to a cart line, reads the proforma list reply, and builds the bodies that
 * list, view, delete and e-mail proformas. The mapping reads the line alone, so the cart line
 * shows the proforma's own prices, taxes and batch data.
 */
#include "zt_core/models/sales_order/proforma_invoice_records.h"

#include "zt_core/models/order/stored/comma_lists.h"
#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

CartItem piDetailToCartItem(const PIDetail& line) {
    // An accepted quantity of 0 counts as none: 3 accepted of 5 ordered gives 3, while 0 accepted
    // of 5 gives 5.
    const double quantity = line.quantityAccepted > 0 ? line.quantityAccepted : line.quantityOrdered;
    CartItem item;
    item.productId = line.productID;
    item.name = line.productName;
    item.price = line.productActualPrice;
    // The price is copied whatever its value, but a price of 0 or less leaves actualPrice at its
    // default.
    if (line.productActualPrice > 0) item.actualPrice = line.productActualPrice;
    item.qty = quantity;
    // The line holds this flag as a number, and 1 alone means yes.
    item.priceIncludesTaxes = line.priceIncludesTaxes == 1;
    // A line posted with an empty "taxIDs" keeps its taxes in its "taxes"
    // list: billed without them, the settled sale would book no tax.
    item.taxIds = CommaLists::uniqueCompact(line.taxIDs);
    // The listed taxes replace an empty result and are never merged with it, so a line that has
    // both uses "taxIDs".
    if (item.taxIds.isEmpty()) item.taxIds = CommaLists::uniqueCompact(line.listedTaxIds);
    item.chargeIds = CommaLists::uniqueCompact(line.additionalChargeIDs);
    // The names cross over here: the cart's soldIn takes the unit's id, and the line's own soldIn
    // goes to soldInValue.
    item.soldIn = line.measurementUnitID;
    item.soldInValue = line.soldIn;
    // Ids start at 1; with a lower one the cart line gets neither a batch id nor a batch.
    if (line.batchVariantID >= 1) {
        item.batchVariantId = line.batchVariantID;
        BatchVariant batch;
        batch.id = line.batchVariantID;
        batch.productId = line.productID;
        batch.name = line.batchVariantName;
        // This is the quantity of the line, not the stock on hand of the batch.
        batch.inventory = quantity;
        batch.mrp = line.mrp;
        batch.sellingPrice = line.productActualPrice;
        // No cost is taken from the line, so a margin worked out from this batch would not be
        // meaningful.
        batch.costPrice = 0;
        // Attributes 1, 2 and 3 are each stored twice: here as serial number, manufacturing date
        // and expiry date, and below under their own numbers. Both copies must stay in step.
        batch.serialNumber = line.attribute1;
        batch.barcode = line.barcode;
        batch.manufacturingDate = line.attribute2;
        batch.expiryDate = line.attribute3;
        batch.productName = line.productName;
        batch.attribute1 = line.attribute1;
        batch.attribute2 = line.attribute2;
        batch.attribute3 = line.attribute3;
        batch.attribute4 = line.attribute4;
        batch.attribute5 = line.attribute5;
        batch.attribute6 = line.attribute6;
        batch.attribute7 = line.attribute7;
        batch.attribute8 = line.attribute8;
        batch.attribute9 = line.attribute9;
        batch.attribute10 = line.attribute10;
        item.batchVariant = batch;
    }
    // These two tie the cart line back to its proforma and to the line within it.
    item.piNumber = line.proformaInvoiceID;
    item.purchaseOrderSubId = line.piSubId;
    item.allowVariablePricing = false;
    return item;
}

PIResponse PIResponse::fromJson(const Json& body) {
    PIResponse response;
    if (MapParse::hasKey(body, "invoice")) {
        response.invoices = MapParse::parse<std::vector<PiData>>(body, &PiData::fromJson, "invoice");
    }
    return response;
}

Json PIRequest::toJson() const {
    return Json{{"deviceID", "ALL"},
                {"fromDate", DateTimeUtils::formatDate(fromDate)},
                {"toDate", DateTimeUtils::formatDate(toDate)}};
}

Json ViewProformaInvoiceRequest::toJson() const {
    return Json{{"proformaInvoiceID", proformaInvoiceID}, {"chainID", chainID}};
}

Json DeleteProformaInvoiceRequest::toJson() const { return Json{{"proformaInvoiceID", proformaInvoiceID}}; }

Json SendProformaOrderEmailRequest::toJson() const {
    // The member is called orderID, but its value goes out under "proformaInvoiceID".
    return Json{{"proformaInvoiceID", orderID}, {"email", email}};
}

QString SendProformaOrderEmailRequest::toString() const {
    // One arg call with both texts replaces the markers in a single pass, so a "%2" inside the id
    // is not filled with the e-mail.
    return QStringLiteral("SendProformaOrderEmailRequest(orderID: %1, email: %2)").arg(orderID, email);
}

}  // namespace zt_core
