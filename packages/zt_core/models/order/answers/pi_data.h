#pragma once

#include <vector>

#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/json/record_fields.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/order/answers/pi_summary.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/calculated_tax.h"

namespace zt_core {

#define ZT_PI_DETAIL_FIELDS(F)                                  \
    F(Int, id, "ID")                                            \
    F(Text, proformaInvoiceID, "proformaInvoiceID")             \
    F(Int, piSubId, "PISubID")                                  \
    F(Int, productID, "productID")                              \
    F(Text, productName, "productName")                         \
    F(Real, productBasePrice, "productBasePrice")               \
    F(Real, productActualPrice, "productActualPrice")           \
    F(Int, measurementUnitID, "measurementUnitID")              \
    F(Text, soldIn, "soldIn")                                   \
    F(Text, soldInValue, "soldInValue")                         \
    F(Real, quantityOrdered, "quantityOrdered")                 \
    F(Real, quantityAccepted, "quantityAccepted")               \
    F(Real, productValue, "productValue")                       \
    F(Text, additionalChargeIDs, "additionalChargeIDs")         \
    F(Text, additionalChargeNames, "additionalChargeNames")     \
    F(Text, additionalChargePrices, "additionalChargePrices")   \
    F(Text, discountIDs, "discountIDs")                         \
    F(Real, discountTotalValue, "discountTotalValue")           \
    F(Text, discountNames, "discountNames")                     \
    F(Text, discountPrices, "discountPrices")                   \
    F(Real, taxableValue, "taxableValue")                       \
    F(Text, taxIDs, "taxIDs")                                   \
    F(Real, priceIncludesTaxes, "priceIncludesTaxes")           \
    F(Text, taxNames, "taxNames")                               \
    F(Text, taxPercentages, "taxPercentages")                   \
    F(Text, taxValues, "taxValues")                             \
    F(Real, totalTaxValue, "totalTaxValue")                     \
    F(Text, barcode, "barcode")                                 \
    F(Int, batchVariantID, "batchVariantID")                    \
    F(Text, batchVariantName, "batchVariantName")               \
    F(Real, mrp, "MRP")                                         \
    F(Text, attribute1, "attribute1")                           \
    F(Text, attribute2, "attribute2")                           \
    F(Text, attribute3, "attribute3")                           \
    F(Text, attribute4, "attribute4")                           \
    F(Text, attribute5, "attribute5")                           \
    F(Text, attribute6, "attribute6")                           \
    F(Text, attribute7, "attribute7")                           \
    F(Text, attribute8, "attribute8")                           \
    F(Text, attribute9, "attribute9")                           \
    F(Text, attribute10, "attribute10")

// One line of a proforma invoice. The other keys of the back office's record
// are not kept.
struct PIDetail {
    ZT_PI_DETAIL_FIELDS(ZT_FIELD_DECLARE)
    // The ids of the line's own "taxes" list, "1,2", for a line whose
    // "taxIDs" text is empty (as the till posts its lines); never written back.
    QString listedTaxIds;
    // The same list's taxes with their values, for the line's money when its
    // tax texts are empty; never written back.
    std::vector<CalculatedTax> listedTaxes;

    static PIDetail fromJson(const Json& json);
    Json toJson() const;

    // The line's money from its texts. A proforma total is always a whole
    // number: the line value rounded, the difference kept as rounding.
    AmountDetail amountDetail() const;
};

// A proforma invoice document: "PISummary", "PIDetail", "customerInfo".
struct PiData {
    std::vector<PISummary> summaries;
    std::vector<PIDetail> details;
    std::vector<CustomerDto> customers;

    // A line list that cannot be read leaves the document without lines; the
    // summaries and customers are still read.
    static PiData fromJson(const Json& map);

    // The lines' money plus the first summary's order charges and taxes,
    // rounded to a whole number; the difference is kept as rounding. Without
    // a summary there are no order-level amounts.
    AmountDetail amountDetail() const;
};

}  // namespace zt_core
