#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_MODIFIER_GROUP_FIELDS(F)                     \
    F(NumberAsIntOr<0>, groupId, "groupId")             \
    F(Text, groupName, "groupName")                     \
    F(NumberAsIntOr<0>, minSelectable, "minSelectable") \
    F(NumberAsIntOr<0>, maxSelectable, "maxSelectable")

// The group of a picked modifier, with how many of its modifiers may be chosen.
struct ModifierGroup {
    qint64 groupId = 0;
    QString groupName;
    qint64 minSelectable = 0;
    qint64 maxSelectable = 0;

    // The three numbers must be JSON numbers when present (fraction dropped).
    static ModifierGroup fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
