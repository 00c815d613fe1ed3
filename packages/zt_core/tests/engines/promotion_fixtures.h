/*
 * Turns short descriptions of lines and discounts into engine input, runs them through a fresh
 * MainDiscountEngine and flattens the result for comparison. A test builds a cart and discounts,
 * passes both to run() and reads the outcome with entries() or finalPrice(). The discount builders
 * return pointers to mutable objects, so a test can still set priority, minimums or slots before
 * the run.
 */
#pragma once

// Small builders for carts and discounts in the discount engine tests.

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "zt_core/promotion_engine/main_discount_engine.h"

namespace promo_test {

using namespace zt_core;

// Tests fill this by position, as in {"a", 1, 100, QString("C")}, so reordering members would
// silently change carts; add new ones at the end.
struct L {
    QString key;
    double qty = 1;
    double price = 0;
    std::optional<QString> category;
    std::optional<QString> brand;
    double mrp = -1;  // -1: same as price
    bool taxIncluded = false;
    double taxRate = 0;
    QString product;  // empty: "P" + key
};

inline CartProductSnapshot snap(const L& l) {
    CartProductSnapshot s;
    s.productId = l.key;
    // Line "a" becomes catalog product "Pa", the id a product-scoped discount has to name. The
    // line key itself goes into productId.
    s.catalogProductId = l.product.isEmpty() ? QStringLiteral("P") + l.key : l.product;
    s.quantity = l.qty;
    s.consumableQuantity = l.qty;
    s.unitPrice = l.price;
    s.workingPrice = l.price;
    // Only a negative mrp falls back to the price; 0 is kept as 0.
    s.mrp = l.mrp < 0 ? l.price : l.mrp;
    s.priceIncludesTaxes = l.taxIncluded;
    s.taxRate = l.taxRate;
    s.categoryId = l.category;
    s.brandId = l.brand;
    return s;
}

inline CartSnapshot cart(std::initializer_list<L> lines) {
    CartSnapshot c;
    for (const L& l : lines) {
        c.products.push_back(snap(l));
        // Two units at 500 plus one at 50 give 1050. Tax settings do not change this sum.
        c.subtotal += l.price * l.qty;
    }
    return c;
}

// The default "ALL" covers every line, whereas an empty id list makes a product discount match
// nothing.
inline std::shared_ptr<ProductDiscount> productOff(const QString& id, DiscountValueType type, double value,
                                                   EntityType entity = EntityType::product,
                                                   QStringList ids = {QStringLiteral("ALL")}) {
    auto d = std::make_shared<ProductDiscount>();
    d->id = id;
    d->name = QStringLiteral("D") + id;
    d->value = {type, value, std::nullopt, false};
    d->scope.baseEntity = entity;
    d->scope.baseIds = std::move(ids);
    return d;
}

// Base and target may name the same lines, in which case units reserved as base cannot also be
// targets.
inline std::shared_ptr<PromotionalDiscount> buyGet(const QString& id, double minBaseQty, double targetQty,
                                                   DiscountValueType type, double value, EntityType baseEntity,
                                                   QStringList baseIds, EntityType targetEntity, QStringList targetIds) {
    auto d = std::make_shared<PromotionalDiscount>();
    d->id = id;
    d->name = QStringLiteral("D") + id;
    d->value = {type, value, std::nullopt, false};
    d->scope.baseEntity = baseEntity;
    d->scope.baseIds = std::move(baseIds);
    d->targetEntity = targetEntity;
    d->targetIds = std::move(targetIds);
    d->minBaseQty = minBaseQty;
    d->targetQty = targetQty;
    return d;
}

inline std::shared_ptr<OrderDiscount> orderOff(const QString& id, DiscountValueType type, double value,
                                               bool allowMerge = true) {
    auto d = std::make_shared<OrderDiscount>();
    d->id = id;
    d->name = QStringLiteral("D") + id;
    d->value = {type, value, std::nullopt, false};
    d->allowMerge = allowMerge;
    return d;
}

// Monday 14 December 2026, 12:00 local time.
inline QDateTime monday(int hour = 12, int minute = 0) {
    // Slot tests rely on the weekday: this is slot day 1, and addDays(1) reaches day 2.
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute));
}

inline DiscountEngineResult run(const CartSnapshot& c, std::vector<DiscountPtr> discounts, bool cheapestFirst = false,
                                QDateTime now = monday(), QStringList selected = {}) {
    const DiscountStrategyRegistry registry = DiscountStrategyRegistry::standard(cheapestFirst);
    // The clock returns one fixed instant, so slot checks do not depend on when the tests run. An
    // empty selection runs every eligible discount.
    MainDiscountEngine engine(registry, [now] { return now; });
    return engine.execute({c, std::move(discounts), std::move(selected)});
}

inline double finalPrice(const DiscountEngineResult& r, const QString& key) {
    for (const auto& p : r.products) {
        if (p.productId == key) return p.finalPrice;
    }
    // An impossible price, so a mistyped key fails the comparison instead of passing for a free
    // line.
    return -12345;
}

// Entries as "line:discount=amount" texts, grant order, for readable expectations.
struct Entry {
    QString line;
    QString discount;
    double amount;
    bool operator==(const Entry& o) const {
        // The tolerance absorbs floating-point rounding in percentage amounts.
        return line == o.line && discount == o.discount && std::abs(amount - o.amount) < 1e-9;
    }
};

inline std::vector<Entry> entries(const DiscountEngineResult& r) {
    std::vector<Entry> out;
    for (const auto& e : r.appliedDiscounts) out.push_back({e.productId, e.sourceDiscountId, e.amount});
    return out;
}

// GoogleTest finds this through the namespace of Entry and prints readable text on failure.
inline std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << e.line.toStdString() << ":" << e.discount.toStdString() << "=" << e.amount;
}

}  // namespace promo_test
