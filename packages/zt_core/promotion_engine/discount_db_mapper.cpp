/*
 * Converts stored discount rows into the engine's discount objects and into the detail sheet's
 * record. Each aggregate becomes a promotional, order or product discount first, and the fields
 * the three kinds share are then filled in one place. Both conversions take their base ids and
 * time windows from the same helpers, so the sheet and the engine read the same active rows. No
 * state is kept between calls.
 */
#include "zt_core/promotion_engine/discount_db_mapper.h"

#include <QSet>

#include "zt_logging/engine/log_engine.h"

namespace zt_core {

namespace {

const QString kDiscountDbMapperTag = QStringLiteral("DiscountDbMapper");

// A missing flag counts as off, and so does a stored number other than 1.
bool isOne(const std::optional<qint64>& v) { return v && *v == 1; }

// The result points into `a.productMaps`, so the aggregate must outlive it and keep its rows
// unchanged meanwhile.
std::vector<const DiscountAggregate::ProductMapRow*> activeMaps(const DiscountAggregate& a) {
    std::vector<const DiscountAggregate::ProductMapRow*> rows;
    for (const auto& row : a.productMaps) {
        if (isOne(row.isActive)) rows.push_back(&row);
    }
    return rows;
}

// Ids are merged over the rows in first-seen order: rows "3,5" and "5,7" give 3, 5, 7.
QStringList baseIdsOf(const std::vector<const DiscountAggregate::ProductMapRow*>& rows) {
    QStringList ids;
    QSet<QString> seen;
    for (const auto* row : rows) {
        for (const QString& id : DiscountDbMapper::parseEntityList(row->entityIds)) {
            if (seen.contains(id)) continue;
            seen.insert(id);
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<DiscountSlotInfo> activeSlots(const DiscountAggregate& a) {
    std::vector<DiscountSlotInfo> windows;
    for (const auto& row : a.slotRows) {
        if (isOne(row.isActive)) windows.push_back({row.dayOfWeek, row.slotStartLocal, row.slotEndLocal});
    }
    return windows;
}

// Text outside the four known words, empty text included, is read as a re-price, so a new stored
// type needs its own line here.
DiscountValueType valueTypeOf(const QString& stored) {
    const QString t = stored.toLower();
    if (t == QLatin1String("percentage")) return DiscountValueType::percentage;
    if (t == QLatin1String("amount") || t == QLatin1String("absolute")) return DiscountValueType::amount;
    if (t == QLatin1String("free")) return DiscountValueType::free;
    return DiscountValueType::rePrice;
}

// Throws when the aggregate cannot become a discount.
DiscountPtr mapOne(const DiscountAggregate& a) {
    std::shared_ptr<BaseDiscount> d;
    // The target list flag is tested before the level: an aggregate with the flag set and level
    // "order" becomes a promotion.
    if (isOne(a.applyDiscToTargetProductList)) {
        // Only an absent type throws; an empty one passes and is mapped to product. The exception
        // ends in the catch of map().
        if (!a.targetEntityType) throw std::invalid_argument("target entity type is missing");
        auto p = std::make_shared<PromotionalDiscount>();
        p->targetEntity = DiscountDbMapper::mapEntityType(*a.targetEntityType);
        p->targetIds = DiscountDbMapper::parseEntityList(a.targetProductList);
        // An unset minimum means 1 for a promotion but 0 for a product discount below.
        p->minBaseQty = a.minimumProductsRequired.value_or(1);
        p->targetQty = static_cast<double>(a.targetProductNum.value_or(0));
        d = p;
    } else if (a.discountLevel.toLower() == QLatin1String("order")) {
        auto o = std::make_shared<OrderDiscount>();
        o->allowMerge = isOne(a.allowMergingWithOtherDiscounts);
        d = o;
    } else {
        auto p = std::make_shared<ProductDiscount>();
        // This comparison is case-sensitive, unlike the one on the level: "continuous" in small
        // letters gives `set`.
        p->repeatType = a.repeatDiscountType == QStringLiteral("CONTINUOUS") ? DiscountRepeatType::continuous
                                                                             : DiscountRepeatType::set;
        p->allowMultipleCoupons = isOne(a.allowUsingMultipleCoupons);
        p->minCartQty = a.minimumProductsRequired.value_or(0);
        d = p;
    }
    d->id = QString::number(a.discountID);
    d->name = a.discountName;
    d->accountId = QString::number(a.accountID);
    d->accountName = a.accountName;
    // Stored discounts all get the same priority, so priority alone cannot put one before another.
    d->priority = 0;
    d->applyMode = isOne(a.isAutoApplied) ? DiscountApplyMode::automatic : DiscountApplyMode::manual;
    d->removeOtherDiscount = isOne(a.removeOtherDiscounts);
    // A positive number is enough here, while the other flags need exactly 1.
    d->isVoucherEnabled = a.isVoucherEnabled && *a.isVoucherEnabled > 0;
    d->value.type = valueTypeOf(a.discountType);
    d->value.value = a.discountValue;
    d->value.maxDiscount = a.maximumOff;
    d->value.applyOnMRP = isOne(a.applyOnProductMRP);

    const auto maps = activeMaps(a);
    // Without an active row the discount is open to the whole catalogue, written as an explicit
    // "ALL".
    if (maps.empty()) {
        d->scope.baseEntity = EntityType::product;
        d->scope.baseIds = {QStringLiteral("ALL")};
    } else {
        // A scope has one entity type: the first active row supplies it, and the ids of all active
        // rows are read under it.
        d->scope.baseEntity = DiscountDbMapper::mapEntityType(maps.front()->baseEntityType);
        d->scope.baseIds = baseIdsOf(maps);
    }
    // A minimum of 0 or less is left unset, so a present value is a real threshold.
    if (a.minimumAmount && *a.minimumAmount > 0) d->scope.minCartValue = a.minimumAmount;
    d->scope.maxRepeat = a.maxRepeatCount;
    auto windows = activeSlots(a);
    // With no active window the field stays unset instead of holding an empty list.
    if (!windows.empty()) d->slotInfo = std::move(windows);
    return d;
}

}  // namespace

// The result can be shorter than the input, so the two must not be paired by position.
std::vector<DiscountPtr> DiscountDbMapper::map(const std::vector<DiscountAggregate>& aggregates) {
    std::vector<DiscountPtr> out;
    out.reserve(aggregates.size());
    for (const DiscountAggregate& a : aggregates) {
        try {
            out.push_back(mapOne(a));
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().warning(
                QStringLiteral("Skipped discount %1: %2").arg(QString::number(a.discountID), QString::fromUtf8(e.what())),
                kDiscountDbMapperTag);
        }
    }
    return out;
}

// A missing target entity type does not throw here, so a promotion that map() leaves out can still
// be shown.
std::optional<DiscountDetail> DiscountDbMapper::mapDetail(const std::optional<DiscountAggregate>& aggregate) {
    if (!aggregate) return std::nullopt;
    const DiscountAggregate& a = *aggregate;
    DiscountDetail d;
    d.discountName = a.discountName;
    d.discountType = a.discountType;
    d.discountValue = a.discountValue;
    d.discountLevel = a.discountLevel;
    if (a.minimumAmount && *a.minimumAmount > 0) d.minCartValue = a.minimumAmount;
    d.maximumOff = a.maximumOff;
    d.startDateLocal = a.startDateLocal;
    d.endDateLocal = a.endDateLocal;
    d.timezone = a.timezone;
    d.isAutoApplied = isOne(a.isAutoApplied);
    const auto maps = activeMaps(a);
    // The type stays the stored text and is not run through mapEntityType. Without active rows the
    // ids stay empty, where mapOne writes "ALL".
    d.baseEntityType = maps.empty() ? QStringLiteral("PRODUCT") : maps.front()->baseEntityType;
    d.baseIds = baseIdsOf(maps);
    d.applyToTargetProducts = isOne(a.applyDiscToTargetProductList);
    d.targetEntityType = a.targetEntityType;
    d.targetIds = parseEntityList(a.targetProductList);
    d.slotList = activeSlots(a);
    // Either sign is enough: a missing flag with one active window gives true, and so does a set
    // flag without windows.
    d.isSlotted = (a.isSlotted && *a.isSlotted >= 1) || !d.slotList.empty();
    return d;
}

// Case and separators are removed first, so "Sub_Category", "sub-category" and "SUB CATEGORY" all
// name the same type. Unknown text falls back to product.
EntityType DiscountDbMapper::mapEntityType(const QString& text) {
    QString t = text.toLower();
    t.remove(QLatin1Char('_')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if (t == QLatin1String("category")) return EntityType::category;
    if (t == QLatin1String("brand")) return EntityType::brand;
    if (t == QLatin1String("subcategory")) return EntityType::subCategory;
    if (t == QLatin1String("incomehead")) return EntityType::incomeHead;
    if (t == QLatin1String("manufacturer")) return EntityType::manufacturer;
    if (t == QLatin1String("productgroup") || t == QLatin1String("productgroups")) return EntityType::productGroup;
    if (t == QLatin1String("service")) return EntityType::service;
    if (t == QLatin1String("servicegroup") || t == QLatin1String("servicegroups")) return EntityType::serviceGroup;
    return EntityType::product;
}

QStringList DiscountDbMapper::parseEntityList(const std::optional<QString>& text) {
    QStringList ids;
    if (!text || text->isEmpty()) return ids;
    QSet<QString> seen;
    for (const QString& part : text->split(QLatin1Char(','))) {
        const QString id = part.trimmed();
        if (id.isEmpty() || seen.contains(id)) continue;
        seen.insert(id);
        ids.push_back(id);
    }
    // This waits for the whole list because it depends on the number of distinct ids: "ALL,ALL"
    // has one and keeps it, "ALL,5" has two and becomes 5.
    if (ids.size() >= 2) {
        ids.removeIf([](const QString& id) { return id.toUpper() == QLatin1String("ALL"); });
    }
    return ids;
}

}  // namespace zt_core
