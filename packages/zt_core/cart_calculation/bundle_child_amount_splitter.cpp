/*
 * Turns a priced bundle line into one amount detail per child. split scales each child's stored
 * detail to the quantity, weighs the results and hands every parent discount and charge to
 * distribute. It then rebuilds each child in a fixed order, discount share, taxable value, taxes
 * and total, since each step needs the ones before. Metas are wrapped in records that derive their
 * JSON only when read.
 */
#include "zt_core/cart_calculation/bundle_child_amount_splitter.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <numeric>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/minor_units.h"

namespace zt_core {

namespace {

double rt(double v) { return NumberFormatter::roundDouble(v); }

// The lambdas below keep these views and may run after split has returned, so they must view
// storage that lasts as long as the program, as a literal does.
constexpr std::string_view kDiscountPrice = "discountPrice";
constexpr std::string_view kChargePrice = "additionalChargePrice";

// A child's record made from its parent's when it is read, as it would have
// been made at once: splitting a bundle builds no JSON. The derivation is
// kept as itself, not in a std::function, so a record is one allocation.
template <typename Derive>
class DerivedMeta final : public AppliedAmountSource {
public:
    DerivedMeta(AppliedMeta parent, Derive derive) : parent_(std::move(parent)), derive_(std::move(derive)) {}
    // The amount passed in is ignored: derive_ already captured the value it writes.
    Json toJson(double) const override { return derive_(parent_.json()); }

private:
    AppliedMeta parent_;
    Derive derive_;
};

template <typename Derive>
AppliedMeta derivedMeta(const AppliedMeta& parent, Derive derive, double value) {
    return AppliedMeta(std::make_shared<DerivedMeta<Derive>>(parent, std::move(derive)), value);
}

// The child's share of a parent discount or charge: the parent's entry with
// the share as value and under `key` in a copy of its meta.
AppliedAmount shareOf(const AppliedAmount& parent, double share, std::string_view key) {
    auto derive = [share, key](const std::optional<Json>& from) {
        // A parent without an object meta still gives an object, holding the share alone.
        Json meta = from && from->is_object() ? *from : Json::object();
        meta[std::string(key)] = share;
        return meta;
    };
    return AppliedAmount{parent.name, share, derivedMeta(parent.meta, derive, share)};
}

}  // namespace

std::vector<AmountDetail> BundleChildAmountSplitter::split(const std::vector<AmountDetail>& intrinsic,
                                                           const AmountDetail& parent, double quantity) {
    const std::size_t n = intrinsic.size();
    // Without children the equal-weight fallback below would set totalWeight to 0, which
    // distribute does not accept.
    if (n == 0) return {};

    std::vector<AmountDetail> scaled;
    scaled.reserve(n);
    for (const AmountDetail& child : intrinsic) scaled.push_back(multiplyAmount(child, quantity));

    std::vector<double> weights(n);
    double totalWeight = 0;
    for (std::size_t i = 0; i < n; ++i) {
        weights[i] = weightOf(scaled[i]);
        totalWeight += weights[i];
    }
    // When no child has a positive weight the shares are equal: three free children weigh 1 each
    // out of 3.
    if (!(totalWeight > 0)) {
        std::fill(weights.begin(), weights.end(), 1.0);
        totalWeight = double(n);
    }

    // When the children's own subtotals exceed what the bundle was sold for
    // less its discount, only that part of the discount lowers their taxable value.
    double childSubtotals = 0;
    for (const AmountDetail& s : scaled) childSubtotals += s.subtotal();
    const double parentDiscount = parent.totalDiscount();
    // With children worth 100, a parent subtotal of 105 and a discount of 10, g is 100 - 95 = 5
    // and k is 0.5. A g outside 0 to the discount leaves k at 1.
    double k = 1;
    if (parentDiscount > 0) {
        const double g = childSubtotals - (parent.subtotal() - parentDiscount);
        if (g >= 0 && g <= parentDiscount) k = g / parentDiscount;
    }

    std::vector<std::vector<AppliedAmount>> discounts(n), charges(n);
    std::vector<double> discountTotal(n, 0), chargeTotal(n, 0);
    for (const AppliedAmount& d : parent.discounts()) {
        const auto shares = distribute(weights, d.value, totalWeight);
        for (std::size_t i = 0; i < n; ++i) {
            discounts[i].push_back(shareOf(d, shares[i], kDiscountPrice));
            discountTotal[i] += shares[i];
        }
    }
    std::vector<AppliedAmount> parentCharges = parent.charges();
    // A charge total with no entries behind it gets one entry here, so that the amount still
    // reaches the children.
    if (parentCharges.empty() && parent.totalCharge() > 0) {
        parentCharges.push_back(AppliedAmount{QStringLiteral("Charge"), parent.totalCharge(), std::nullopt});
    }
    for (const AppliedAmount& c : parentCharges) {
        const auto shares = distribute(weights, c.value, totalWeight);
        for (std::size_t i = 0; i < n; ++i) {
            charges[i].push_back(shareOf(c, shares[i], kChargePrice));
            chargeTotal[i] += shares[i];
        }
    }

    std::vector<AmountDetail> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const AmountDetail& s = scaled[i];
        const double d = discountTotal[i];
        double sub, taxable;
        if (k != 1) {
            // With k at 0.5, a child worth 60 with a discount share of 6 gets taxable 57 and sub
            // 63; one worth 40 gets 38 and 42. The subtotals then add up to the parent's 105, and
            // sub - d still equals taxable.
            taxable = Rounding2::rounding2(s.subtotal() - d * k);
            sub = Rounding2::rounding2(taxable + d);
        } else {
            sub = s.subtotal();
            taxable = s.subtotal() - d;
        }

        AmountDetail::Fields f;
        double taxSum = 0;
        for (const CalculatedTax& t : s.taxes()) {
            // Each tax is rounded before it is summed, so that totalTax matches the taxes listed
            // with it. The value scaled by multiplyAmount is replaced.
            f.taxes.push_back(t.copyWith(Rounding2::rounding2(t.taxPercentage / 100 * taxable)));
            taxSum += f.taxes.back().taxValue;
        }
        const double tax = Rounding2::rounding2(taxSum);
        const double charge = Rounding2::rounding2(s.totalCharge() + chargeTotal[i]);

        f.subtotal = Rounding2::rounding2(sub);
        f.basePrice = Rounding2::rounding2(s.basePrice());
        f.totalTax = tax;
        f.totalDiscount = Rounding2::rounding2(d);
        // The parent's shares replace the child's own discounts, whereas its own charges stay and
        // the shares follow them.
        f.discounts = std::move(discounts[i]);
        f.totalCharge = charge;
        f.charges = s.charges();
        f.charges.insert(f.charges.end(), charges[i].begin(), charges[i].end());
        f.orderCharges = s.orderCharges();
        f.rounding = s.rounding();
        f.total = rt(Rounding2::rounding2(sub - d + charge + tax));
        out.emplace_back(std::move(f));
    }
    return out;
}

std::vector<double> BundleChildAmountSplitter::distribute(const std::vector<double>& weights, double amount,
                                                          double totalWeight) {
    // Works in whole minor units: 10.00 over three equal weights is 1000 units, shared as 334, 333
    // and 333, which gives 3.34, 3.33 and 3.33.
    const std::vector<long long> units = splitByLargestRemainder(weights, totalWeight, toMinorUnits(amount));
    std::vector<double> shares(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) shares[i] = double(units[i]) / 100;
    return shares;
}

// basePrice is kept as it is. Apart from the total no amount field is rounded here, since split
// rounds its figures after the shares are taken.
AmountDetail BundleChildAmountSplitter::multiplyAmount(const AmountDetail& detail, double m) {
    auto scaleList = [m](const std::vector<AppliedAmount>& list, std::string_view key) {
        std::vector<AppliedAmount> out;
        out.reserve(list.size());
        for (const AppliedAmount& a : list) {
            const double value = a.value * m;
            AppliedMeta meta;
            if (a.meta) {
                auto derive = [o = Override{key, value}, m](const std::optional<Json>& from) {
                    return *scaleMeta(from, o, m);
                };
                meta = derivedMeta(a.meta, derive, value);
            }
            out.push_back(AppliedAmount{a.name, value, std::move(meta)});
        }
        return out;
    };
    AmountDetail::Fields f;
    f.total = rt(detail.total() * m);
    f.subtotal = detail.subtotal() * m;
    f.basePrice = detail.basePrice();
    f.totalTax = detail.totalTax() * m;
    f.totalDiscount = detail.totalDiscount() * m;
    f.totalCharge = detail.totalCharge() * m;
    f.rounding = detail.rounding() * m;
    for (const CalculatedTax& t : detail.taxes()) f.taxes.push_back(t.copyWith(t.taxValue * m));
    f.discounts = scaleList(detail.discounts(), kDiscountPrice);
    f.charges = scaleList(detail.charges(), kChargePrice);
    f.orderCharges = scaleList(detail.orderCharges(), kChargePrice);
    return AmountDetail(std::move(f));
}

// The total stands in for a subtotal of zero or less, and 0 for both, so no weight is negative.
double BundleChildAmountSplitter::weightOf(const AmountDetail& s) {
    if (s.subtotal() > 0) return s.subtotal();
    if (s.total() > 0) return s.total();
    return 0;
}

std::optional<Json> BundleChildAmountSplitter::scaleMeta(const std::optional<Json>& meta, const Override& override,
                                                         double m) {
    if (!meta || meta->is_null()) return meta;
    Json scaled = scaleDynamic(*meta, m);
    if (!scaled.is_object()) return meta;
    const std::string key(override.key);
    // The entry's own value wins over the scaled one, so that meta and entry agree; a missing key
    // is not added.
    if (scaled.contains(key)) scaled[key] = Rounding2::rounding2(override.value);
    return scaled;
}

Json BundleChildAmountSplitter::scaleDynamic(const Json& value, double m) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = scaleDynamicByKey(it.key(), it.value(), m);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        // Elements have no key, so a bare number in an array keeps its value, while an object
        // there is scaled by its own keys.
        for (const Json& element : value) out.push_back(scaleDynamic(element, m));
        return out;
    }
    return value;
}

Json BundleChildAmountSplitter::scaleDynamicByKey(std::string_view key, const Json& value, double m) {
    if (value.is_object() || value.is_array()) return scaleDynamic(value, m);
    if (value.is_number() && isMonetaryKey(key)) return Rounding2::rounding2(value.get<double>() * m);
    return value;
}

// Names must match exactly. A number in a meta under a key not listed here keeps its value for one
// bundle, whatever the quantity.
bool BundleChildAmountSplitter::isMonetaryKey(std::string_view key) {
    return key == "discountPrice" || key == "additionalChargePrice" || key == "chargePrice" || key == "taxValue" ||
           key == "loyaltyPointsUsed";
}

}  // namespace zt_core
