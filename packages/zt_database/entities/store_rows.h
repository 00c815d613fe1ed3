#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

#define ZT_STORE_FIELDS(X)                              \
    X(QString, storeID)                                 \
    X(std::optional<QString>, storeGUID)                \
    X(std::optional<QString>, chainID)                  \
    X(std::optional<QString>, tinNumber)                \
    X(std::optional<QString>, cinNumber)                \
    X(std::optional<QString>, gstNumber)                \
    X(std::optional<QString>, storeTaxNumber)           \
    X(std::optional<QString>, thirdPartyChainID)        \
    X(QString, storeName)                               \
    X(std::optional<QString>, storeType)                \
    X(std::optional<QString>, shortCode)                \
    X(std::optional<QString>, currencyCode)             \
    X(std::optional<QString>, currency)                 \
    X(std::optional<QString>, currencyOnBill)           \
    X(std::optional<QString>, outletAddLine1)           \
    X(std::optional<QString>, outletAddLine2)           \
    X(std::optional<QString>, outletAddCity)            \
    X(std::optional<QString>, outletAddState)           \
    X(std::optional<QString>, outletAddCountry)         \
    X(std::optional<qint64>, outletAddPincode)          \
    X(std::optional<qint64>, outletFSSAINo)             \
    X(std::optional<QString>, outletPhone)              \
    X(std::optional<QString>, outletEmail)              \
    X(std::optional<QString>, managerName)              \
    X(std::optional<QString>, managerPhone)             \
    X(std::optional<QString>, startDateLocal)           \
    X(std::optional<QString>, endDateLocal)             \
    X(std::optional<QString>, timezone)                 \
    X(std::optional<QString>, panNumber)                \
    X(std::optional<QString>, iemsShopCode)             \
    X(std::optional<QString>, openingTime)              \
    X(std::optional<QString>, closingTime)              \
    X(std::optional<QString>, upiID)                    \
    X(QString, dayCloseDayForReporting)                 \
    X(QString, dayCloseTimeForReporting)                \
    X(std::optional<qint64>, isActive)                  \
    X(qint64, showStoreOnDeliveryPlatform)

// One store (outlet) of the business account; its id and its chain's are the
// back office's integers as decimal text.
struct Stores {
    ZT_ROW_CLASS_BODY(Stores, StoreEntityTable, ZT_STORE_FIELDS)
};

}  // namespace zt_database
