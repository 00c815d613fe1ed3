#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

#define ZT_PAYMENT_CONFIG_FIELDS(X)              \
    X(qint64, id)                                \
    X(qint64, storeID)                           \
    X(std::optional<QString>, paymentMode)       \
    X(std::optional<QString>, paymentAggregator) \
    X(std::optional<QString>, aggregatorID)      \
    X(std::optional<QString>, aggregatorID2)     \
    X(std::optional<QString>, aggregatorID3)     \
    X(std::optional<QString>, aggregatorID4)     \
    X(std::optional<QString>, aggregatorID5)     \
    X(std::optional<QString>, aggregatorProvider) \
    X(bool, isActive)

// One payment-device configuration of the back office. `aggregatorID3` holds
// a terminal cloud's security token: sealed at rest, clear in a row read
// through PaymentConfigDao, masked in the text and JSON forms. Never log a
// row's forms all the same: the merchant and terminal ids are in them.
struct PaymentConfigs {
    ZT_ROW_CLASS_BODY(PaymentConfigs, PaymentConfigEntityTable, ZT_PAYMENT_CONFIG_FIELDS)
};

using PaymentConfigEntityCompanion = Companion<PaymentConfigEntityTable>;

}  // namespace zt_database
