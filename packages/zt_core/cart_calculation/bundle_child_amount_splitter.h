#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/amount_detail.h"

namespace zt_core {

// Spreads the priced amount of a bundle line over the bundle's children, so
// that each child can be stored and printed as a line of its own. Discounts and
// charges are shared by the weight of each child in whole cents (largest
// remainder), so the children's shares add up to the bundle's amounts exactly;
// each child's taxes are then taken again on its own taxable value.
class BundleChildAmountSplitter {
public:
    // `intrinsic`: the stored amount detail of each child for one bundle, in
    // child order; `parent`: the bundle line as priced; `quantity`: the number
    // of bundles on the line. One amount detail per child, in the same order.
    static std::vector<AmountDetail> split(const std::vector<AmountDetail>& intrinsic, const AmountDetail& parent,
                                           double quantity);

    // Whole-cent shares of `amount` by weight (total weight `totalWeight` > 0):
    // each weight takes the floor of its exact share, and the cents still
    // missing go one each to the largest remainders, the lower index first on a tie.
    static std::vector<double> distribute(const std::vector<double>& weights, double amount, double totalWeight);

private:
    struct Override {
        std::string_view key;
        double value;
    };

    static AmountDetail multiplyAmount(const AmountDetail& detail, double factor);
    static double weightOf(const AmountDetail& scaled);
    static std::optional<Json> scaleMeta(const std::optional<Json>& meta, const Override& override, double factor);
    static Json scaleDynamic(const Json& value, double factor);
    static Json scaleDynamicByKey(std::string_view key, const Json& value, double factor);
    static bool isMonetaryKey(std::string_view key);
};

}  // namespace zt_core
