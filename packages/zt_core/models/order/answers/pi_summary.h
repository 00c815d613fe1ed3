#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// The part of a proforma invoice's summary that its amounts are rebuilt
// from: the order-level charges and their taxes as comma texts, and the total
// tax. The sales-document records will grow it.
struct PISummary {
    QString additionalChargeNames;
    QString additionalChargePrices;
    QString PITaxIDs;
    QString PITaxNames;
    QString PITaxPercentages;
    QString PITaxValues;
    double taxes = 0;

    static PISummary fromJson(const Json& map);
};

}  // namespace zt_core
