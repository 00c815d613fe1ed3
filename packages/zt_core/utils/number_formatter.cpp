#include "zt_core/utils/number_formatter.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

bool isWhole(double v) { return std::isfinite(v) && v == std::trunc(v); }

// The integer text of a whole value, without the ".0" of the text form.
std::string wholeText(double v) {
    const std::string s = toStringAsFixed(v, 0);
    return s == "-0" ? "0" : s;
}

std::string stripFraction(std::string s) {
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

enum class Grouping { western, indian };

// Groups the integer digits of a fixed-decimal text.
std::string group(const std::string& fixed, Grouping grouping) {
    std::string sign;
    std::string body = fixed;
    if (!body.empty() && body.front() == '-') {
        sign = "-";
        body.erase(0, 1);
    }
    const auto point = body.find('.');
    std::string intPart = body.substr(0, point);
    const std::string frac = point == std::string::npos ? "" : body.substr(point);
    std::string out;
    int count = 0;
    int groupSize = 3;
    for (int i = static_cast<int>(intPart.size()) - 1; i >= 0; --i) {
        if (count == groupSize) {
            out.insert(out.begin(), ',');
            count = 0;
            if (grouping == Grouping::indian) groupSize = 2;
        }
        out.insert(out.begin(), intPart[static_cast<std::size_t>(i)]);
        ++count;
    }
    return sign + out + frac;
}

QString normalisedCode(const QString& code) {
    QString c = code.trimmed().toUpper();
    if (c == QLatin1String("DH") || c == QLatin1String("DHS")) c = QStringLiteral("AED");
    return c;
}

struct CurrencyInfo {
    const char* symbol;
    int decimals;
};

// The symbols of the simple currency format for the currencies a store is
// likely to trade in; an unknown code is shown as the code itself.
const std::map<QString, CurrencyInfo>& currencyTable() {
    static const std::map<QString, CurrencyInfo> table = {
        {"INR", {"\u20B9", 2}}, {"USD", {"$", 2}},   {"EUR", {"\u20AC", 2}}, {"GBP", {"\u00A3", 2}},
        {"AED", {"dh", 2}},     {"SAR", {"Rial", 2}}, {"QAR", {"Rial", 2}},  {"OMR", {"Rial", 3}},
        {"KWD", {"din", 3}},    {"BHD", {"din", 3}},  {"JOD", {"din", 3}},   {"JPY", {"\u00A5", 0}},
        {"CNY", {"\u00A5", 2}}, {"SGD", {"$", 2}},    {"AUD", {"$", 2}},     {"CAD", {"$", 2}},
        {"NZD", {"$", 2}},      {"HKD", {"$", 2}},    {"MYR", {"RM", 2}},    {"LKR", {"Rs", 2}},
        {"NPR", {"Rs", 2}},     {"PKR", {"Rs", 2}},   {"BDT", {"\u09F3", 2}}, {"ZAR", {"R", 2}},
        {"KES", {"Ksh", 2}},    {"NGN", {"\u20A6", 2}}, {"IDR", {"Rp", 2}},  {"THB", {"\u0E3F", 2}},
        {"PHP", {"\u20B1", 2}}, {"KRW", {"\u20A9", 0}}, {"CHF", {"CHF", 2}}, {"EGP", {"E\u00A3", 2}},
    };
    return table;
}

QString formatCurrency(double amount, const QString& code, int decimals, Grouping grouping) {
    const auto& table = currencyTable();
    const auto it = table.find(code);
    const QString symbol = it == table.end() ? code : QString::fromUtf8(it->second.symbol);
    const std::string fixed = toStringAsFixed(std::fabs(amount), decimals);
    const bool negative = amount < 0 && fixed.find_first_not_of("0.") != std::string::npos;
    return (negative ? QStringLiteral("-") : QString()) + symbol + QString::fromStdString(group(fixed, grouping));
}

int currencyDecimals(const QString& code) {
    const auto& table = currencyTable();
    const auto it = table.find(code);
    return it == table.end() ? 2 : it->second.decimals;
}

}  // namespace

// The same value as writing the number with two decimals (the exact binary
// value, halves away from zero) and reading the text back, without the text:
// the cart reprices every line through it on every change.
double NumberFormatter::roundDouble(double value) {
    if (std::isnan(value)) return std::numeric_limits<double>::quiet_NaN();  // the text "NaN" reads back unsigned
    const double magnitude = std::fabs(value);
    // From 2^46 up a double is more than 0.01 from its neighbours, so the
    // nearest double to the rounded decimal is the value itself (infinity too).
    if (!(magnitude < 70368744177664.0)) return value;
    // The exact hundredfold of the fraction: its double and the rounding
    // error of that product, which an fma gives exactly.
    const double whole = std::trunc(magnitude);
    const double fraction = magnitude - whole;  // exact
    const double scaled = fraction * 100;
    const double error = std::fma(fraction, 100, -scaled);
    const double cents = std::floor(scaled);
    const double rest = scaled - cents;  // exact, in [0, 1)
    // A tie or above on the exact value rounds up; `rest` and 0.5 are both
    // multiples of the product's last place, so only a tie needs the error.
    const bool up = rest > 0.5 || (rest == 0.5 && error >= 0);
    // Below 2^46 the whole number of cents is below 2^53, so it and the
    // division by 100 are exact and correctly rounded, as the text reading is.
    const double hundredths = whole * 100 + cents + (up ? 1 : 0);
    return std::copysign(hundredths / 100, value);
}

QString NumberFormatter::qty(double quantity) {
    if (isWhole(quantity)) return QString::fromStdString(wholeText(quantity));
    return QString::fromStdString(stripFraction(toStringAsFixed(quantity, 3)));
}

QString NumberFormatter::formatNumber(double value) {
    if (isWhole(value) && std::fabs(value) < 1e21) return QString::fromStdString(wholeText(value));
    return QString::fromStdString(doubleToText(value));
}

QString NumberFormatter::removeLastFromDouble(double value) {
    if (!std::isfinite(value)) return QString::fromStdString(doubleToText(value));
    return QString::fromStdString(stripFraction(toStringAsFixed(value, 4)));
}

QString NumberFormatter::price(double amount, const QString& currency) {
    const QString code = normalisedCode(currency);
    const Grouping grouping = code == QLatin1String("INR") ? Grouping::indian : Grouping::western;
    return formatCurrency(amount, code, currencyDecimals(code), grouping);
}

QString NumberFormatter::currencySymbol(const QString& code) {
    const QString c = normalisedCode(code);
    const auto& table = currencyTable();
    const auto it = table.find(c);
    return it == table.end() ? c : QString::fromUtf8(it->second.symbol);
}

QString NumberFormatter::getCurrencyFormat(double amount) {
    const double rounded = roundDouble(amount);
    return formatCurrency(rounded, QStringLiteral("INR"), isWhole(rounded) ? 0 : 2, Grouping::indian);
}

QString NumberFormatter::compactNumber(double value) {
    if (!std::isfinite(value)) return QString::fromStdString(doubleToText(value));
    static const char* const marks[] = {"", "K", "M", "B", "T"};
    const double magnitude = std::fabs(value);
    int tier = 0;
    double scaled = magnitude;
    while (tier < 4 && scaled >= 1000) {
        scaled /= 1000;
        ++tier;
    }
    // Three significant digits; rounding may carry into the next tier (999.9K is 1M).
    auto significant = [](double v) {
        const int intDigits = v >= 100 ? 3 : v >= 10 ? 2 : 1;
        return stripFraction(toStringAsFixed(v, 3 - intDigits));
    };
    std::string digits = significant(scaled);
    if (tier < 4 && parseRealText(digits).value_or(0) >= 1000) {
        scaled /= 1000;
        ++tier;
        digits = significant(scaled);
    }
    QString out = QString::fromStdString((value < 0 ? "-" : "") + digits + marks[tier]);
    return out.replace(QLatin1Char('T'), QLatin1Char('K'));
}

double Rounding2::rounding2(double value) { return std::round(value * 100) / 100; }

QString addCommaToDouble(double value) {
    if (!std::isfinite(value)) return QString::fromStdString(doubleToText(value));
    return QString::fromStdString(group(toStringAsFixed(value, 2), Grouping::indian));
}

}  // namespace zt_core
