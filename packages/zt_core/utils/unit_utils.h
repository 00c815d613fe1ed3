#pragma once

#include <QString>

namespace zt_core {

// The short unit labels printed beside quantities.
struct UnitUtils {
    static QString getUnitShortNameForPrint(const QString& unitName);
    static QString toFirstCase(const QString& text);
};

}  // namespace zt_core
