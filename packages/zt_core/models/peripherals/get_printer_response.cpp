/*
 * Generates the JSON readers and writers of the printer answer and its entries from the field
 * lists in the header.
 */
#include "zt_core/models/peripherals/get_printer_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PrinterSettingDto, ZT_PRINTER_SETTING_DTO_FIELDS)
ZT_DEFINE_TO_JSON(PrinterSettingDto, ZT_PRINTER_SETTING_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(GetPrinterResponse, ZT_GET_PRINTER_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(GetPrinterResponse, ZT_GET_PRINTER_RESPONSE_FIELDS)

}  // namespace zt_core
