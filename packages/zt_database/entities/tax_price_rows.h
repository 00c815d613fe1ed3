/*
 * Builds the row structs from field lists: each list names the C++ type and name of its fields,
 * and ZT_ROW_CLASS_BODY turns it, together with the table class, into the body of the struct. The
 * number of entries in each list equals the column count declared for that table in the table
 * list, so the two change together. A std::optional type marks a value that may be absent, which
 * stays distinct from 0 or an empty text. The structs refer to each other by plain integer ids and
 * hold no pointers to other rows.
 */
#pragma once

#include <optional>

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows of the pricing masters: taxes, measurement units, product images,
// sales channels, price lists with their custom prices, and the HSN codes
// with their tax slabs. None has a change set: every write is a whole row.

namespace zt_database {

// A type written in X must not contain a comma outside parentheses: std::optional<qint64> passes
// as one macro argument, but a two-parameter template would be split in two. The percentage is a
// double and can hold a fraction such as 2.5, unlike the whole-number taxRate of the HSN slabs.
// The flags are real bools here, while the measurement units keep theirs as integers.
#define ZT_TAX_ROW_FIELDS(X)                 \
    X(qint64, taxID)                         \
    X(std::optional<qint64>, parentTaxID)    \
    X(std::optional<qint64>, accountID)      \
    X(std::optional<QString>, accountName)   \
    X(QString, taxName)                      \
    X(QString, nameOnBill)                   \
    X(double, taxPercentage)                 \
    X(bool, isIGST)                          \
    X(bool, isActive)                        \
    X(bool, isAssignedToStore)

struct Taxes {
    // The list is passed by name without parentheses. A function-like macro isn't expanded in that
    // form, so the body macro can apply it to an X of its own choosing.
    ZT_ROW_CLASS_BODY(Taxes, TaxEntityTable, ZT_TAX_ROW_FIELDS)
};

// None of the twelve fields is optional, so a unit can't express a missing value: whoever fills
// the row has to supply something for each. The qint64 flags can hold numbers that a bool would
// flatten to true, such as -1.
#define ZT_MEASUREMENT_UNIT_ROW_FIELDS(X) \
    X(qint64, unitID)                     \
    X(QString, name)                      \
    X(QString, description)               \
    X(double, conversionFactor)           \
    X(qint64, toUnit)                     \
    X(QString, baseUnit)                  \
    X(qint64, isActive)                   \
    X(qint64, isUneditable)               \
    X(qint64, isPrincipalUnit)            \
    X(qint64, fromUnit)                   \
    X(QString, actions)                   \
    X(QString, status)

// `toUnit` is the unit this one converts into; the flags are the back
// office's integers as sent.
struct MeasurementUnits {
    ZT_ROW_CLASS_BODY(MeasurementUnits, MeasurementUnitEntityTable, ZT_MEASUREMENT_UNIT_ROW_FIELDS)
};

// The row carries the location of the image as text, not the image data. Both fields are required.
#define ZT_PRODUCT_IMAGE_ROW_FIELDS(X) \
    X(qint64, productId)               \
    X(QString, imageLocation)

struct ProductsImage {
    ZT_ROW_CLASS_BODY(ProductsImage, ProductImageEntityTable, ZT_PRODUCT_IMAGE_ROW_FIELDS)
};

// Only channelID is required. For the integer switches three cases have to be told apart: 0,
// another number (-1 included), and no value. An empty std::optional compares unequal to 0, so a
// bare `field != 0` is true for it as well. The conversion rate and the start and end dates are
// text and need parsing before they are calculated with or compared as times.
#define ZT_CHANNEL_ROW_FIELDS(X)                                 \
    X(qint64, channelID)                                         \
    X(std::optional<QString>, channelGUID)                       \
    X(std::optional<QString>, channelName)                       \
    X(std::optional<QString>, channelType)                       \
    X(std::optional<qint64>, channelCode)                        \
    X(std::optional<QString>, currencyCode)                      \
    X(std::optional<QString>, currency)                          \
    X(std::optional<QString>, currencyOnBill)                    \
    X(std::optional<qint64>, priceListID)                        \
    X(std::optional<QString>, inrCurrencyConversionRate)         \
    X(std::optional<QString>, channelAddLine1)                   \
    X(std::optional<QString>, channelAddLine2)                   \
    X(std::optional<QString>, channelAddCity)                    \
    X(std::optional<QString>, channelAddState)                   \
    X(std::optional<QString>, channelAddCountry)                 \
    X(std::optional<QString>, channelAddPincode)                 \
    X(std::optional<QString>, channelPhone)                      \
    X(std::optional<qint64>, countryCode)                        \
    X(std::optional<QString>, channelEmail)                      \
    X(std::optional<QString>, startDateUTC)                      \
    X(std::optional<QString>, startDateLocal)                    \
    X(std::optional<QString>, endDateUTC)                        \
    X(std::optional<QString>, endDateLocal)                      \
    X(std::optional<QString>, timezone)                          \
    X(std::optional<QString>, tinNumber)                         \
    X(std::optional<QString>, panNumber)                         \
    X(std::optional<QString>, cinNumber)                         \
    X(std::optional<QString>, serviceTaxNumber)                  \
    X(std::optional<QString>, gstNumber)                         \
    X(std::optional<QString>, dummy1)                            \
    X(std::optional<QString>, dummy2)                            \
    X(std::optional<QString>, dummy3)                            \
    X(std::optional<QString>, dummy4)                            \
    X(std::optional<qint64>, isTrial)                            \
    X(std::optional<qint64>, isActive)                           \
    X(std::optional<qint64>, applyTaxesForChannelOrders)         \
    X(std::optional<qint64>, applyChargesForChannelOrders)       \
    X(std::optional<QString>, orderTypes)                        \
    X(std::optional<qint64>, applyDiscountForChannelOrders)      \
    X(std::optional<qint64>, allowSellingUnmappedProducts)       \
    X(std::optional<qint64>, enableAdvanceSalesOrderCreation)    \
    X(std::optional<qint64>, enableItemisedFulfillment)          \
    X(std::optional<qint64>, enableCustomNotification)           \
    X(std::optional<qint64>, enableReturnOrder)                  \
    X(std::optional<qint64>, enableApprovalForReturnOrder)       \
    X(std::optional<qint64>, enableCustomerCreation)             \
    X(std::optional<QString>, paymentModes)                      \
    X(std::optional<qint64>, applyChargesforChannelOrders)

// A sales channel; the billing screens use it as their channel value. The
// switches are integers as sent: a download without one stores -1, which
// the channel pricing (not 0 is on) reads as on. The two charge switches
// differ only in the case of one letter and are kept apart.
struct Channel {
    // The 48 entries of the list answer to the column count 48 of channelEntity in the table list;
    // a column added on one side is needed on the other.
    ZT_ROW_CLASS_BODY(Channel, ChannelEntityTable, ZT_CHANNEL_ROW_FIELDS)
};

// marginType and marginValue are separately optional, so one can be present without the other and
// code that uses both has to test both.
#define ZT_PRICE_LIST_SUMMARY_ROW_FIELDS(X)   \
    X(qint64, id)                             \
    X(std::optional<QString>, listName)       \
    X(std::optional<QString>, listDescription) \
    X(std::optional<qint64>, itemCount)       \
    X(std::optional<QString>, priceRule)      \
    X(std::optional<QString>, marginType)     \
    X(std::optional<double>, marginValue)

struct PriceListSummary {
    ZT_ROW_CLASS_BODY(PriceListSummary, PriceListSummaryEntityTable, ZT_PRICE_LIST_SUMMARY_ROW_FIELDS)
};

// The price list is required, while product, variant and price may each be absent. An absent price
// isn't a price of 0.0: test has_value() before using it, or a row without a price turns into a
// free item.
#define ZT_CUSTOM_PRICE_DETAIL_ROW_FIELDS(X) \
    X(qint64, id)                            \
    X(qint64, priceListID)                   \
    X(std::optional<qint64>, productID)      \
    X(std::optional<qint64>, variantID)      \
    X(std::optional<QString>, productName)   \
    X(std::optional<double>, price)          \
    X(std::optional<QString>, priceRemarks)

struct CustomPriceDetail {
    ZT_ROW_CLASS_BODY(CustomPriceDetail, CustomPriceDetailEntityTable, ZT_CUSTOM_PRICE_DETAIL_ROW_FIELDS)
};

// The tax rate is optional text here but a required integer in the slab rows, so the two can't be
// compared without a conversion. The cess rate is optional text in both.
#define ZT_HSN_CODE_LIST_ROW_FIELDS(X) \
    X(qint64, id)                      \
    X(qint64, chapter)                 \
    X(qint64, hsnCode)                 \
    X(QString, description)            \
    X(std::optional<QString>, taxRate) \
    X(std::optional<QString>, cessRate)

struct HsnCodeList {
    ZT_ROW_CLASS_BODY(HsnCodeList, HsnCodeListEntityTable, ZT_HSN_CODE_LIST_ROW_FIELDS)
};

// One HSN code can take several rows, one per price range, so a lookup needs the code and the
// price together. Because both bounds belong to the range, neighbouring slabs can't share one:
// with 0 to 1000 followed by 1000 to 5000, a price of 1000 would match twice. With no key on the
// table, a repeated id isn't rejected, so id can't be relied on to pick out a single row.
#define ZT_HSN_TAX_SLAB_ROW_FIELDS(X) \
    X(qint64, id)                     \
    X(qint64, hsnCode)                \
    X(qint64, fromAmount)             \
    X(qint64, toAmount)               \
    X(qint64, taxRate)                \
    X(std::optional<QString>, cessRate)

// The tax rate (whole percent) of an HSN code for prices from `fromAmount`
// to `toAmount`, both inclusive. The table has no key: `id` is as sent.
struct HsnCodeTaxSlabMapping {
    ZT_ROW_CLASS_BODY(HsnCodeTaxSlabMapping, HsnCodeTaxSlabMappingEntityTable, ZT_HSN_TAX_SLAB_ROW_FIELDS)
};

}  // namespace zt_database
