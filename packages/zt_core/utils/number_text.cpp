/*
 * Writes doubles as text and reads integers and real numbers back from text. Both writers let
 * std::to_chars print the digits of the absolute value and then lay them out themselves, one in
 * the shortest form, the other with a fixed count of decimals. The readers trim the text, take off
 * the sign and give nullopt unless everything that is left fits the grammar. No state is shared,
 * so calls may come in any order.
 */
#include "zt_core/utils/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace zt_core {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string doubleToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";

    const bool negative = value < 0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (sci[i] != '.') digits += sci[i];
    }
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const int k = static_cast<int>(digits.size());
    // n tells where the decimal point falls among the digits: 12.5 prints as 1.25e+01, so the
    // digits are 125, k is 3 and n is 2.
    const int n = exponent + 1;  // value = 0.d1d2..dk x 10^n

    std::string out;
    // A whole value: 1250 has the digits 125 and n = 4, so one zero is added before ".0".
    if (k <= n && n <= 21) {
        out = digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 0.00015 has the digits 15 and n = -3, so three zeros go between the point and the
        // digits.
        out = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        // The first values past the bounds land here: 1e21 has n = 22 and 1e-7 has n = -6.
        out = digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        const int e = n - 1;
        out += e >= 0 ? "e+" : "e-";
        out += std::to_string(e >= 0 ? e : -e);
    }
    return negative ? "-" + out : out;
}

QString doubleToQString(double value) { return QString::fromStdString(doubleToText(value)); }

// Rounds by hand on the decimal text, because asking to_chars for the final precision could turn
// 0.125 into 0.12. `digits` must not be negative, as it indexes the fraction. From 1e21 up the
// result is the exponent form of doubleToText, without fixed decimals.
std::string toStringAsFixed(double value, int digits) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e21) return doubleToText(value);
    // to_chars with a precision prints the exact binary value; a tie can only
    // sit a few digits past the cut, so 30 extra digits always see it. Below
    // 1e21 the whole part has at most 22 digits.
    const int extra = digits + 30;
    std::vector<char> buf(static_cast<std::size_t>(extra) + 32);
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::fixed,
                                   extra);
    std::string exact(buf.data(), res.ptr);

    const auto point = exact.find('.');
    std::string intPart = exact.substr(0, point);
    std::string frac = exact.substr(point + 1);
    // The point is left out so that a carry can run from the decimals into the whole part: 9.996
    // with two decimals keeps 999, which becomes 000, gains a leading 1 and is cut again as 10.00.
    std::string kept = intPart + frac.substr(0, static_cast<std::size_t>(digits));
    const bool roundUp = frac[static_cast<std::size_t>(digits)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    const std::size_t intLen = kept.size() - static_cast<std::size_t>(digits);
    std::string out = kept.substr(0, intLen);
    if (digits > 0) out += "." + kept.substr(intLen);
    // The sign bit decides, not the rounded digits, so -0.001 with two decimals gives "-0.00". A
    // caller that wants a plain zero has to drop the minus itself.
    return (std::signbit(value) ? "-" : "") + out;
}

std::optional<qint64> parseIntegerText(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The sign is already gone, so "-0x1F" reads as -31. A bare "0x" is too short for this branch
    // and is refused in the loop at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate the magnitude as unsigned so that the most negative value fits.
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(std::numeric_limits<qint64>::max()) + 1ULL
                 : static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
    unsigned long long magnitude = 0;
    for (char c : text) {
        const int d = base == 16 ? hexValue(c) : (isDigit(c) ? c - '0' : -1);
        if (d < 0) return std::nullopt;
        // Tested before multiplying, so the sum below cannot pass the limit. For a positive text,
        // 922337203685477580 may still take a 7 as its last digit but not an 8.
        if (magnitude > (limit - static_cast<unsigned>(d)) / static_cast<unsigned>(base)) return std::nullopt;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    if (negative) {
        // The magnitude 2^63 has no positive qint64, so it cannot be cast and negated like the
        // others.
        if (magnitude == limit) return std::numeric_limits<qint64>::min();
        return -static_cast<qint64>(magnitude);
    }
    return static_cast<qint64>(magnitude);
}

std::optional<double> parseRealText(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    std::string_view body = text;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (body == "Infinity") {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // Check the grammar ourselves: from_chars would accept "inf", "nan(...)" and hex floats.
    std::size_t i = 0;
    std::size_t intDigits = 0;
    while (i < body.size() && isDigit(body[i])) ++i, ++intDigits;
    std::size_t fracDigits = 0;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && isDigit(body[i])) ++i, ++fracDigits;
    }
    // "5." and ".5" pass; a lone "." has no digit and is refused.
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < body.size() && isDigit(body[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != body.size()) return std::nullopt;
    double value = 0;
    // from_chars takes no leading plus, which is why it gets the body without its sign. When the
    // result is out of range it leaves `value` untouched, hence the second reading below.
    const auto res = std::from_chars(body.data(), body.data() + body.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity and underflow as zero, as a parser of
        // decimal text would give.
        value = std::strtod(std::string(body).c_str(), nullptr);
    } else if (res.ec != std::errc()) {
        return std::nullopt;
    }
    // Negating at the end keeps the sign of zero, so the "-0.0" that doubleToText writes reads
    // back as negative zero.
    return negative ? -value : value;
}

std::optional<double> parseFiniteRealText(std::string_view text) {
    const auto value = parseRealText(text);
    // "1e400" has become infinity by now and is refused, while "1e-400" has become zero and
    // passes.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace zt_core
