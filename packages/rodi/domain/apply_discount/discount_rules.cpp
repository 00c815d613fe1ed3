/*
 * Holds the rules behind discount entry: which keystrokes a field takes, how typed text becomes a
 * value, how applied discounts are sorted into lists, and what applying returns. Typed values are
 * read through readNumber, and each caller decides what unreadable text means: no value, zero or
 * an error message. The lists hold shared pointers that are passed on without copying the
 * discounts; withCouponCode is the exception and makes a copy. Custom discounts get their id from
 * the time the caller passes in.
 */
#include "rodi/domain/apply_discount/discount_rules.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QRegularExpression>

#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

namespace {

// Surrounding spaces are allowed; text that is not a finite number gives nullopt.
std::optional<double> readNumber(const QString& text) {
    return zt_core::parseFiniteRealText(text.trimmed().toStdString());
}

// Whole number text of a truncated, clamped percentage; 0 only from "0".
QString wholePercentText(double value, const QString& trimmed) {
    // "12.9" gives "12" and "150" gives "100". "0.5" and "-3" both come to 0 without being typed
    // as "0", so they give an empty text.
    const double whole = DiscountValueText::clampPercentage(std::trunc(value));
    if (whole != 0 || trimmed == QLatin1String("0")) return QString::number(static_cast<qint64>(whole));
    return {};
}

}  // namespace

bool PercentageInputFormatter::accepts(const QString& text) {
    // An empty field has to be accepted, or the last digit could not be deleted.
    if (text.isEmpty()) return true;
    const auto value = zt_core::parseFiniteRealText(text.toStdString());
    return value && *value >= 0 && *value <= 100;
}

zt_core::TextEditingValue PercentageInputFormatter::formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                                                     const zt_core::TextEditingValue& newValue) const {
    // A refused edit restores the whole old value: typing 5 after "10" would make "105", so the
    // field stays at "10".
    return accepts(newValue.text) ? newValue : oldValue;
}

bool DecimalForAbsoluteFormatter::accepts(const QString& text, bool allowDecimal) {
    if (text.isEmpty()) return true;
    // Digits are optional on both sides of the point, so that unfinished input such as "5." or
    // ".5" is not refused while typing.
    static const QRegularExpression withPoint(QStringLiteral("^\\d*\\.?\\d*$"));
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    return (allowDecimal ? withPoint : digits).match(text).hasMatch();
}

zt_core::TextEditingValue DecimalForAbsoluteFormatter::formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                                                        const zt_core::TextEditingValue& newValue) const {
    // The callback is asked at every edit, so a changed answer takes effect without a new
    // formatter. Without a callback decimals are allowed.
    const bool allowDecimal = allowDecimal_ ? allowDecimal_() : true;
    return accepts(newValue.text, allowDecimal) ? newValue : oldValue;
}

zt_core::InputFormatters percentageFieldFormatters() {
    return {std::make_shared<zt_core::AllowInputFormatter>(QRegularExpression(QStringLiteral("[0-9]"))),
            std::make_shared<PercentageInputFormatter>()};
}

// Concerns single characters only; the check for at most one point belongs to
// DecimalForAbsoluteFormatter, which is not in this list.
zt_core::InputFormatters amountFieldFormatters() {
    return {std::make_shared<zt_core::AllowInputFormatter>(QRegularExpression(QStringLiteral("[0-9.]")))};
}

std::optional<double> DiscountValueText::read(const QString& text) { return readNumber(text); }

double DiscountValueText::clampPercentage(double value) { return std::clamp(value, 0.0, 100.0); }

// Nullopt means the text is not a number, while an empty text means a number that has no whole
// percentage to show: " 12.7 " gives "12" and "0.4" gives an empty text.
std::optional<QString> DiscountValueText::normalizedForPercentage(const QString& text) {
    const QString trimmed = text.trimmed();
    const auto value = readNumber(trimmed);
    if (!value) return std::nullopt;
    return wholePercentText(*value, trimmed);
}

// Nullopt means that there is nothing to replace. Without a point only a number above 100 is
// changed: "150" gives "100", "45" gives nullopt.
std::optional<QString> DiscountValueText::percentageCap(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    if (!trimmed.contains(u'.')) {
        const auto value = readNumber(trimmed);
        if (value && *value > 100) return QStringLiteral("100");
        return std::nullopt;
    }
    // A text with a point is always rewritten, "12.5" to "12"; if it cannot be read it counts as 0
    // and comes back empty.
    return wholePercentText(readNumber(trimmed).value_or(0), trimmed);
}

// For 1500 the id is "-1500". Two discounts built with the same time share an id, and
// uniqueCustomDiscounts would keep at most one of them.
QString customDiscountId(qint64 nowMillis) { return QStringLiteral("-") + QString::number(nowMillis); }

// The concrete type is found first because copying through the base class would cut off the
// derived part. A type not listed here gives null, so a new kind of discount needs its own branch.
zt_core::DiscountPtr withCouponCode(const zt_core::BaseDiscount& discount, const QString& code) {
    std::shared_ptr<zt_core::BaseDiscount> copy;
    if (const auto* p = dynamic_cast<const zt_core::ProductDiscount*>(&discount)) {
        copy = std::make_shared<zt_core::ProductDiscount>(*p);
    } else if (const auto* o = dynamic_cast<const zt_core::OrderDiscount*>(&discount)) {
        copy = std::make_shared<zt_core::OrderDiscount>(*o);
    } else if (const auto* q = dynamic_cast<const zt_core::PromotionalDiscount*>(&discount)) {
        copy = std::make_shared<zt_core::PromotionalDiscount>(*q);
    } else {
        return nullptr;
    }
    copy->couponCode = code;
    return copy;
}

// Each non-null discount lands in exactly one of the two lists, by its voucher flag, and keeps its
// relative order.
AppliedDiscountSplit AppliedDiscountSplit::of(const std::vector<zt_core::DiscountPtr>& applied) {
    AppliedDiscountSplit split;
    for (const auto& d : applied) {
        if (!d) continue;
        (d->isVoucherEnabled ? split.coupons : split.selected).push_back(d);
    }
    return split;
}

std::vector<zt_core::DiscountPtr> uniqueCustomDiscounts(const std::vector<zt_core::DiscountPtr>& applied) {
    std::vector<zt_core::DiscountPtr> out;
    std::set<QString> seen;
    for (const auto& d : applied) {
        if (!d) continue;
        QString key;
        if (!d->id.isEmpty()) {
            // A discount with an id counts only if the guard rules take it for a runtime custom
            // one; one without an id is judged by its name alone.
            if (!DiscountGuardRules::isRuntimeCustomDiscount(*d)) continue;
            key = d->id;
        } else if (!d->name.isEmpty()) {
            // The prefix keeps a name from colliding with an equal id in the shared set.
            key = QStringLiteral("name::") + d->name;
        } else {
            // With neither id nor name there is nothing to tell duplicates apart by, so the entry
            // is dropped.
            continue;
        }
        // insert() reports whether the key was new, so the first of several equal entries is kept.
        if (seen.insert(key).second) out.push_back(d);
    }
    return out;
}

// Membership goes by id, not by pointer, so separate copies of one discount still match.
std::vector<zt_core::DiscountPtr> otherDiscounts(const std::vector<zt_core::DiscountPtr>& all,
                                                 const std::vector<zt_core::DiscountPtr>& applicable) {
    std::set<QString> applicableIds;
    for (const auto& d : applicable) {
        if (d) applicableIds.insert(d->id);
    }
    std::vector<zt_core::DiscountPtr> out;
    for (const auto& d : all) {
        if (d && !applicableIds.count(d->id)) out.push_back(d);
    }
    return out;
}

std::vector<zt_core::DiscountPtr> filterDiscountsByName(const std::vector<zt_core::DiscountPtr>& discounts,
                                                        const QString& query) {
    const QString wanted = query.trimmed().toLower();
    // A blank query returns the list untouched, null entries included; a real query drops them.
    if (wanted.isEmpty()) return discounts;
    std::vector<zt_core::DiscountPtr> out;
    for (const auto& d : discounts) {
        // Searches the name that the DiscountItem conversion gives, in any letter case and at any
        // position: "off" finds "10% Off".
        if (d && zt_core::DiscountItem::fromBaseDiscount(*d).name.toLower().contains(wanted)) out.push_back(d);
    }
    return out;
}

std::shared_ptr<zt_core::OrderDiscount> buildQuickCustomDiscount(zt_core::AdjustmentType type, double value,
                                                                 qint64 nowMillis) {
    auto discount = std::make_shared<zt_core::OrderDiscount>();
    discount->id = customDiscountId(nowMillis);
    discount->name = QStringLiteral("Discount");
    discount->applyMode = zt_core::DiscountApplyMode::manual;
    discount->allowMerge = false;
    const bool percentage = type == zt_core::AdjustmentType::percentage;
    discount->value.type = percentage ? zt_core::DiscountValueType::percentage : zt_core::DiscountValueType::amount;
    // Only a percentage is clamped, 120 to 100; an amount is taken as it comes.
    discount->value.value = percentage ? DiscountValueText::clampPercentage(value) : value;
    discount->scope.baseEntity = zt_core::EntityType::product;
    // "ALL" stands in the place of product ids, as in the order branch of
    // ItemDiscountRules::build.
    discount->scope.baseIds = QStringList{QStringLiteral("ALL")};
    return discount;
}

ApplyOutcome resolveDiscountApply(const std::vector<zt_core::DiscountPtr>& selected,
                                  const std::vector<zt_core::DiscountPtr>& coupons, const QString& valueText,
                                  zt_core::AdjustmentType type, bool realtimeAllowed, qint64 nowMillis) {
    // Anything chosen from the lists wins over the typed value, which is then not even read. The
    // coupons follow the selected discounts in the result.
    if (!selected.empty() || !coupons.empty()) {
        ApplyCloseWith close{selected};
        close.discounts.insert(close.discounts.end(), coupons.begin(), coupons.end());
        return close;
    }
    const double value = readNumber(valueText).value_or(0);
    // Zero, empty and unreadable text close with no discounts. This comes before the permission
    // check, so a user without the right can still close the page with an empty field.
    if (value == 0) return ApplyCloseWith{};
    if (!realtimeAllowed) return ApplyNotAuthorised{};
    return ApplyCloseWith{{buildQuickCustomDiscount(type, value, nowMillis)}};
}

QString discountTileValue(const zt_core::DiscountItem& item) {
    const QString number = zt_core::doubleToQString(item.value);
    return item.discountType == zt_core::DiscountType::percentage ? number + QStringLiteral("%")
                                                                  : number + QStringLiteral(" Off");
}

QString discountLevelLabel(zt_core::DiscountLevel level) {
    // With no default case, compilers can warn when a level is added without a label; the return
    // after the switch covers a value outside the enum.
    switch (level) {
        case zt_core::DiscountLevel::product: return QStringLiteral("PRODUCT");
        case zt_core::DiscountLevel::order: return QStringLiteral("ORDER");
        case zt_core::DiscountLevel::promotional: return QStringLiteral("PROMOTIONAL");
    }
    return {};
}

std::optional<QString> ItemDiscountRules::validateName(const QString& name) {
    if (name.trimmed().isEmpty()) return QStringLiteral("Enter discount name");
    return std::nullopt;
}

// The checks run from blank to unreadable to negative to too large, and the first that fails gives
// the message. Zero passes, 100 is still a valid percentage, and an amount has no upper limit.
std::optional<QString> ItemDiscountRules::validateValue(const QString& text, zt_core::AdjustmentType type) {
    if (text.trimmed().isEmpty()) return QStringLiteral("Enter discount value");
    const auto value = readNumber(text);
    if (!value) return QStringLiteral("Invalid number");
    if (*value < 0) return QStringLiteral("Value cannot be negative");
    if (type == zt_core::AdjustmentType::percentage && *value > 100) {
        return QStringLiteral("Percentage cannot be more than 100");
    }
    return std::nullopt;
}

QString ItemDiscountRules::appliedOnHeader(qsizetype selected, qsizetype lines) {
    // Only the counts are compared, so both must count the same lines: 2 of 3 reads "2 Products
    // Selected".
    if (selected == lines) return QStringLiteral("All Products Selected");
    return QString::number(selected) + QStringLiteral(" Products Selected");
}

// The form is not validated here: an unreadable value becomes 0 and a blank name becomes empty. A
// caller that wants these refused has to use validateName and validateValue first.
zt_core::DiscountPtr ItemDiscountRules::build(const ItemDiscountForm& form, qint64 nowMillis) {
    const bool percentage = form.type == zt_core::AdjustmentType::percentage;
    const double read = readNumber(form.valueText).value_or(0);
    zt_core::DiscountValue value;
    value.type = percentage ? zt_core::DiscountValueType::percentage : zt_core::DiscountValueType::amount;
    value.value = percentage ? DiscountValueText::clampPercentage(read) : read;
    value.applyOnMRP = form.applyOnMRP;
    // Sets what both kinds of discount share through the base class; the base ids differ and are
    // filled in by each branch.
    const auto fill = [&](zt_core::BaseDiscount& d) {
        d.id = customDiscountId(nowMillis);
        d.name = form.name.trimmed();
        d.applyMode = zt_core::DiscountApplyMode::manual;
        d.value = value;
        d.scope.baseEntity = zt_core::EntityType::product;
    };
    if (form.scope == zt_core::AdjustmentScope::order) {
        auto order = std::make_shared<zt_core::OrderDiscount>();
        fill(*order);
        order->scope.baseIds = QStringList{QStringLiteral("ALL")};
        return order;
    }
    auto product = std::make_shared<zt_core::ProductDiscount>();
    fill(*product);
    // Base ids are texts, so each product id is written in decimal. With no products chosen the
    // list stays empty and does not turn into "ALL".
    for (const qint64 id : form.productIds) product->scope.baseIds.append(QString::number(id));
    product->repeatType = zt_core::DiscountRepeatType::continuous;
    return product;
}

}  // namespace rodi
