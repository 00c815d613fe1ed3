#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_TAX_DATA_FIELDS(F)           \
    F(Int, id, "id")                    \
    F(Text, name, "name")               \
    F(Real, value, "value")             \
    F(Flag, isIst, "isIst")             \
    F(Int, accountID, "accountID")      \
    F(Text, accountName, "accountName") \
    F(Text, nameOnBill, "nameOnBill")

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
