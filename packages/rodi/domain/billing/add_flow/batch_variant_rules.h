#pragma once

// The batch and variant picker's rules without its widgets: the search
// filter, what a tile shows, which variants are listed and how far a tile
// may raise a variant, and the batch made at the till from the add-batch
// page's map.

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/sale/batch_variant.h"

namespace rodi::add_flow {

// The variants, in order, of which one of name, barcode, serial number,
// product name or attribute1..20 contains the text, both lower-cased. The
// text is not trimmed; absent fields never match.
std::vector<zt_core::BatchVariant> filterBatchVariants(const std::vector<zt_core::BatchVariant>& variants,
                                                       const QString& text);
// The same matches as their places in `variants`, nothing copied.
std::vector<std::size_t> matchingBatchVariants(const std::vector<zt_core::BatchVariant>& variants, const QString& text);

// Trimmed, not empty and none of the placeholder dates ("1970-01-01" ...).
bool isUsableExpiryDate(const std::optional<QString>& expiryDate);

// The (label, value) pairs of the variant's custom attributes, in the
// definitions' order; definitions linked to a standard field ("mrp" ...)
// are skipped, date types shown readable.
std::vector<std::pair<QString, QString>> batchVariantDisplayAttributes(
    const zt_core::BatchVariant& variant, const std::vector<zt_core::CustomAttributeDto>& definitions);

// A batch made at the till: id 0, stock 0, the amounts read from "MRP",
// "sellingPrice" and "costPerUnit" (0 when unreadable), the texts by key.
zt_core::BatchVariant buildBatchVariant(const std::map<QString, QString>& values, qint64 productId,
                                        const QString& productName);

// What the picker was opened with, as its tiles' checks read it.
struct BatchVariantLimits {
    bool enableLowStockAlert = false;
    bool stockValidation = false;  // opened by the stock validation operation
    std::optional<double> maxSelectableQty;
    double alreadySelectedQty = 0;
};

// Hidden: tracked stock of 0 or below outside stock validation.
bool isBatchVariantListed(const zt_core::BatchVariant& variant, const BatchVariantLimits& limits);

// The refusal of one more of a variant, or none: the stock (the page's and
// the sale's quantities of it) first, then the maximum over the page total
// ("Maximum quantity 5 reached").
std::optional<QString> batchVariantAddRefusal(const zt_core::BatchVariant& variant, const BatchVariantLimits& limits,
                                              double pageLineQty, double cartQty, double pageTotalQty);

// "x (2.0) in cart".
QString inCartText(double cartQty);

}  // namespace rodi::add_flow
