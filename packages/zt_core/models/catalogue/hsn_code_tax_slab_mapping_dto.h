#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The tax rate of an HSN code for amounts from `fromAmount` to `toAmount`.
// Keys come in two spellings; the first one present is read.
struct HsnCodeTaxSlabMappingDTO {
    qint64 id = -1;
    qint64 hsnCode = -1;
    qint64 fromAmount = -1;
    qint64 toAmount = -1;
    qint64 taxRate = -1;
    QString cessRate;

    static HsnCodeTaxSlabMappingDTO fromJson(const Json& json);
};

}  // namespace zt_core
