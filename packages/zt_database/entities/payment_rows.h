#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// The store's payment modes and the ledger accounts they are booked to, as
// the back office sends them.

namespace zt_database {

#define ZT_GLOBAL_TYPE_PAYMENT_ACCOUNT_ID_MAPPING_FIELDS(X) \
    X(std::optional<qint64>, accountID)                     \
    X(std::optional<QString>, paymentsUIDisplayText)        \
    X(QString, key)                                         \
    X(bool, isSystemIntegrated)                             \
    X(qint64, isActive)                                     \
    X(std::optional<QString>, printName)                    \
    X(bool, isRoundingEnabled)

// One payment mode keyed by its payment key; `isActive` is an integer flag
// (1 active), not a boolean.
struct GlobalTypePaymentAccountIDMapping {
    ZT_ROW_CLASS_BODY(GlobalTypePaymentAccountIDMapping, GlobalTypePaymentAccountIDMappingEntityTable,
                      ZT_GLOBAL_TYPE_PAYMENT_ACCOUNT_ID_MAPPING_FIELDS)
};

#define ZT_ACCOUNT_INFORMATION_FIELDS(X)          \
    X(qint64, accountID)                          \
    X(std::optional<QString>, accountTypeValueID) \
    X(std::optional<QString>, accountName)        \
    X(std::optional<QString>, accountType)

// A ledger account; the type value id is kept as decimal text.
struct AccountInformation {
    ZT_ROW_CLASS_BODY(AccountInformation, AccountInformationEntityTable, ZT_ACCOUNT_INFORMATION_FIELDS)
};

}  // namespace zt_database

namespace zt_database {

#define ZT_GLOBAL_TYPES_FIELDS(X) \
    X(qint64, typeID)             \
    X(QString, type)              \
    X(bool, isActive)

// A server-defined list of choices (card types, wallet types, ...).
struct GlobalTypes {
    ZT_ROW_CLASS_BODY(GlobalTypes, GlobalTypeEntityTable, ZT_GLOBAL_TYPES_FIELDS)
};

#define ZT_GLOBAL_TYPE_VALUES_FIELDS(X)    \
    X(qint64, typeID)                      \
    X(qint64, globalTypeID)                \
    X(QString, value)                      \
    X(std::optional<QString>, printName)   \
    X(std::optional<QString>, description) \
    X(bool, isActive)

// One choice of a global type; a type holds each value text once.
struct GlobalTypeValues {
    ZT_ROW_CLASS_BODY(GlobalTypeValues, GlobalTypeValuesEntityTable, ZT_GLOBAL_TYPE_VALUES_FIELDS)
};

}  // namespace zt_database
