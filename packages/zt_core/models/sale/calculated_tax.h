#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_CALCULATED_TAX_FIELDS(F)             \
    F(Int, taxID, "taxID")                      \
    F(Int, accountID, "accountID")              \
    F(OptionalText, accountName, "accountName") \
    F(Real, taxValue, "taxValue")               \
    F(Real, taxPercentage, "taxPercentage")     \
    F(OptionalText, nameOnBill, "nameOnBill")   \
    F(OptionalText, taxName, "taxName")         \
    F(OptionalFlagOrNull, isIGST, "isIGST")

// One tax line of an amount detail. The taxable base is a working value of
// the calculation: it is not written, so a line read back has none.
struct CalculatedTax {
    qint64 taxID = -1;
    qint64 accountID = -1;
    std::optional<QString> accountName;
    double taxValue = 0;
    double taxPercentage = 0;
    std::optional<QString> nameOnBill;
    std::optional<QString> taxName;
    std::optional<double> taxableAmount;
    std::optional<bool> isIGST;

    static CalculatedTax fromJson(const Json& map);
    Json toJson() const;

    // Same tax id: values and bases added (unrounded), the rest from the left.
    // Another tax id: the left line unchanged.
    CalculatedTax operator+(const CalculatedTax& other) const;
    CalculatedTax copyWith(double newTaxValue) const;

    bool operator==(const CalculatedTax&) const = default;
};

}  // namespace zt_core
