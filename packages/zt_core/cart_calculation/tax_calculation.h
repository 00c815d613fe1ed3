#pragma once

namespace zt_core {

// How a line's price relates to its taxes. Only a tax-inclusive price is
// changed: the net price is the price divided by (1 + rate / 100), unrounded,
// so that rounding happens once, on the amounts that are shown.
class TaxCalculation {
public:
    TaxCalculation(double price, double rate) : price_(price), rate_(rate) {}
    virtual ~TaxCalculation() = default;

    double price() const { return price_; }
    double rate() const { return rate_; }
    // `amount` (the price, or an MRP given in the same terms) net of tax.
    virtual double netOf(double amount) const = 0;
    double netPrice() const { return netOf(price_); }

private:
    double price_;
    double rate_;
};

class InclusiveTaxCalculation final : public TaxCalculation {
public:
    using TaxCalculation::TaxCalculation;
    double netOf(double amount) const override { return amount / (rate() / 100 + 1); }
};

class ExclusiveTaxCalculation final : public TaxCalculation {
public:
    using TaxCalculation::TaxCalculation;
    double netOf(double amount) const override { return amount; }
};

}  // namespace zt_core
