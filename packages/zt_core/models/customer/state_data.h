#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A state or region offered by address forms.
struct StateData {
    qint64 id = -1;
    QString stateName;
    QString shortCode;

    bool operator==(const StateData&) const = default;
};

}  // namespace zt_core
