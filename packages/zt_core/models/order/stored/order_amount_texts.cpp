/*
 * Rebuilds typed discounts, charges and taxes from a stored order's parallel comma texts. Entries
 * belong together by position alone, so each function splits all its texts with the same splitter
 * and walks them with one index. The first two stop at the shortest list, while the proforma
 * reader follows the value list and fills the gaps. Entries whose amount or value is not above 0
 * never reach the result.
 */
#include "zt_core/models/order/stored/order_amount_texts.h"

#include <algorithm>

#include "zt_core/models/order/stored/comma_lists.h"

namespace zt_core {

namespace {

// Fills what both tax readers share. An id that does not read as an integer becomes -1, and the
// one name serves both as tax name and as bill name. The taxable base is left untouched, since
// only taxes() works it out.
CalculatedTax taxLine(const QString& id, const QString& name, double percentage, double value) {
    CalculatedTax tax;
    tax.taxID = CommaLists::integer(id).value_or(-1);
    tax.accountID = 0;
    tax.accountName = QString();
    tax.taxValue = value;
    tax.taxPercentage = percentage;
    tax.nameOnBill = name;
    tax.taxName = name;
    tax.isIGST = false;
    return tax;
}

}  // namespace

std::vector<AppliedAmount> OrderAmountTexts::appliedAmounts(const QString& names, const QString& amounts) {
    const QStringList nameList = CommaLists::splitCompact(names);
    const QStringList amountList = CommaLists::splitCompact(amounts);
    std::vector<AppliedAmount> out;
    const qsizetype n = std::min(nameList.size(), amountList.size());
    for (qsizetype i = 0; i < n; ++i) {
        const double amount = CommaLists::number(amountList.at(i));
        // Names "A,B,C" with amounts "5,0" give only A with 5: B is dropped for its 0, and C has
        // no amount.
        if (amount > 0) out.push_back(AppliedAmount{nameList.at(i), amount, std::nullopt});
    }
    return out;
}

std::vector<CalculatedTax> OrderAmountTexts::taxes(const QString& ids, const QString& names,
                                                   const QString& percentages, const QString& values) {
    const QStringList idList = CommaLists::splitCompact(ids);
    const QStringList nameList = CommaLists::splitCompact(names);
    const QStringList percentageList = CommaLists::splitCompact(percentages);
    const QStringList valueList = CommaLists::splitCompact(values);
    const qsizetype n = std::min({idList.size(), nameList.size(), percentageList.size(), valueList.size()});
    std::vector<CalculatedTax> out;
    for (qsizetype i = 0; i < n; ++i) {
        const double value = CommaLists::number(valueList.at(i));
        // Written as a negation so that a NaN value is skipped too.
        if (!(value > 0)) continue;
        const double percentage = CommaLists::percentage(percentageList.at(i));
        CalculatedTax tax = taxLine(idList.at(i), nameList.at(i), percentage, value);
        // A tax value of 9 at 18 percent gives a base of 9 / 18 * 100 = 50. A percentage of 0
        // would divide by zero, so the base then keeps its default.
        if (percentage > 0) tax.taxableAmount = value / percentage * 100;
        out.push_back(std::move(tax));
    }
    return out;
}

std::vector<CalculatedTax> OrderAmountTexts::proformaTaxes(const QString& ids, const QString& names,
                                                           const QString& percentages, const QString& values) {
    const QStringList idList = CommaLists::splitRaw(ids);
    const QStringList nameList = CommaLists::splitRaw(names);
    const QStringList percentageList = CommaLists::splitRaw(percentages);
    const QStringList valueList = CommaLists::splitRaw(values);
    std::vector<CalculatedTax> out;
    // Read by the value list; a shorter id, name or percentage list reads as
    // unknown (-1) or empty for the values it lacks.
    for (qsizetype i = 0; i < valueList.size(); ++i) {
        // The fallback of -1 fails the test below, so a value that does not read is skipped like a
        // 0.
        const double value = CommaLists::number(valueList.at(i), -1);
        if (!(value > 0)) continue;
        const double percentage = CommaLists::number(CommaLists::at(percentageList, i), -1);
        out.push_back(taxLine(CommaLists::at(idList, i), CommaLists::at(nameList, i), percentage, value));
    }
    return out;
}

}  // namespace zt_core
