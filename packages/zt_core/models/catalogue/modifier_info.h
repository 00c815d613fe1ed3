#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_MODIFIER_INFO_FIELDS(F)      \
    F(NumberAsIntOr<0>, id, "id")       \
    F(Text, name, "name")               \
    F(Text, description, "description") \
    F(TrueOnly, isVeg, "isVeg")         \
    F(Text, type, "type")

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
