/*
 * Maps stored receipt, printer and payment-terminal settings, and the e-store replies, to the data
 * the settings code uses. Receipt settings take two steps, row to ReceiptSettingData and then to
 * ReceiptSetting, each driven by a macro field list. Printer addresses are normalised on the way
 * out, so readers get the cleaned form while the row stays unchanged. The e-store mappers are the
 * ones here that throw by themselves, when a reply has no item.
 */
#include "zt_data_source/extensions/settings_device_mappers.h"

#include <stdexcept>

#include "zt_core/models/peripherals/printer_device.h"
#include "zt_core/utils/ipv4_address.h"

namespace zt_data_source {

namespace {

QString settingsTextOrEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

// Returns a reference into the list it was given, so that list must outlive the use of the result.
// The check has to come first, because front() on an empty container is undefined behaviour.
template <typename Items>
const auto& firstStoreItem(const Items& items) {
    if (items.empty()) throw std::out_of_range("No element");
    return items.front();
}

}  // namespace

zt_core::ReceiptSettingData ReceiptSettingsMapper::toData(const zt_database::ReceiptSettings& row) {
    zt_core::ReceiptSettingData data;
// The field list calls this once per field, and only the name is used here; Kind and key are there
// because the list passes three arguments. A field added to the list is copied without a change
// here, and the build fails if the row has no member of that name.
#define ZT_RECEIPT_DATA_FROM_ROW(Kind, name, key) data.name = row.name;
    ZT_RECEIPT_SETTING_DATA_FIELDS(ZT_RECEIPT_DATA_FROM_ROW)
#undef ZT_RECEIPT_DATA_FROM_ROW
    return data;
}

zt_core::ReceiptSetting ReceiptSettingDataMapper::toSetting(const zt_core::ReceiptSettingData& data) {
    zt_core::ReceiptSetting setting;
// This step runs over a different list, whose entries have two arguments. Only fields named in it
// reach the setting, so a field added just to the data list stops at ReceiptSettingData.
#define ZT_RECEIPT_OPTION_FROM_DATA(Type, name) setting.name = data.name;
    ZT_RECEIPT_SETTING_FIELDS(ZT_RECEIPT_OPTION_FROM_DATA)
#undef ZT_RECEIPT_OPTION_FROM_DATA
    return setting;
}

zt_core::PrinterData PrinterMapper::toDomain(const zt_database::Printer& row) {
    zt_core::PrinterData data;
    data.printerID = row.printerID;
    data.printerName = row.printerName;
    data.printerModel = settingsTextOrEmpty(row.printerModel);
    data.printerType = row.printerType;
    data.printSize = row.printSize;
    data.connectionType = settingsTextOrEmpty(row.connectionType);
    // A printer stored before typed addresses were kept normalised reads as
    // it is meant: "192.168.001.010" is 192.168.1.10, never octal.
    data.address = zt_core::withNormalizedIpv4Address(settingsTextOrEmpty(row.address));
    data.productId = settingsTextOrEmpty(row.productId);
    data.vendorId = settingsTextOrEmpty(row.vendorId);
    data.ipAddress = zt_core::withNormalizedIpv4Address(settingsTextOrEmpty(row.ipAddress));
    data.macAddress = settingsTextOrEmpty(row.macAddress);
    data.printerConfigID = row.printerConfigID;
    // The device meta has a normaliser of its own, separate from the one for the two plain address
    // fields. Absent text is turned into empty text first, so the normaliser is given a string in
    // every case.
    data.printerDeviceMeta = zt_core::withNormalizedDeviceAddress(settingsTextOrEmpty(row.printerDeviceMeta));
    data.isActive = row.isActive;
    return data;
}

zt_core::PrinterConfigurationData PrinterConfigurationMapper::toDataModel(const zt_database::PrinterConfiguration& row) {
    // The four texts have the same type and are matched by position, so swapping two of them would
    // still compile and would put, for example, the excluded ids where the included ones belong.
    return {row.id, settingsTextOrEmpty(row.configurationName), settingsTextOrEmpty(row.entityType),
            settingsTextOrEmpty(row.entityIDs), settingsTextOrEmpty(row.excludedIDs)};
}

zt_core::MappedPaymentTerminalData MappedPaymentTerminalMapper::toData(const zt_database::MappedPaymentTerminal& row) {
    zt_core::MappedPaymentTerminalData data;
    data.deviceID = row.deviceId;
    data.deviceName = settingsTextOrEmpty(row.deviceName);
    data.manufacturer = settingsTextOrEmpty(row.manufacturer);
    data.modelNumber = settingsTextOrEmpty(row.modelNumber);
    data.deviceType = settingsTextOrEmpty(row.deviceType);
    data.serialNumber = settingsTextOrEmpty(row.serialNumber);
    // These two fields are passed on without a substitute, unlike the texts around them.
    data.deviceSerialNumber = row.deviceSerialNumber;
    data.description = row.description;
    data.MID = settingsTextOrEmpty(row.mid);
    data.TID = settingsTextOrEmpty(row.tid);
    // Only an absent id becomes -1; a stored 0 stays 0.
    data.storeID = row.storeId.value_or(-1);
    data.paymentProvider = row.paymentProvider.value_or(-1);
    data.isActive = row.isActive;
    return data;
}

zt_core::EStoreSettingData EStoreSettingMapper::toDomain(const zt_core::EStoreSettingResponse& response) {
    // Only the first item is read and later ones are ignored. An empty reply throws
    // std::out_of_range, so a caller can tell a reply without a store from a store that is
    // inactive.
    const zt_core::EStoreSettingItem& item = firstStoreItem(response.data);
    return {item.ID, item.isActive, item.url};
}

zt_core::EStoreStatsData EStoreStatsMapper::toDomain(const zt_core::EStoreStatsResponse& response) {
    // The same rule holds for the statistics: no item means an exception, not totals of 0.
    const zt_core::EStoreStatsItem& item = firstStoreItem(response.data);
    return {item.totalOrder, item.totalInvoice, item.totalInvoiceAmount};
}

}  // namespace zt_data_source
