/*
 * Holds the money of one returned quantity as whole minor units, together with the taxes,
 * discounts and charges that belong to it. The values go in through the constructor and are then
 * only read or compared; there are no setters, so a change means assigning a whole new object.
 */
#pragma once

#include <vector>

#include <QtGlobal>

#include "zt_core/models/order/stored/returnable_amounts.h"

namespace zt_core {

// The money of a returned quantity, in minor units; the getters give the
// major unit.
class ReversedLineAmount {
public:
    ReversedLineAmount() = default;
    ReversedLineAmount(qint64 itemSalesMinor, qint64 discountMinor, qint64 taxableValueMinor, qint64 productValueMinor,
                       std::vector<ReturnableTax> taxes, std::vector<ReturnableDiscount> discounts,
                       std::vector<ReturnableCharge> charges);

    // The cast comes before the division, so the fraction survives: 12345 gives 123.45, where an
    // integer division would give 123. Add and compare with the minor getters, which stay exact.
    double itemSales() const { return static_cast<double>(itemSalesMinor_) / 100; }
    double discount() const { return static_cast<double>(discountMinor_) / 100; }
    double taxableValue() const { return static_cast<double>(taxableValueMinor_) / 100; }
    double productValue() const { return static_cast<double>(productValueMinor_) / 100; }

    qint64 itemSalesMinor() const { return itemSalesMinor_; }
    qint64 discountMinor() const { return discountMinor_; }
    qint64 taxableValueMinor() const { return taxableValueMinor_; }
    qint64 productValueMinor() const { return productValueMinor_; }
    const std::vector<ReturnableTax>& taxes() const { return taxes_; }
    const std::vector<ReturnableDiscount>& discounts() const { return discounts_; }
    const std::vector<ReturnableCharge>& charges() const { return charges_; }

    // Compares the lists entry by entry, so the same taxes in another order make two amounts
    // unequal.
    bool operator==(const ReversedLineAmount&) const = default;

private:
    qint64 itemSalesMinor_ = 0;
    qint64 discountMinor_ = 0;
    qint64 taxableValueMinor_ = 0;
    qint64 productValueMinor_ = 0;
    std::vector<ReturnableTax> taxes_;
    std::vector<ReturnableDiscount> discounts_;
    std::vector<ReturnableCharge> charges_;
};

}  // namespace zt_core
