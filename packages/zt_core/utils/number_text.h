#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// The text of a real number as the back office and the stored records write it:
// the shortest digits that read back to the same value, a whole value keeps
// ".0" ("250.0", "10.0"), exponent form from 1e21 up and below 1e-6
// ("1e+21", "1.5e-7"), and "NaN", "Infinity", "-Infinity".
std::string doubleToText(double value);
QString doubleToQString(double value);

// The exact decimal value of `value` with `digits` decimals, halves away from
// zero. Unlike printf, an exact binary tie such as 0.125 goes to 0.13.
std::string toStringAsFixed(double value, int digits);

// Integer text: optional white space, an optional sign, decimal digits or "0x"
// and hexadecimal digits, optional white space; signed 64-bit range.
std::optional<qint64> parseIntegerText(std::string_view text);

// Real text: optional white space and sign, digits with optional point and
// fraction (or a point and digits), optional exponent, optional white space;
// "NaN" and "Infinity" with an optional sign.
std::optional<double> parseRealText(std::string_view text);

// The same, but a text whose value is not finite ("NaN", "Infinity", "1e400")
// does not read: the reading of money and quantities.
std::optional<double> parseFiniteRealText(std::string_view text);

}  // namespace zt_core
