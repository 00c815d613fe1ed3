#include "zt_core/models/peripherals/printer_device.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PrinterDevice, ZT_PRINTER_DEVICE_FIELDS)
ZT_DEFINE_TO_JSON(PrinterDevice, ZT_PRINTER_DEVICE_FIELDS)

PrinterDevice PrinterDevice::copyWith(std::optional<QString> newPrintType) const {
    PrinterDevice copy = *this;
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

size_t qHash(const PrinterDevice& device, size_t seed) noexcept {
    return qHashMulti(seed, device.address.value_or(QString()), device.address.has_value(), device.name);
}

}  // namespace zt_core
