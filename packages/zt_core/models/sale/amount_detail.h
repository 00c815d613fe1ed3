#pragma once

#include <vector>

#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/applied_amount.h"
#include "zt_core/models/sale/calculated_tax.h"

namespace zt_core {

// The money of a line, a bundle child, a bundle or an order. The total is
// always held in the two-decimal text-rounded form, so it is set only through
// construction: the fields are read through accessors.
class AmountDetail {
public:
    struct Fields {
        double total = 0;
        double subtotal = 0;
        double basePrice = 0;
        double totalTax = 0;
        double totalDiscount = 0;
        double totalCharge = 0;
        double rounding = 0;
        std::vector<CalculatedTax> taxes;
        std::vector<AppliedAmount> discounts;
        std::vector<AppliedAmount> charges;
        std::vector<AppliedAmount> orderCharges;
        // Working values of the engines; never written.
        double orderLevelCharge = 0;
        double productLevelCharge = 0;
        double grossBillDecimal = 0;

        bool operator==(const Fields&) const = default;
    };

    AmountDetail() = default;
    explicit AmountDetail(Fields fields);

    static AmountDetail zero() { return AmountDetail(); }
    // A plain amount with no breakdown (a top-up, a settlement).
    static AmountDetail amount(double value);

    static AmountDetail fromJson(const Json& map);
    Json toJson() const;

    double total() const { return f_.total; }
    double subtotal() const { return f_.subtotal; }
    double basePrice() const { return f_.basePrice; }
    double totalTax() const { return f_.totalTax; }
    double totalDiscount() const { return f_.totalDiscount; }
    double totalCharge() const { return f_.totalCharge; }
    double rounding() const { return f_.rounding; }
    const std::vector<CalculatedTax>& taxes() const { return f_.taxes; }
    const std::vector<AppliedAmount>& discounts() const { return f_.discounts; }
    const std::vector<AppliedAmount>& charges() const { return f_.charges; }
    const std::vector<AppliedAmount>& orderCharges() const { return f_.orderCharges; }
    double orderLevelCharge() const { return f_.orderLevelCharge; }
    double productLevelCharge() const { return f_.productLevelCharge; }
    double grossBillDecimal() const { return f_.grossBillDecimal; }
    const Fields& fields() const { return f_; }

    // Taxes merged by tax id, discounts and charges by name, in first-seen
    // order; amounts added; order charges are not carried into a sum.
    AmountDetail operator+(const AmountDetail& other) const;

    double netBill() const;
    QString displayAmount(const QString& currency = QStringLiteral("INR")) const;
    std::vector<AppliedAmount> taxBreakups() const;
    QString toString() const;

    bool operator==(const AmountDetail&) const = default;

private:
    Fields f_;
};

}  // namespace zt_core
