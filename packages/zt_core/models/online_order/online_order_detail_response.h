/*
 * Turns the reply into plain structs by way of field lists: an entry names a field's kind, its
 * member and its wire key, and ZT_FIELD_DECLARE expands the list inside the struct into the
 * members. The outermost reply holds documents, a document holds the lists of customers, headers,
 * lines, status changes and payments, and a line holds its modifiers. A nested record is named as
 * the element type of a list, so the structs have to stand innermost first. Data enters through
 * fromJson of the outermost reply, and a caller then takes the document to show from
 * firstInvoice(), which throws when there is none.
 */
#pragma once

// The reply of the online-order detail call: the order's documents, each with
// its customers, header, lines with their modifiers, status history and
// payments. Read only; nothing writes them back.

#include <vector>

#include <QDateTime>
#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Every key is strictly typed: a modifier id sent as a text, or a list price
// sent as a number, makes the whole reply unreadable.
#define ZT_PI_MODIFIER_DTO_FIELDS(F)                                  \
    F(WholeNumberOrNull, ID, "ID")                                    \
    F(WholeNumberOrNull, modifierGroupID, "modifierGroupID")          \
    F(OptionalRawText, modifierGroupName, "modifierGroupName")        \
    F(WholeNumberOrNull, modifierID, "modifierID")                    \
    F(OptionalRawText, modifierName, "modifierName")                  \
    F(NumberAsRealOrNull, modifierPrice, "modifierPrice")             \
    F(NumberAsRealOrNull, modifierQuantity, "modifierQuantity")       \
    F(NumberAsRealOrNull, modifierValue, "modifierValue")             \
    F(OptionalRawText, modifierRemarks, "modifierRemarks")            \
    F(WholeNumberOrNull, isActive, "isActive")                        \
    F(RealFromText, modifierActualPrice, "modifierActualPrice")       \
    F(Checked<field::WholeNumberOrNull>, storeID, "storeID")          \
    F(Checked<field::WholeNumberOrNull>, PISubID, "PISubID")          \
    F(Checked<field::WholeNumberOrNull>, productID, "productID")      \
    F(Checked<field::WholeNumberOrNull>, variantID, "variantID")      \
    F(Checked<field::OptionalRawText>, proformaInvoiceID, "proformaInvoiceID") \
    F(Checked<field::OptionalRawText>, productName, "productName")    \
    F(Checked<field::OptionalRawText>, variantName, "variantName")    \
    F(Checked<field::OptionalRawText>, comboProductID, "comboProductID") \
    F(Checked<field::OptionalRawText>, comboProductName, "comboProductName") \
    F(Checked<field::OptionalRawText>, comboGroupID, "comboGroupID")  \
    F(Checked<field::OptionalRawText>, comboGroupName, "comboGroupName") \
    F(Checked<field::OptionalRawText>, PITimeLocal, "PITimeLocal")    \
    F(Checked<field::OptionalRawText>, PITimeUTC, "PITimeUTC")        \
    F(Checked<field::OptionalRawText>, timezone, "timezone")          \
    F(Checked<field::OptionalRawText>, dummy1, "dummy1")              \
    F(Checked<field::OptionalRawText>, dummy2, "dummy2")              \
    F(Checked<field::OptionalRawText>, dummy3, "dummy3")              \
    F(Checked<field::OptionalRawText>, dummy4, "dummy4")              \
    F(Checked<field::OptionalRawText>, dummy5, "dummy5")              \
    F(Checked<field::OptionalRawText>, dummy6, "dummy6")

// One modifier of an online-order line. Price and value are for the
// modifier's quantity; "modifierActualPrice" is the list price of one unit.
struct PIModifierDto {
    // The entries wrapped in Checked, from storeID to dummy6, matter for the type of their key: a
    // wrong type in one of them, even in dummy1, makes the whole reply unreadable too. As the
    // price covers the quantity, two units listed at "15.00" come with a modifierPrice of 30, and
    // multiplying that by modifierQuantity would count the quantity twice.
    ZT_PI_MODIFIER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PIModifierDto fromJson(const Json& json);
};

// The ids, names, prices, percentages and values of charges, discounts and taxes are Text, so
// nothing is split or turned into numbers here, and a caller that needs a single tax or charge
// must take the text apart itself. The sums totalChargeValue, discountTotalValue and totalTaxValue
// are Real and can be used directly. PIModifiers is the one nested record and the one optional
// entry, so test that the list is there before walking through it.
#define ZT_ONLINE_PI_DETAIL_DTO_FIELDS(F)                             \
    F(Int, ID, "ID")                                                  \
    F(Int, storeID, "storeID")                                        \
    F(Text, proformaInvoiceID, "proformaInvoiceID")                   \
    F(Int, PISubID, "PISubID")                                        \
    F(Text, productType, "productType")                               \
    F(Int, productID, "productID")                                    \
    F(Text, productName, "productName")                               \
    F(Int, variantID, "variantID")                                    \
    F(Text, variantName, "variantName")                               \
    F(Text, HSNOrSACCode, "HSNOrSACCode")                             \
    F(Int, sizeID, "sizeID")                                          \
    F(Text, sizeName, "sizeName")                                     \
    F(Int, colourID, "colourID")                                      \
    F(Text, colourName, "colourName")                                 \
    F(Int, styleID, "styleID")                                        \
    F(Text, styleName, "styleName")                                   \
    F(Text, sizeVariant, "sizeVariant")                               \
    F(Text, incomeHead, "incomeHead")                                 \
    F(Text, costCentre, "costCentre")                                 \
    F(Real, productBasePrice, "productBasePrice")                     \
    F(Real, productActualPrice, "productActualPrice")                 \
    F(Int, measurementUnitID, "measurementUnitID")                    \
    F(Text, soldIn, "soldIn")                                         \
    F(Int, quantityOrdered, "quantityOrdered")                        \
    F(Real, productValue, "productValue")                             \
    F(Text, additionalChargeIDs, "additionalChargeIDs")               \
    F(Text, additionalChargeNames, "additionalChargeNames")           \
    F(Text, additionalChargePrices, "additionalChargePrices")         \
    F(Text, additionalChargeValues, "additionalChargeValues")         \
    F(Real, totalChargeValue, "totalChargeValue")                     \
    F(Text, discountIDs, "discountIDs")                               \
    F(Real, discountTotalValue, "discountTotalValue")                 \
    F(Text, discountType, "discountType")                             \
    F(Text, discountNames, "discountNames")                           \
    F(Text, discountValues, "discountValues")                         \
    F(Text, discountRemarks, "discountRemarks")                       \
    F(Int, voucherID, "voucherID")                                    \
    F(Real, itemSales, "itemSales")                                   \
    F(Real, taxableValue, "taxableValue")                             \
    F(Text, taxIDs, "taxIDs")                                         \
    F(Int, priceIncludesTaxes, "priceIncludesTaxes")                  \
    F(Text, taxNames, "taxNames")                                     \
    F(Text, taxPercentages, "taxPercentages")                         \
    F(Text, taxValues, "taxValues")                                   \
    F(Real, totalTaxValue, "totalTaxValue")                           \
    F(Text, PITimeUTC, "PITimeUTC")                                   \
    F(Text, PITimeLocal, "PITimeLocal")                               \
    F(Text, timezone, "timezone")                                     \
    F(Text, status, "status")                                         \
    F(Text, posDate, "posDate")                                       \
    F(Text, subCategory, "subCategory")                               \
    F(Text, category, "category")                                     \
    F(Int, categoryID, "categoryID")                                  \
    F(Int, subCategoryID, "subCategoryID")                            \
    F(Text, categoryName, "categoryName")                             \
    F(Text, subCategoryName, "subCategoryName")                       \
    F(Int, brandID, "brandID")                                        \
    F(Text, brandName, "brandName")                                   \
    F(Int, departmentID, "departmentID")                              \
    F(Text, departmentName, "departmentName")                         \
    F(Text, barcode, "barcode")                                       \
    F(Int, sku, "sku")                                                \
    F(Text, voucherCode, "voucherCode")                               \
    F(Int, isOpenItem, "isOpenItem")                                  \
    F(Int, isActive, "isActive")                                      \
    F(Int, batchVariantID, "batchVariantID")                          \
    F(Text, batchVariantName, "batchVariantName")                     \
    F(Real, MRP, "MRP")                                               \
    F(Text, extraDetails, "extraDetails")                             \
    F(Int, quantityAccepted, "quantityAccepted")                      \
    F(Int, quantityRejected, "quantityRejected")                      \
    F(Int, enablePricingSlabs, "enablePricingSlabs")                  \
    F(Text, printerIDs, "printerIDs")                                 \
    F(Int, allowVariablePricing, "allowVariablePricing")              \
    F(OptionalList<PIModifierDto>, PIModifiers, "PIModifiers")

// One line of an online order. Every key but the modifier list is read
// tolerantly: a quantity of 2.0 reads -1, as any whole number with a fraction.
struct OnlinePIDetailDto {
    // Tolerance ends at PIModifiers: a line whose modifier has a mistyped id fails the whole
    // reply, while a fractional quantityOrdered still gives a usable line. The -1 from such a read
    // is a marker and not a quantity, and quantityAccepted and quantityRejected are read the same
    // way. A sum over lines of 3 and -1 would give 2, so look for negative values before adding
    // up.
    ZT_ONLINE_PI_DETAIL_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OnlinePIDetailDto fromJson(const Json& json);
};

// Entries at the same position in the parallel texts belong together: PITaxNames "A,B" with
// PITaxPercentages "2.5,5" and PITaxValues "10,20" means that tax B is 5 percent and comes to 20.
// The lines use the plural key "additionalChargeValues" for the same kind of text, so the two
// entries can't be made alike without losing one of them. netBill, totalChargeValue, taxes,
// rounding and grossBill are each read from their own key, and no method declared here checks that
// they add up.
#define ZT_ONLINE_PI_SUMMARY_DTO_FIELDS(F)                        \
    F(Int, ID, "ID")                                              \
    F(Text, proformaInvoiceID, "proformaInvoiceID")               \
    F(Text, aggregatorOrderID, "aggregatorOrderID")               \
    F(Text, externalOrderID, "externalOrderID")                   \
    F(Text, integrationChannel, "integrationChannel")             \
    F(Text, PIType, "PIType")                                     \
    F(Text, deliveryType, "deliveryType")                         \
    F(Real, netBill, "netBill")                                   \
    F(Text, additionalChargeIDs, "additionalChargeIDs")           \
    F(Text, additionalChargeNames, "additionalChargeNames")       \
    F(Text, additionalChargePrices, "additionalChargePrices")     \
    F(Text, additionalChargeValue, "additionalChargeValue")       \
    F(Real, totalChargeValue, "totalChargeValue")                 \
    F(Text, PITaxIDs, "PITaxIDs")                                 \
    F(Text, PITaxNames, "PITaxNames")                             \
    F(Text, PITaxPercentages, "PITaxPercentages")                 \
    F(Text, PITaxValues, "PITaxValues")                           \
    F(Real, taxes, "taxes")                                       \
    F(Real, rounding, "rounding")                                 \
    F(Real, grossBill, "grossBill")                               \
    F(Text, PICreationTimeLocal, "PICreationTimeLocal")           \
    F(Text, PIRemarks, "PIRemarks")                               \
    F(Text, status, "status")                                     \
    F(Text, deliveryUser, "deliveryUser")                         \
    F(Text, deliveryUserPhone, "deliveryUserPhone")               \
    F(Text, riderOTP, "riderOTP")                                 \
    F(Text, billingUsername, "billingUsername")

// The header of an online order. The charges and the order taxes come as
// parallel comma texts ("additionalChargeValue" is singular on the wire).
struct OnlinePiSummaryDto {
    // PICreationTimeLocal stays the text that was received, and creationTime() interprets it when
    // called. For a text that doesn't read, two calls can give two different times because the
    // clock has moved on, so take the value once when sorting or comparing orders. To find out
    // whether the order really came with a time, look at the text and not at the result of
    // creationTime().
    ZT_ONLINE_PI_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OnlinePiSummaryDto fromJson(const Json& json);

    // "PICreationTimeLocal" as "yyyy-MM-dd HH:mm:ss" or ISO text; the current
    // time (DateTimeUtils' clock) when it does not read, so an order always
    // has a time to show.
    QDateTime creationTime() const;
};

// Both phone and customerPhone are kept because displayPhone() chooses between them: with
// customerPhone "Number Unavailable" and phone "555" it gives "555", and an empty customerPhone
// gives the same. The pincode is a whole number, so it can't hold leading zeros, and a code
// written with them can't be rebuilt from this member.
#define ZT_ONLINE_ORDER_CUSTOMER_INFO_DTO_FIELDS(F) \
    F(Int, customerID, "customerID")                \
    F(Text, gstNumber, "gstNumber")                 \
    F(Text, firstName, "firstName")                 \
    F(Text, middleName, "middleName")               \
    F(Text, lastName, "lastName")                   \
    F(Text, phoneCode, "phoneCode")                 \
    F(Text, phone, "phone")                         \
    F(Text, customerPhone, "customerPhone")         \
    F(Text, email, "email")                         \
    F(Text, addressLine1, "addressLine1")           \
    F(Text, addressLine2, "addressLine2")           \
    F(Text, city, "city")                           \
    F(Text, state, "state")                         \
    F(Text, country, "country")                     \
    F(Int, pincode, "pincode")                      \
    F(Text, panNumber, "panNumber")

// A customer of an online order; each entry also gives one billing address.
struct OnlineOrderCustomerInfoDto {
    // With firstName "Ann", an empty middleName and lastName "Lee", displayName() gives "Ann Lee"
    // with one blank, where plain joining would leave two. When the three parts are all empty the
    // result is empty as well, so a screen that must show something needs its own fallback. The
    // same holds for displayPhone() when phone, its second choice, is empty.
    ZT_ONLINE_ORDER_CUSTOMER_INFO_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OnlineOrderCustomerInfoDto fromJson(const Json& json);

    // First, middle and last name, the empty ones left out, joined with
    // single blanks.
    QString displayName() const;
    // "customerPhone", unless it is empty or an aggregator's mask containing
    // "Unavailable"; then "phone".
    QString displayPhone() const;
};

// The time of a change is held as text, and unlike the order header this record has no method that
// turns it into a QDateTime. A caller that needs a moment in time has to parse it and decide what
// an unreadable text means.
#define ZT_ORDER_DELIVERY_TRACKER_DTO_FIELDS(F) \
    F(Text, orderStatus, "orderStatus")         \
    F(Text, logTimeLocal, "logTimeLocal")

// One status change of an online order.
struct OrderDeliveryTrackerDto {
    // An entry carries no id or sequence number, so its place in the history can be told only from
    // its position in orderDeliveryTracker and from logTimeLocal.
    ZT_ORDER_DELIVERY_TRACKER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderDeliveryTrackerDto fromJson(const Json& json);
};

// Two kinds differ from those of OrderPaymentDTO, the payment of a booked order: paymentSubID is a
// number here and an optional text there, while partyID is a text here and a number there. Copying
// a payment from one record to the other therefore needs a conversion in both places.
// lastFourDigits is Text so that digits such as "0042" keep their zeros.
#define ZT_PI_PAYMENT_DTO_FIELDS(F)                 \
    F(Int, ID, "ID")                                \
    F(Text, paymentType, "paymentType")             \
    F(Int, paymentSubID, "paymentSubID")            \
    F(Text, transactionType, "transactionType")     \
    F(Real, amount, "amount")                       \
    F(Text, partyID, "partyID")                     \
    F(Text, partyName, "partyName")                 \
    F(Text, partyType, "partyType")                 \
    F(Text, transactionID, "transactionID")         \
    F(Text, lastFourDigits, "lastFourDigits")       \
    F(Text, cardType, "cardType")                   \
    F(Text, cardHolderName, "cardHolderName")       \
    F(Text, expDate, "expDate")                     \
    F(Int, creditNoteID, "creditNoteID")

// One payment of an online order.
struct PIPaymentDto {
    // A document holds its payments as a list, so an order may be paid in parts. No total is
    // stored beside them: for entries with amounts of 300 and 200, whoever needs the 500 has to
    // add them up.
    ZT_PI_PAYMENT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PIPaymentDto fromJson(const Json& json);
};

// Each list must be a list of objects when present; "customerPIAddress" is
// only checked to be a list.
#define ZT_INVOICE_DTO_FIELDS(F)                                                   \
    F(ListOrEmpty<OnlineOrderCustomerInfoDto>, customerInfo, "customerInfo")       \
    F(ListOrEmpty<OnlinePiSummaryDto>, PISummary, "PISummary")                     \
    F(ListOrEmpty<OnlinePIDetailDto>, PIDetail, "PIDetail")                        \
    F(ListOrEmpty<OrderDeliveryTrackerDto>, orderDeliveryTracker, "orderDeliveryTracker") \
    F(ListOrEmpty<PIPaymentDto>, PIPayment, "PIPayment")                           \
    F(Checked<field::OptionalRawList>, customerPIAddress, "customerPIAddress")

// One document of an online order: the first customer and the first summary
// are the order's.
struct InvoiceDto {
    // A list whose key is absent comes out empty and not unset, so loops over it need no test
    // first. Taking the first customer or the first summary does need one, since calling front()
    // on an empty vector is undefined. Billing addresses are to be taken from the customerInfo
    // entries, as the content of customerPIAddress isn't interpreted.
    ZT_INVOICE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static InvoiceDto fromJson(const Json& json);
};

// The key is the singular "invoice" although it holds a list. A reply without it reads as an empty
// list and doesn't fail in fromJson, so the lack of a document first shows when firstInvoice() is
// called.
#define ZT_FETCH_ONLINE_ORDERS_DETAIL_RESPONSE_DTO_FIELDS(F) F(ListOrEmpty<InvoiceDto>, invoice, "invoice")

// The reply of the online-order detail call.
struct FetchOnlineOrdersDetailResponseDto {
    // firstInvoice() hands out a reference to an entry of this object's own list, so the response
    // must outlive its use. Keep the response in a variable or copy the InvoiceDto: a reference
    // taken from fromJson(json).firstInvoice() dangles as soon as that statement ends. Changing
    // the invoice list can invalidate it too.
    ZT_FETCH_ONLINE_ORDERS_DETAIL_RESPONSE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static FetchOnlineOrdersDetailResponseDto fromJson(const Json& json);

    // The document the detail screen shows: the first. Throws JsonReadError
    // "Invoice data is missing" when the reply holds none.
    const InvoiceDto& firstInvoice() const;
};

}  // namespace zt_core
