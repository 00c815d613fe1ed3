#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One goods-and-services code with its description, tax rate and cess rate.
// Several keys come in two spellings; the first one present is read.
struct HsnCodeListDTO {
    qint64 id = -1;
    qint64 chapter = -1;
    qint64 hsnCode = -1;
    QString description;
    QString taxRate;
    QString cessRate;

    static HsnCodeListDTO fromJson(const Json& json);
};

}  // namespace zt_core
