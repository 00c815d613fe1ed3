#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_data_source {

// The running number inside an order, invoice or queue id as the back office
// writes them ("A-12-0045", "INV-0042", "1234"): 0 for an empty text or
// "null"; with a "-", the integer after the last one (after the first one
// when `afterFirstDash`), 0 when that is no integer; otherwise the text's own
// integer, or 0.
qint64 orderNumberFromText(const QString& text, bool afterFirstDash = false);

// The same number as a counter to keep: none when it is past the largest
// counter (too many digits for an integer, or the largest integer, which has
// no next number), so that such a number is refused rather than read as 0.
std::optional<qint64> counterFromText(const QString& text, bool afterFirstDash = false);

}  // namespace zt_data_source
