/*
 * Generates both JSON conversions from one field list, and copies a charge with another account
 * while keeping every other value.
 */
#include "zt_core/models/sale/charge_data.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ChargeData, ZT_CHARGE_DATA_FIELDS)
ZT_DEFINE_TO_JSON(ChargeData, ZT_CHARGE_DATA_FIELDS)

ChargeData ChargeData::copyWith(qint64 newAccountID, const QString& newAccountName) const {
    ChargeData copy = *this;
    copy.accountID = newAccountID;
    copy.accountName = newAccountName;
    return copy;
}

}  // namespace zt_core
