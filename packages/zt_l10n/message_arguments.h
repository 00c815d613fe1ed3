#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace zt_l10n {

// How a parameter enters a message: by its plain text form, never by a
// locale's number format, and never read again for placeholders, so a value
// holding "{x}" or "$" shows as it is. Callers format amounts and dates first.

inline const QString& argumentText(const QString& text) { return text; }

// Plain decimal digits, a minus sign when negative, no grouping: "1200".
QString argumentText(qint64 value);

// The shortest digits that read back to the same value, always with a decimal
// point: 5 gives "5.0", 2.5 gives "2.5", 50000 gives "50000.0".
QString argumentText(double value);

// A value of any kind by its own text form; whole and real numbers as above,
// so a double 5 still reads "5.0".
QString argumentText(const QVariant& value);

}  // namespace zt_l10n
