#pragma once

// The stored receipt layout, printers, routing rules and mapped payment
// terminals as the settings pages, the payment-device selection and printing
// use them, and the first item of the web-store replies. Absent texts of a
// row read as "" where the screens need a text.

#include "zt_core/models/peripherals/mapped_payment_terminal.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/models/peripherals/receipt_setting.h"
#include "zt_core/models/store/estore_records.h"
#include "zt_database/entities/peripheral_rows.h"
#include "zt_database/entities/receipt_rows.h"

namespace zt_data_source {

struct ReceiptSettingsMapper {
    // The 67 settings one for one; the logo's source address is not carried.
    static zt_core::ReceiptSettingData toData(const zt_database::ReceiptSettings& row);
};

struct ReceiptSettingDataMapper {
    // The 38 options printing reads.
    static zt_core::ReceiptSetting toSetting(const zt_core::ReceiptSettingData& data);
};

struct PrinterMapper {
    // Automatic printing, copies and description stay behind; a dotted IPv4
    // address (the address, the IP address, the device's) reads normalised.
    static zt_core::PrinterData toDomain(const zt_database::Printer& row);
};

struct PrinterConfigurationMapper {
    static zt_core::PrinterConfigurationData toDataModel(const zt_database::PrinterConfiguration& row);
};

struct MappedPaymentTerminalMapper {
    // No store or provider is -1; no MID or TID is "".
    static zt_core::MappedPaymentTerminalData toData(const zt_database::MappedPaymentTerminal& row);
};

// A reply without an item fails with std::out_of_range ("No element"): the
// online store repository turns that into the call's error.
struct EStoreSettingMapper {
    static zt_core::EStoreSettingData toDomain(const zt_core::EStoreSettingResponse& response);
};

struct EStoreStatsMapper {
    static zt_core::EStoreStatsData toDomain(const zt_core::EStoreStatsResponse& response);
};

}  // namespace zt_data_source
