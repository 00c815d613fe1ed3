/*
 * Generates the JSON code of the printer create, update and delete messages, and makes changed
 * copies of a request.
 */
#include "zt_core/models/peripherals/printer_requests.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(PrinterRequest, ZT_PRINTER_REQUEST_FIELDS)

PrinterRequest PrinterRequest::copyWith(std::optional<qint64> newPrinterID, std::optional<QString> newMacAddress) const {
    PrinterRequest copy = *this;
    // Since an omitted id means keep, this method cannot clear an id that is already set.
    if (newPrinterID) copy.printerID = newPrinterID;
    if (newMacAddress) copy.macAddress = *newMacAddress;
    return copy;
}

ZT_DEFINE_TO_JSON(DeletePrinterRequest, ZT_DELETE_PRINTER_REQUEST_FIELDS)

ZT_DEFINE_FROM_JSON(PrinterResponse, ZT_PRINTER_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(PrinterResponse, ZT_PRINTER_RESPONSE_FIELDS)

}  // namespace zt_core
