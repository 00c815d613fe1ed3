/*
 * Reads the order's number texts and comma lists for the adapter. A number that cannot be read
 * becomes 0 instead of an error, so one bad text does not stop the whole order.
 */
#include "rodi/domain/adapters/online_order_parse.h"

#include <algorithm>
#include <optional>

#include "zt_core/utils/number_text.h"

namespace rodi {

double parseDoubleSafe(const QString& text) {
    return zt_core::parseFiniteRealText(text.toStdString()).value_or(0.0);
}

QStringList splitCsv(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString t = part.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

// The percent sign is looked for first. Only one leading character is dropped, so "Rs40" reaches
// the number reader as "s40", while "-40" keeps its minus.
ChargeParseResult parseChargeValue(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (t.endsWith(QLatin1Char('%'))) return {parseDoubleSafe(t.chopped(1).trimmed()), true};
    const QChar first = t.front();
    const bool numeric = first.isDigit() || first == QLatin1Char('.') || first == QLatin1Char('-');
    return {parseDoubleSafe(numeric ? t : t.mid(1)), false};
}

double roundMoney2(double value) {
    return zt_core::parseFiniteRealText(zt_core::toStringAsFixed(value, 2)).value_or(0.0);
}

std::vector<zt_core::CalculatedTax> csvTaxes(const QString& ids, const QString& names, const QString& percentages,
                                             const QString& values, double ratio) {
    const QStringList idList = splitCsv(ids);
    const QStringList nameList = splitCsv(names);
    const QStringList percentageList = splitCsv(percentages);
    const QStringList valueList = splitCsv(values);
    const qsizetype n = std::min({idList.size(), nameList.size(), percentageList.size(), valueList.size()});
    std::vector<zt_core::CalculatedTax> out;
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<qint64> id = zt_core::parseIntegerText(idList[i].toStdString());
        if (!id) continue;
        const double value = parseDoubleSafe(valueList[i]) * ratio;
        // A ratio of 0 makes each value 0, so a line refused whole lists no taxes.
        if (!(value > 0)) continue;
        // remove() changes the string in place, so it works on a copy. The name on the bill needs
        // the text as received: "GST" and "5%" give "GST@5%", with 5 as the percentage.
        QString percentText = percentageList[i];
        zt_core::CalculatedTax tax;
        tax.taxID = *id;
        tax.accountID = 0;
        tax.accountName = QString();
        tax.taxValue = value;
        tax.taxPercentage = parseDoubleSafe(percentText.remove(QLatin1Char('%')));
        tax.nameOnBill = nameList[i] + QLatin1Char('@') + percentageList[i];
        tax.taxName = nameList[i];
        tax.isIGST = false;
        out.push_back(std::move(tax));
    }
    return out;
}

}  // namespace rodi
