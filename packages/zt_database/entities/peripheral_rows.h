#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows of the back office's print routing rules, predefined remarks and the
// payment terminals mapped to this device.

namespace zt_database {

#define ZT_PRINTER_CONFIGURATION_FIELDS(X)        \
    X(qint64, id)                                 \
    X(std::optional<QString>, configurationName)  \
    X(std::optional<QString>, entityType)         \
    X(std::optional<QString>, entityIDs)          \
    X(std::optional<QString>, excludedIDs)        \
    X(std::optional<QString>, excludedEntityType) \
    X(std::optional<QString>, remarks)            \
    X(bool, isActive)

// A kitchen routing rule; its columns are named like its fields ("ID" aside).
struct PrinterConfiguration {
    ZT_ROW_CLASS_BODY(PrinterConfiguration, PrinterConfigurationEntityTable, ZT_PRINTER_CONFIGURATION_FIELDS)
};

#define ZT_GLOBAL_REMARK_FIELDS(X)            \
    X(qint64, id)                             \
    X(std::optional<QString>, remarkType)     \
    X(std::optional<QString>, remarkTypeVal)  \
    X(std::optional<QString>, remark)         \
    X(bool, refundSecurity)                   \
    X(bool, isActive)

// A predefined remark, grouped by its type code (`remarkTypeVal`).
struct GlobalRemarks {
    ZT_ROW_CLASS_BODY(GlobalRemarks, GlobalRemarkEntityTable, ZT_GLOBAL_REMARK_FIELDS)
};

#define ZT_MAPPED_PAYMENT_TERMINAL_FIELDS(X)         \
    X(qint64, deviceId)                              \
    X(std::optional<QString>, deviceName)            \
    X(std::optional<QString>, manufacturer)          \
    X(std::optional<QString>, modelNumber)           \
    X(std::optional<QString>, deviceType)            \
    X(std::optional<QString>, serialNumber)          \
    X(std::optional<QString>, deviceSerialNumber)    \
    X(std::optional<QString>, description)           \
    X(std::optional<QString>, registrationTimeLocal) \
    X(std::optional<QString>, registrationTimeUtc)   \
    X(std::optional<qint64>, registrationUser)       \
    X(std::optional<QString>, lastUpdatedLocal)      \
    X(std::optional<QString>, lastUpdatedUtc)        \
    X(std::optional<QString>, updationUser)          \
    X(std::optional<QString>, timezone)              \
    X(qint64, isActive)                              \
    X(std::optional<QString>, mid)                   \
    X(std::optional<QString>, tid)                   \
    X(std::optional<qint64>, storeId)                \
    X(std::optional<qint64>, paymentProvider)

// A payment terminal mapped to this device; `isActive` is the back office's
// integer flag, not a boolean.
struct MappedPaymentTerminal {
    ZT_ROW_CLASS_BODY(MappedPaymentTerminal, MappedPaymentTerminalEntityTable, ZT_MAPPED_PAYMENT_TERMINAL_FIELDS)
};

}  // namespace zt_database

namespace zt_database {

#define ZT_PRINTER_FIELDS(X)                     \
    X(qint64, printerID)                         \
    X(QString, printerName)                      \
    X(std::optional<QString>, printerModel)      \
    X(QString, printerType)                      \
    X(QString, printSize)                        \
    X(std::optional<QString>, connectionType)    \
    X(bool, isAutomaticPrint)                    \
    X(qint64, numberOfPrint)                     \
    X(std::optional<QString>, description)       \
    X(std::optional<QString>, address)           \
    X(std::optional<QString>, productId)         \
    X(std::optional<QString>, vendorId)          \
    X(std::optional<QString>, ipAddress)         \
    X(std::optional<QString>, macAddress)        \
    X(qint64, printerConfigID)                   \
    X(std::optional<QString>, printerDeviceMeta) \
    X(bool, isActive)

// A receipt or kitchen printer of the terminal, keyed by the back office's
// printer id; the device itself is the JSON text of `printerDeviceMeta`.
struct Printer {
    ZT_ROW_CLASS_BODY(Printer, PrintersTable, ZT_PRINTER_FIELDS)
};

using PrintersCompanion = Companion<PrintersTable>;

}  // namespace zt_database
