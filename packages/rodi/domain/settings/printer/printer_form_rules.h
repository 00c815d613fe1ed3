#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "tillprint/transport/zt_printer.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/models/peripherals/printer_device.h"
#include "zt_core/models/peripherals/printer_requests.h"

namespace rodi {

// The rules of the printer form, apart from its widgets.

// The found devices without repeats, the first kept: two devices with
// non-blank addresses repeat when the addresses are equal, others when
// their names are.
std::vector<zt_core::PrinterDevice> distinctPrinterDevices(const std::vector<zt_core::PrinterDevice>& found);

// The chosen device against a fresh list: the first listed with the same
// trimmed address, else with the same name (blank values and the text "null"
// never match); none when nothing matches. An empty list, a device typed by
// IP or no chosen device keeps the choice as it is.
std::optional<zt_core::PrinterDevice> rematchPrinterDevice(const std::optional<zt_core::PrinterDevice>& chosen,
                                                           bool typedByIp,
                                                           const std::vector<zt_core::PrinterDevice>& listed);

// What the discovery of a connection type scans with: paper "80" is 80 mm,
// anything else 58; "USB", "Bluetooth" and "Wifi" name the device kinds, none
// for any other type.
std::optional<tillprint::PrintSetting> printSettingFor(const QString& connectionType, const QString& paperSize);

// The devices of that connection type present now; throws for a type that
// has no device kind.
QCoro::Task<std::vector<zt_core::PrinterDevice>> discoverPrinterDevices(QString connectionType, QString paperSize,
                                                                        tillprint::PrinterPlatform platform);

// The form as the page holds it when "Save Printer" is pressed.
struct PrinterFormValues {
    QString name;
    QString model;
    QString connectionType;
    QString paperSize;
    QString printerType;
    std::optional<qint64> configurationId;
    zt_core::PrinterDevice device;
};

// The signed-in terminal the request is made for.
struct PrinterRequestSession {
    QString userId;
    QString deviceId;
    std::optional<qint64> storeId;
    std::optional<QString> timezone;  // none without the session meta
    QDateTime now;
};

// The create (no id) or update body: the trimmed name, the selections, the
// device with the printer type as its "printType" as printerDeviceMeta, no
// IP address (a network printer's address travels only in the device), and
// the device's address as MAC address for Bluetooth and USB only.
zt_core::PrinterRequest printerRequestOf(const PrinterFormValues& form, const PrinterRequestSession& session,
                                         std::optional<qint64> editedPrinterId = std::nullopt);

// The search of the printer list: the trimmed text, ignoring case, in the
// name, the connection type or the printer type; a blank text takes all.
bool printerMatchesSearch(const zt_core::PrinterData& printer, const QString& text);

// A stored device description read back, a dotted IPv4 address normalised
// (zt_core::withNormalizedIpv4Address); none when it is empty or not a
// device object.
std::optional<zt_core::PrinterDevice> storedPrinterDevice(const QString& printerDeviceMeta);

}  // namespace rodi
