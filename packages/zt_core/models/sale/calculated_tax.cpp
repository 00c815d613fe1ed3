#include "zt_core/models/sale/calculated_tax.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CalculatedTax, ZT_CALCULATED_TAX_FIELDS)
ZT_DEFINE_TO_JSON(CalculatedTax, ZT_CALCULATED_TAX_FIELDS)

CalculatedTax CalculatedTax::operator+(const CalculatedTax& other) const {
    if (taxID != other.taxID) return *this;
    CalculatedTax sum = *this;
    sum.taxValue = taxValue + other.taxValue;
    sum.taxableAmount = taxableAmount.value_or(0) + other.taxableAmount.value_or(0);
    return sum;
}

CalculatedTax CalculatedTax::copyWith(double newTaxValue) const {
    CalculatedTax copy = *this;
    copy.taxValue = newTaxValue;
    return copy;
}

}  // namespace zt_core
