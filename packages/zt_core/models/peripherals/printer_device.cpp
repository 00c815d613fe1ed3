/*
 * Generates the JSON code of a discovered printer and adds its comparison, its hash and the
 * clean-up of a stored device text. Both the comparison and the hash work from address and name
 * alone, so a change of size or print type does not affect them.
 */
#include "zt_core/models/peripherals/printer_device.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/utils/ipv4_address.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PrinterDevice, ZT_PRINTER_DEVICE_FIELDS)
ZT_DEFINE_TO_JSON(PrinterDevice, ZT_PRINTER_DEVICE_FIELDS)

PrinterDevice PrinterDevice::copyWith(std::optional<QString> newPrintType) const {
    PrinterDevice copy = *this;
    // Assigned even when empty, so passing no value clears the print type;
    // PrinterRequest::copyWith keeps its field in that case.
    copy.printType = std::move(newPrintType);
    return copy;
}

bool PrinterDevice::operator==(const PrinterDevice& other) const {
    const auto usable = [](const std::optional<QString>& address) {
        return address && !address->trimmed().isEmpty();
    };
    if (usable(address) && usable(other.address)) return *address == *other.address;
    return name == other.name;
}

QString withNormalizedDeviceAddress(const QString& printerDeviceMeta) {
    if (printerDeviceMeta.trimmed().isEmpty()) return printerDeviceMeta;
    Json device = parseJsonText(printerDeviceMeta.toStdString());
    if (!device.is_object()) return printerDeviceMeta;
    const auto address = device.find("address");
    if (address == device.end() || !address->is_string()) return printerDeviceMeta;
    const QString stored = QString::fromStdString(address->get<std::string>());
    const QString normalized = withNormalizedIpv4Address(stored);
    // Leaving early matters because dump() writes the whole object anew and could change its
    // spacing even where no value differs.
    if (normalized == stored) return printerDeviceMeta;
    *address = normalized.toStdString();
    return QString::fromStdString(device.dump());
}

size_t qHash(const PrinterDevice& device, size_t seed) noexcept {
    // Hashing has_value() as well separates an absent address from an empty one.
    return qHashMulti(seed, device.address.value_or(QString()), device.address.has_value(), device.name);
}

}  // namespace zt_core
