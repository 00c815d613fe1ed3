/*
 * Turns the printer form's selections into discovery settings and a request body, and matches a
 * remembered device with those found now. The functions keep no state between calls, so the page
 * passes in everything, including the session and the current time. discoverPrinterDevices relies
 * on printSettingFor to accept the connection type, and those type names are matched exactly, with
 * their case. storedPrinterDevice reads back the kind of device text that printerRequestOf writes
 * into printerDeviceMeta.
 */
#include "rodi/domain/settings/printer/printer_form_rules.h"

#include <stdexcept>

#include "tillprint/transport/zt_printer_factory.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/utils/ipv4_address.h"

namespace rodi {

namespace {

// An address or name that can identify a device: not blank, not "null".
std::optional<QString> usableDeviceText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("null")) return std::nullopt;
    return trimmed;
}

}  // namespace

std::vector<zt_core::PrinterDevice> distinctPrinterDevices(const std::vector<zt_core::PrinterDevice>& found) {
    std::vector<zt_core::PrinterDevice> kept;
    // This equality is not transitive, so sorting or hashing cannot replace the search. Take three
    // devices of one name: A with address 1, B with none and C with address 2. B equals both, yet
    // A and C differ: the order A, B, C keeps A and C, while B, A, C keeps B alone.
    for (const auto& device : found) {
        // PrinterDevice's equality is the rule: addresses when both have one, else names.
        if (std::find(kept.begin(), kept.end(), device) == kept.end()) kept.push_back(device);
    }
    return kept;
}

std::optional<zt_core::PrinterDevice> rematchPrinterDevice(const std::optional<zt_core::PrinterDevice>& chosen,
                                                           bool typedByIp,
                                                           const std::vector<zt_core::PrinterDevice>& listed) {
    if (!chosen || typedByIp || listed.empty()) return chosen;
    // The whole list is searched by address before any name is tried, so an earlier entry that
    // shares just the name cannot win over the right address. A device whose address has changed
    // is still found by name, and the listed entry with its new address is returned.
    if (const auto address = usableDeviceText(chosen->address)) {
        for (const auto& device : listed) {
            if (usableDeviceText(device.address) == address) return device;
        }
    }
    if (const auto name = usableDeviceText(chosen->name)) {
        for (const auto& device : listed) {
            if (usableDeviceText(device.name) == name) return device;
        }
    }
    return std::nullopt;
}

std::optional<tillprint::PrintSetting> printSettingFor(const QString& connectionType, const QString& paperSize) {
    tillprint::PrintSetting setting;
    setting.printSize = paperSize == QLatin1String("80") ? tillprint::PrintSize::mm80 : tillprint::PrintSize::mm58;
    if (connectionType == QLatin1String("USB")) {
        setting.deviceType = tillprint::DeviceType::usb;
    } else if (connectionType == QLatin1String("Bluetooth")) {
        setting.deviceType = tillprint::DeviceType::bluetooth;
    } else if (connectionType == QLatin1String("Wifi")) {
        setting.deviceType = tillprint::DeviceType::wifi;
    } else {
        return std::nullopt;
    }
    return setting;
}

QCoro::Task<std::vector<zt_core::PrinterDevice>> discoverPrinterDevices(QString connectionType, QString paperSize,
                                                                        tillprint::PrinterPlatform platform) {
    const auto setting = printSettingFor(connectionType, paperSize);
    // Thrown inside a coroutine, so the caller meets it when awaiting the task, not at the call.
    if (!setting) throw std::runtime_error("No printers can be discovered for " + connectionType.toStdString());
    // The manager lives in the coroutine's frame and so outlasts the wait for its devices.
    tillprint::ZTPrinterManager manager(std::move(platform));
    co_return co_await manager.getDevices(*setting);
}

zt_core::PrinterRequest printerRequestOf(const PrinterFormValues& form, const PrinterRequestSession& session,
                                         std::optional<qint64> editedPrinterId) {
    zt_core::PrinterRequest request;
    request.printerID = editedPrinterId;
    request.printerName = form.name.trimmed();
    request.connectionType = form.connectionType;
    request.printerType = form.printerType;
    request.printSize = form.paperSize;
    request.printerModel = form.model;
    request.description.clear();
    request.isAutomaticPrint = false;
    request.numberOfPrint = 0;
    request.isActive = true;
    request.ipAddress.clear();
    if ((form.connectionType == QLatin1String("Bluetooth") || form.connectionType == QLatin1String("USB")) &&
        form.device.address) {
        request.macAddress = *form.device.address;
    }
    request.userID = session.userId;
    request.deviceID = session.deviceId;
    // The text carries no offset; the time zone travels in its own field.
    request.creationTimeLocal = session.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    request.storeID = session.storeId;
    request.timezone = session.timezone;
    request.isPrinterDone = false;
    request.printerConfigID = form.configurationId;
    // copyWith yields a changed copy, leaving the form's device as it was. The JSON is sent as
    // text inside the request, not as a nested object.
    request.printerDeviceMeta =
        QString::fromStdString(form.device.copyWith(form.printerType).toJson().dump());
    return request;
}

bool printerMatchesSearch(const zt_core::PrinterData& printer, const QString& text) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return true;
    // The fields are tested one by one, so a search cannot span two: "kitchen usb" does not find a
    // printer named "Kitchen" with connection type "USB".
    for (const QString* field : {&printer.printerName, &printer.connectionType, &printer.printerType}) {
        if (field->contains(wanted, Qt::CaseInsensitive)) return true;
    }
    return false;
}

std::optional<zt_core::PrinterDevice> storedPrinterDevice(const QString& printerDeviceMeta) {
    if (printerDeviceMeta.trimmed().isEmpty()) return std::nullopt;
    const zt_core::Json json = zt_core::parseJsonText(printerDeviceMeta.toStdString());
    // Valid JSON of another kind, such as a list or a bare number, holds no device.
    if (!json.is_object()) return std::nullopt;
    // A description that fromJson rejects counts as no device, so one bad record does not raise an
    // error in the caller.
    try {
        zt_core::PrinterDevice device = zt_core::PrinterDevice::fromJson(json);
        // A printer typed before addresses were kept normalised is saved
        // again with its address as it is meant.
        if (device.address) device.address = zt_core::withNormalizedIpv4Address(*device.address);
        return device;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace rodi
