#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The modifier a cashier picked for a cart line, as the line stores it.
struct ModifierInfo {
    qint64 id = 0;
    QString name;
    QString description;
    bool isVeg = false;
    QString type;

    // "id" must be a number when present (fraction dropped); "isVeg" counts
    // only the JSON value true.
    static ModifierInfo fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
