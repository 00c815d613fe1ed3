/*
 * Copies a granted discount into the flat record an order document carries, then writes that
 * record as JSON. fromDiscount takes its values from the discount and turns the value type into
 * document text at once, so toJson needs no discount any more.
 */
#include "zt_core/models/discount/applied_discount.h"

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

QString appliedDiscountTypeText(DiscountValueType type) {
    switch (type) {
    case DiscountValueType::percentage: return QStringLiteral("PERCENTAGE");
    case DiscountValueType::amount: return QStringLiteral("ABSOLUTE");
    case DiscountValueType::rePrice: return QStringLiteral("REPRICE");
    case DiscountValueType::free: return QStringLiteral("FREE");
    }
    // Reached only by a value outside the four enumerators, such as one made by a cast; the switch
    // has no default, so a compiler can warn when an enumerator is added.
    return QStringLiteral("PERCENTAGE");
}

AppliedDiscount AppliedDiscount::fromDiscount(const BaseDiscount& d, double amount) {
    AppliedDiscount a;
    a.discountID = d.id;
    a.discountName = d.name;
    a.accountID = d.accountId;
    a.accountName = d.accountName;
    // The money granted, while discountValue below keeps the discount's own figure: an amount of
    // 9.999 is stored as 10 beside a discountValue of, say, 10 percent.
    a.discountPrice = NumberFormatter::roundDouble(amount);
    a.discountType = appliedDiscountTypeText(d.value.type);
    a.discountValue = d.value.value;
    a.loyaltyPointsUsed = d.loyaltyPointsUsed;
    a.loyaltyPointsBalance = d.loyaltyPointsBalance;
    a.couponCode = d.couponCode;
    return a;
}

Json AppliedDiscount::toJson() const {
    Json j = Json::object();
    // The back office keys discounts by number; a terminal-made id such as a
    // custom discount's is sent as the agreed marker -999.
    j["discountID"] = parseIntegerText(discountID.toStdString()).value_or(-999);
    j["discountName"] = discountName;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    j["discountPrice"] = discountPrice;
    j["discountType"] = discountType;
    j["discountValue"] = discountValue;
    j["loyaltyPointsUsed"] = loyaltyPointsUsed;
    j["loyaltyPointsBalance"] = loyaltyPointsBalance;
    j["couponCode"] = couponCode;
    return j;
}

}  // namespace zt_core
