#pragma once

#include <QString>

#include "zt_core/utils/number_text.h"

namespace zt_database {

// A number the back office sends as text, for a REAL column of a downloaded
// row: 0.0 when it does not read, the empty text included. NaN and infinity
// read as 0.0 too: NaN would be bound as NULL into a NOT NULL column and
// refuse the whole page.
inline double downloadedNumber(const QString& text) {
    return zt_core::parseFiniteRealText(text.toStdString()).value_or(0.0);
}

// The back office's integer flags read two ways, per table: on above 0
// (receipt switches, remarks; so an absent -1 is off) or on only at exactly 1
// (payment modes, global types, printers).
inline bool flagAboveZero(qint64 value) { return value > 0; }
inline bool flagIsOne(qint64 value) { return value == 1; }

}  // namespace zt_database
