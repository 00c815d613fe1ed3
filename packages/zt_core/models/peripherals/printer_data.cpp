/*
 * Builds the local printer record from a create request and its answer, and generates the JSON
 * writer of the receipt layout.
 */
#include "zt_core/models/peripherals/printer_data.h"

#include "zt_core/models/peripherals/printer_requests.h"

namespace zt_core {

PrinterData PrinterData::afterCreate(const PrinterRequest& request, const PrinterResponse& response) {
    PrinterData data;
    // Only the id comes from the answer, and its status is not checked here, so call this after a
    // success only.
    data.printerID = response.printerID;
    data.printerName = request.printerName;
    data.printerModel = request.printerModel.value_or(QString());
    data.printerType = request.printerType.value_or(QString());
    data.printSize = request.printSize.value_or(QString());
    data.connectionType = request.connectionType.value_or(QString());
    data.macAddress = request.macAddress;
    data.printerConfigID = request.printerConfigID.value_or(-1);
    data.printerDeviceMeta = request.printerDeviceMeta;
    data.isActive = true;
    return data;
}

ZT_DEFINE_TO_JSON(ReceiptSettingData, ZT_RECEIPT_SETTING_DATA_FIELDS)

}  // namespace zt_core
