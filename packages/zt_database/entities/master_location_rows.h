#pragma once

#include <optional>

#include <QDateTime>

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows of the states, warehouses, vendors and custom attribute definitions
// the back office lists. None has a change set but the custom attributes.

namespace zt_database {

#define ZT_STATE_ROW_FIELDS(X) \
    X(qint64, id)              \
    X(QString, stateName)      \
    X(QString, country)        \
    X(QString, shortCode)      \
    X(qint64, isActive)

// A state of a country, offered by the address forms; isActive is the back
// office's integer (-1 when it sent none).
struct States {
    ZT_ROW_CLASS_BODY(States, StateEntityTable, ZT_STATE_ROW_FIELDS)
};

#define ZT_WAREHOUSE_ROW_FIELDS(X)              \
    X(qint64, warehouseID)                      \
    X(QString, warehouseName)                   \
    X(QString, warehouseAddLine1)               \
    X(std::optional<QString>, warehouseAddLine2) \
    X(QString, warehouseAddCity)                \
    X(QString, warehouseAddState)               \
    X(QString, warehouseAddCountry)             \
    X(qint64, warehouseAddPincode)              \
    X(QString, warehousePhone)                  \
    X(QString, warehouseEmail)                  \
    X(QString, startDate)                       \
    X(QString, endDate)                         \
    X(QString, timezone)                        \
    X(std::optional<QString>, tags)             \
    X(std::optional<QString>, remarks)

// A warehouse of the business: an inventory hub beside the stores.
struct Warehouses {
    ZT_ROW_CLASS_BODY(Warehouses, WarehousesEntityTable, ZT_WAREHOUSE_ROW_FIELDS)
};

#define ZT_VENDOR_ROW_FIELDS(X)                  \
    X(qint64, vendorID)                          \
    X(QString, vendorName)                       \
    X(std::optional<QString>, vendorCompany)     \
    X(std::optional<QString>, vendorShortCode)   \
    X(std::optional<QString>, tin)               \
    X(std::optional<QString>, cin)               \
    X(std::optional<QString>, serviceTaxNum)     \
    X(std::optional<QString>, phone)             \
    X(std::optional<QString>, phoneCode)         \
    X(std::optional<QString>, email)             \
    X(std::optional<QString>, addressLine1)      \
    X(std::optional<QString>, addressLine2)      \
    X(std::optional<QString>, city)              \
    X(std::optional<QString>, gstNumber)         \
    X(std::optional<qint64>, vendorMargin)       \
    X(std::optional<QString>, state)             \
    X(std::optional<QString>, country)           \
    X(std::optional<qint64>, pincode)            \
    X(std::optional<QString>, managerName)       \
    X(std::optional<QString>, managerPhone)      \
    X(std::optional<QString>, managerEmail)      \
    X(std::optional<QDateTime>, startDateUTC)    \
    X(std::optional<QDateTime>, startDateLocal)  \
    X(std::optional<QDateTime>, endDateUTC)      \
    X(std::optional<QDateTime>, endDateLocal)    \
    X(std::optional<QString>, timezone)          \
    X(bool, isActive)

// A vendor (supplier) of the business. The four dates are Unix seconds in
// the table and milliseconds in the JSON form (entities/unix_time.h).
struct Vendors {
    ZT_ROW_CLASS_BODY(Vendors, VendorEntityTable, ZT_VENDOR_ROW_FIELDS)
};

#define ZT_CUSTOM_ATTRIBUTE_ROW_FIELDS(X)              \
    X(qint64, id)                                      \
    X(qint64, attributeID)                             \
    X(std::optional<QString>, name)                    \
    X(std::optional<QString>, category)                \
    X(std::optional<QString>, type)                    \
    X(std::optional<QString>, options)                 \
    X(QString, unit)                                   \
    X(std::optional<QString>, description)             \
    X(QString, linkedTo)                               \
    X(std::optional<bool>, isMandatory)                \
    X(std::optional<bool>, isUnique)                   \
    X(std::optional<bool>, isActive)                   \
    X(std::optional<bool>, isSystem)                   \
    X(std::optional<QString>, timezone)                \
    X(QString, creationTimeLocal)                      \
    X(std::optional<QString>, creationTimeUTC)         \
    X(std::optional<bool>, printOnBill)                \
    X(std::optional<qint64>, maxLength)                \
    X(std::optional<qint64>, minLength)                \
    X(std::optional<bool>, showBarcodeScanOption)      \
    X(std::optional<qint64>, maxStringLength)          \
    X(std::optional<QString>, allowedAlphabets)        \
    X(std::optional<QString>, allowedNumbers)          \
    X(std::optional<QString>, allowedSymbols)          \
    X(std::optional<bool>, allowPreviousSelection)

// A custom attribute definition: the local id is the database's, the back
// office's attributeID is unique and replaces a definition on download.
struct CustomAttributes {
    ZT_ROW_CLASS_BODY(CustomAttributes, CustomAttributeEntityTable, ZT_CUSTOM_ATTRIBUTE_ROW_FIELDS)
};
using CustomAttributeEntityCompanion = Companion<CustomAttributeEntityTable>;

}  // namespace zt_database
