/*
 * Flattens a discount of one of the three kinds into a plain list entry, and turns stored type and
 * level texts into enum values. Unreadable input does not stop either path: ids that are not
 * integers become -1 and unknown texts take a fixed fallback.
 */
#include "zt_core/promotion_engine/discount_item.h"

#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

qint64 integerOr(const QString& text, qint64 fallback) {
    return parseIntegerText(text.toStdString()).value_or(fallback);
}

}  // namespace

DiscountItem DiscountItem::fromBaseDiscount(const BaseDiscount& d) {
    DiscountItem item;
    item.id = integerOr(d.id, -1);
    item.name = d.name;
    switch (d.value.type) {
    case DiscountValueType::amount: item.discountType = DiscountType::absolute; break;
    case DiscountValueType::rePrice: item.discountType = DiscountType::reprice; break;
    // The entry has no type of its own for a free discount, so it shares percentage; the value is
    // copied unchanged below, and a reader of the entry cannot tell the two apart.
    case DiscountValueType::percentage:
    case DiscountValueType::free: item.discountType = DiscountType::percentage; break;
    }
    item.value = d.value.value;
    switch (d.kind) {
    case DiscountKind::order: item.level = DiscountLevel::order; break;
    case DiscountKind::promotional: item.level = DiscountLevel::promotional; break;
    case DiscountKind::product: item.level = DiscountLevel::product; break;
    }
    item.accountId = integerOr(d.accountId, -1);
    item.accountName = d.accountName;
    return item;
}

DiscountType discountTypeFromString(const QString& text) {
    // Upper-casing first lets "amount" and "Amount" both match AMOUNT and give absolute.
    const QString t = text.toUpper();
    if (t == QLatin1String("PERCENTAGE") || t == QLatin1String("PERCENT")) return DiscountType::percentage;
    if (t == QLatin1String("ABSOLUTE") || t == QLatin1String("AMOUNT") || t == QLatin1String("VALUE")) {
        return DiscountType::absolute;
    }
    if (t == QLatin1String("REPRICE") || t == QLatin1String("SET_PRICE")) return DiscountType::reprice;
    return DiscountType::percentage;
}

DiscountLevel discountLevelFromString(const QString& text) {
    const QString t = text.toUpper();
    if (t == QLatin1String("ORDER") || t == QLatin1String("BILL")) return DiscountLevel::order;
    // Any other text, an empty one included, reads as product level.
    return DiscountLevel::product;
}

}  // namespace zt_core
