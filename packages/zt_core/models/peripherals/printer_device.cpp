#include "zt_core/models/peripherals/printer_device.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PrinterDevice, ZT_PRINTER_DEVICE_FIELDS)
ZT_DEFINE_TO_JSON(PrinterDevice, ZT_PRINTER_DEVICE_FIELDS)

PrinterDevice PrinterDevice::copyWith(std::optional<QString> newPrintType) const {
    PrinterDevice copy = *this;
    copy.printType = std::move(newPrintType);
    return copy;
}

}  // namespace zt_core
