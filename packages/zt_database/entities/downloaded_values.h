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

}  // namespace zt_database
