#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// A custom attribute of the catalogue, as the order builder reads it.
struct CustomAttributeDto {
    qint64 attributeID = -1;
    QString name;
    QString linkedTo;  // the batch value key the attribute is read from

    static CustomAttributeDto fromJson(const Json& map);
};

}  // namespace zt_core
