#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// One tax of the store's master data; only ever written.
struct TaxData {
    qint64 id = -1;
    QString name;
    double value = 0;  // rate in percent
    bool isIst = false;  // inter-state (integrated) tax
    qint64 accountID = -1;
    QString accountName;
    QString nameOnBill;

    Json toJson() const;

    bool operator==(const TaxData&) const = default;
};

}  // namespace zt_core
