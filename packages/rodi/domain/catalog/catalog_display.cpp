/*
 * Turns charge, discount and validity data into label and value texts, keeping no state between
 * calls. The list lines write their numbers through plainDecimal, while the sheet rows go through
 * valueDisplay, which drops the fraction of a whole percentage and writes other types as prices.
 * Type and level names pass through toNormalCase, and a missing minimum amount or validity date
 * becomes the dash of kDisplayNone.
 */
#include "rodi/domain/catalog/catalog_display.h"

#include <algorithm>
#include <cmath>

#include "zt_core/utils/date_pattern.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/utils/text_extensions.h"

namespace rodi::catalog_display {

namespace {

// The em dash from its code point, so the text does not depend on how the source is encoded.
const QString kDisplayNone = QString(QChar(0x2014));

// Compares in lower case because the type is free text: "PERCENTAGE" and "Percentage" both match,
// and any other text counts as an amount.
bool isPercentageType(const QString& type) { return type.toLower() == QLatin1String("percentage"); }

}  // namespace

QString plainDecimal(double value) { return QString::fromStdString(zt_core::doubleToText(value)); }

QString chargeValueText(const QString& chargeType, double value) {
    return isPercentageType(chargeType) ? plainDecimal(value) + QLatin1Char('%') : plainDecimal(value);
}

QStringList chargeLines(const QString& appliedOnLevel, const QString& chargeType, double value) {
    return {QStringLiteral("Charge applied on: ") + zt_core::toNormalCase(appliedOnLevel),
            QStringLiteral("Charge Type: ") + zt_core::toNormalCase(chargeType),
            QStringLiteral("Value: ") + chargeValueText(chargeType, value)};
}

QString discountTypeText(zt_core::DiscountType type) {
    switch (type) {
        case zt_core::DiscountType::absolute: return zt_core::toNormalCase(QStringLiteral("ABSOLUTE"));
        case zt_core::DiscountType::reprice: return zt_core::toNormalCase(QStringLiteral("REPRICE"));
        // Leaves the switch for the return below it, which also answers a value outside the
        // enumerators, so no path ends without a text.
        case zt_core::DiscountType::percentage: break;
    }
    return zt_core::toNormalCase(QStringLiteral("PERCENTAGE"));
}

QString discountLevelText(zt_core::DiscountLevel level) {
    switch (level) {
        case zt_core::DiscountLevel::order: return zt_core::toNormalCase(QStringLiteral("ORDER"));
        case zt_core::DiscountLevel::promotional: return zt_core::toNormalCase(QStringLiteral("PROMOTIONAL"));
        // The same pattern as in discountTypeText: an unlisted level reads as the product level.
        case zt_core::DiscountLevel::product: break;
    }
    return zt_core::toNormalCase(QStringLiteral("PRODUCT"));
}

QStringList discountLines(const zt_core::DiscountItem& item) {
    const QString value = plainDecimal(item.value);
    return {QStringLiteral("Discount Type: ") + discountTypeText(item.discountType),
            QStringLiteral("Discount Value: ") +
                (item.discountType == zt_core::DiscountType::percentage ? value + QLatin1Char('%') : value),
            QStringLiteral("Discount Level: ") + discountLevelText(item.level)};
}

QString priceText(double amount, const QString& currency) { return zt_core::NumberFormatter::price(amount, currency); }

QString valueDisplay(const QString& discountType, double value, const QString& currency) {
    if (!isPercentageType(discountType)) return priceText(value, currency);
    // Casting a double beyond the qint64 range is undefined, so only finite whole values below
    // 1e15 in size take the integer path. 15.0 gives "15%", 12.5 goes to plainDecimal and gives
    // "12.5%", and so does 1e15 itself.
    const bool whole = std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15;
    return (whole ? QString::number(static_cast<qint64>(value)) : plainDecimal(value)) + QLatin1Char('%');
}

QStringList tagsOf(const zt_core::DiscountDetail& detail) {
    QStringList tags{zt_core::toNormalCase(detail.discountLevel.toLower()),
                     detail.isAutoApplied ? QStringLiteral("Auto applied") : QStringLiteral("Manual")};
    if (detail.isSlotted) tags << QStringLiteral("Slotted");
    return tags;
}

std::vector<Row> overviewRows(const zt_core::DiscountDetail& detail, const QString& currency) {
    std::vector<Row> rows{{QStringLiteral("Discount type"), zt_core::toNormalCase(detail.discountType.toLower())},
                          {QStringLiteral("Value"), valueDisplay(detail.discountType, detail.discountValue, currency)}};
    // An absent maximum and one of 0 or less both leave the row out; the optional is tested first
    // because the dereference needs a value.
    if (detail.maximumOff && *detail.maximumOff > 0)
        rows.push_back({QStringLiteral("Maximum off"), priceText(*detail.maximumOff, currency)});
    // This row is always present. A minimum of 0 is still a value and shows as a price; only an
    // absent one gives the dash.
    rows.push_back({QStringLiteral("Minimum amount"), detail.minCartValue ? priceText(*detail.minCartValue, currency) : kDisplayNone});
    return rows;
}

QString validityText(const QString& text) {
    if (text.isEmpty()) return kDisplayNone;
    const std::optional<QDateTime> moment = zt_core::DatePattern::parseIso(text);
    if (!moment) return text;
    // A moment already in local time is used as it stands; one in UTC or with an offset is
    // converted first. On a device at UTC+05:30, 09:00 UTC becomes 14:30 and shows as "02:30 PM".
    const QDateTime local = moment->timeSpec() == Qt::LocalTime ? *moment : moment->toLocalTime();
    return zt_core::DateTimeUtils::formatDate(local, QStringLiteral("dd MMM yyyy, hh:mm a"));
}

std::vector<Row> validityRows(const zt_core::DiscountDetail& detail) {
    std::vector<Row> rows{{QStringLiteral("Valid from"), validityText(detail.startDateLocal)},
                          {QStringLiteral("Valid to"), validityText(detail.endDateLocal)}};
    if (!detail.timezone.isEmpty()) rows.push_back({QStringLiteral("Timezone"), detail.timezone});
    return rows;
}

QString productsLabel(const QString& entityType, const QStringList& names) {
    // any_of finds nothing in an empty list, so that case needs its own test. One "all" outweighs
    // the other names: "Tea" and "all" with type "PRODUCT" give "All Product".
    const bool all = names.isEmpty() || std::any_of(names.begin(), names.end(), [](const QString& name) {
                         return name.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
                     });
    if (all) return QStringLiteral("All ") + zt_core::toNormalCase(entityType.toLower());
    return QString::number(names.size()) + QStringLiteral(" item(s): ") + names.join(QStringLiteral(", "));
}

Row appliedProductsRow(const zt_core::DiscountDetail& detail) {
    return {zt_core::toNormalCase(detail.baseEntityType.toLower()), productsLabel(detail.baseEntityType, detail.baseNames)};
}

bool showsTargetProducts(const zt_core::DiscountDetail& detail) {
    // Either sign is enough: with the flag set and no names, targetProductsRow still has a text,
    // "All" and the type.
    return detail.applyToTargetProducts || !detail.targetNames.isEmpty();
}

Row targetProductsRow(const zt_core::DiscountDetail& detail) {
    // An absent type and an empty one both fall back to PRODUCT, so neither the label nor the "All
    // ..." text loses its noun.
    const QString type =
        detail.targetEntityType && !detail.targetEntityType->isEmpty() ? *detail.targetEntityType : QStringLiteral("PRODUCT");
    return {zt_core::toNormalCase(type.toLower()), productsLabel(type, detail.targetNames)};
}

std::vector<Row> slotRows(const zt_core::DiscountDetail& detail) {
    // The flag outranks the list: slots held by a discount that is not slotted give no row.
    if (!detail.isSlotted) return {};
    if (detail.slotList.empty()) return {{QStringLiteral("Slots"), QStringLiteral("No slots configured")}};
    std::vector<Row> rows;
    for (const zt_core::DiscountSlotInfo& slot : detail.slotList)
        rows.push_back({QStringLiteral("Slot"), zt_core::DateTimeUtils::formatDiscountSlotLabel(slot)});
    return rows;
}

}  // namespace rodi::catalog_display
