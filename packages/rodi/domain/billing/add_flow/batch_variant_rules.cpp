#include "rodi/domain/billing/add_flow/batch_variant_rules.h"

#include <array>

#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace rodi::add_flow {

namespace {

std::vector<const std::optional<QString>*> searchedTexts(const zt_core::BatchVariant& v) {
    return {&v.barcode,     &v.serialNumber, &v.productName, &v.attribute1,  &v.attribute2,  &v.attribute3,
            &v.attribute4,  &v.attribute5,   &v.attribute6,  &v.attribute7,  &v.attribute8,  &v.attribute9,
            &v.attribute10, &v.attribute11,  &v.attribute12, &v.attribute13, &v.attribute14, &v.attribute15,
            &v.attribute16, &v.attribute17,  &v.attribute18, &v.attribute19, &v.attribute20};
}

// Compared without case in place: a lower-cased copy of every field of
// thousands of variants per key typed cost more than the comparison.
bool matches(const zt_core::BatchVariant& variant, const QString& needle) {
    if (variant.name.contains(needle, Qt::CaseInsensitive)) return true;
    for (const auto* field : searchedTexts(variant)) {
        if (*field && (*field)->contains(needle, Qt::CaseInsensitive)) return true;
    }
    return false;
}

}  // namespace

std::vector<zt_core::BatchVariant> filterBatchVariants(const std::vector<zt_core::BatchVariant>& variants,
                                                       const QString& text) {
    // The matches first, then each copied once into a list of their number: a
    // record is copied, not moved, whenever a growing list moves.
    const std::vector<std::size_t> matched = matchingBatchVariants(variants, text);
    std::vector<zt_core::BatchVariant> kept;
    kept.reserve(matched.size());
    for (std::size_t i : matched) kept.push_back(variants[i]);
    return kept;
}

std::vector<std::size_t> matchingBatchVariants(const std::vector<zt_core::BatchVariant>& variants, const QString& text) {
    std::vector<std::size_t> matched;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (matches(variants[i], text)) matched.push_back(i);
    }
    return matched;
}

bool isUsableExpiryDate(const std::optional<QString>& expiryDate) {
    if (!expiryDate) return false;
    const QString text = expiryDate->trimmed();
    static const std::array<const char*, 4> placeholders{"0001-01-01", "0000-00-00", "1970-01-01", "null"};
    if (text.isEmpty()) return false;
    for (const char* placeholder : placeholders) {
        if (text == QLatin1String(placeholder)) return false;
    }
    return true;
}

std::vector<std::pair<QString, QString>> batchVariantDisplayAttributes(
    const zt_core::BatchVariant& variant, const std::vector<zt_core::CustomAttributeDto>& definitions) {
    static const std::array<const char*, 9> standard{"inventory",    "mrp",     "sellingPrice",
                                                     "costPrice",    "serialNumber", "barcode",
                                                     "expiryDate",   "manufacturingDate", "productName"};
    std::vector<std::pair<QString, QString>> pairs;
    for (const auto& definition : definitions) {
        const QString& key = definition.linkedTo;
        if (key.isEmpty()) continue;
        bool isStandard = false;
        for (const char* field : standard) isStandard = isStandard || key == QLatin1String(field);
        if (isStandard) continue;
        const std::optional<QString> raw = variant.getByKey(key);
        if (!raw) continue;
        QString value = raw->trimmed();
        if (value.isEmpty() || value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) continue;
        if (definition.type.toUpper().contains(QLatin1String("DATE"))) {
            value = zt_core::DateTimeUtils::formatReadableDate(value);
        }
        pairs.emplace_back(definition.name.isEmpty() ? key : definition.name, value);
    }
    return pairs;
}

namespace {

double amountOf(const std::map<QString, QString>& values, const char* key) {
    const auto it = values.find(QLatin1String(key));
    if (it == values.end()) return 0;
    return zt_core::parseFiniteRealText(it->second.toStdString()).value_or(0);
}

std::optional<QString> textOf(const std::map<QString, QString>& values, const QString& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

}  // namespace

zt_core::BatchVariant buildBatchVariant(const std::map<QString, QString>& values, qint64 productId,
                                        const QString& productName) {
    zt_core::BatchVariant variant;
    variant.id = 0;
    variant.productId = productId;
    variant.name = productName;
    variant.productName = productName;
    variant.inventory = 0;
    variant.mrp = amountOf(values, "MRP");
    variant.sellingPrice = amountOf(values, "sellingPrice");
    variant.costPrice = amountOf(values, "costPerUnit");
    variant.serialNumber = textOf(values, QStringLiteral("serialNumber"));
    variant.barcode = textOf(values, QStringLiteral("barcode"));
    variant.manufacturingDate = textOf(values, QStringLiteral("manufacturingDate"));
    variant.expiryDate = textOf(values, QStringLiteral("expiryDate"));
    variant.voucherCode = textOf(values, QStringLiteral("voucherCode"));
    std::optional<QString>* attributes[] = {
        &variant.attribute1,  &variant.attribute2,  &variant.attribute3,  &variant.attribute4,  &variant.attribute5,
        &variant.attribute6,  &variant.attribute7,  &variant.attribute8,  &variant.attribute9,  &variant.attribute10,
        &variant.attribute11, &variant.attribute12, &variant.attribute13, &variant.attribute14, &variant.attribute15,
        &variant.attribute16, &variant.attribute17, &variant.attribute18, &variant.attribute19, &variant.attribute20};
    for (int i = 0; i < 20; ++i) *attributes[i] = textOf(values, QStringLiteral("attribute%1").arg(i + 1));
    return variant;
}

bool isBatchVariantListed(const zt_core::BatchVariant& variant, const BatchVariantLimits& limits) {
    return !(variant.inventory <= 0 && limits.enableLowStockAlert && !limits.stockValidation);
}

std::optional<QString> batchVariantAddRefusal(const zt_core::BatchVariant& variant, const BatchVariantLimits& limits,
                                              double pageLineQty, double cartQty, double pageTotalQty) {
    if (limits.enableLowStockAlert && !limits.stockValidation && variant.inventory <= pageLineQty + cartQty) {
        return QStringLiteral("Quantity exceeds available inventory.");
    }
    if (limits.maxSelectableQty && pageTotalQty >= *limits.maxSelectableQty) {
        return QStringLiteral("Maximum quantity %1 reached").arg(zt_core::NumberFormatter::compactNumber(*limits.maxSelectableQty));
    }
    return std::nullopt;
}

QString inCartText(double cartQty) {
    return QStringLiteral("x (%1) in cart").arg(zt_core::doubleToQString(cartQty));
}

}  // namespace rodi::add_flow
