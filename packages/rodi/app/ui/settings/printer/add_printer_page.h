#pragma once

#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "tillprint/transport/zt_printer.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/models/peripherals/printer_device.h"
#include "zt_core/models/peripherals/printer_requests.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zt_widgets {
class DropDown;
}

namespace rodi {

class AddUpdatePrinterCubit;
class DeviceLoaderCubit;
class GetPrinterConfigurationCubit;

// Adds a printer or edits one: name, model, connection type and the device
// found by discovery (or, for a network printer, typed as an IP), paper
// size, printer type and the kitchen routing rule. "Test Print" sends one
// line to the chosen device; "Save Printer" sends the printer to the back
// office and stores it locally only once the back office accepted it, then
// closes with true. Enter saves, Escape closes; neither Escape, the back
// arrow nor a tap beside the sheet closes it while a save runs. A local write
// that failed after the back office took the change is offered again as
// "Retry", which repeats only the local write.
class AddPrinterPage : public QWidget {
    Q_OBJECT
public:
    // Opens the page (a side sheet on wider windows) for the printer, or for
    // a new one; true once a save finished both steps.
    static QCoro::Task<QVariant> navigate(QWidget* context, std::optional<zt_core::PrinterData> printer);
    // The page with its own change, device and configuration holders.
    static AddPrinterPage* create(std::optional<zt_core::PrinterData> printer);

    // What discovery and test prints run over: the system's printers,
    // Bluetooth and network unless set (tests give fakes and a loopback
    // address source).
    static void setDevicePlatform(tillprint::PrinterPlatform platform);
    static tillprint::PrinterPlatform devicePlatform();

    AddUpdatePrinterCubit& addUpdatePrinterCubit() const { return *changes_; }
    DeviceLoaderCubit& deviceLoaderCubit() const { return *devices_; }
    GetPrinterConfigurationCubit& configurationCubit() const { return *configurations_; }
    const std::optional<zt_core::PrinterDevice>& selectedDevice() const { return device_; }
    bool isManualIp() const { return manualIp_; }

    // A connection button's tap: that type, no device, discovery for it.
    void selectConnectionType(const QString& type);
    // "Add Printer" of the IP box.
    void addPrinterByIp();
    void testPrint();
    void save();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AddPrinterPage(std::optional<zt_core::PrinterData> printer);
    void build();
    void open();
    void startDiscovery(const QString& type);
    void onDevices();
    void onChange();
    QCoro::Task<void> saveNow();
    void drawConnections();
    void drawDevices();
    void drawPaperAndType();
    void drawConfiguration();
    void drawBottomBar();
    // Locks the sheet, its back arrow and its Escape while a save runs.
    void lockWhileSaving();
    bool isSaving() const;
    QString connectionType() const;

    std::optional<zt_core::PrinterData> printer_;
    AddUpdatePrinterCubit* changes_ = nullptr;
    DeviceLoaderCubit* devices_ = nullptr;
    GetPrinterConfigurationCubit* configurations_ = nullptr;
    zt_core::SingleSelectionCubit<QString>* model_ = nullptr;
    zt_core::SingleSelectionCubit<QString>* connection_ = nullptr;
    zt_core::SingleSelectionCubit<QString>* paperSize_ = nullptr;
    zt_core::SingleSelectionCubit<QString>* printerType_ = nullptr;
    zt_core::SingleSelectionCubit<zt_core::PrinterConfigurationData>* configuration_ = nullptr;

    std::optional<zt_core::PrinterDevice> device_;
    std::vector<zt_core::PrinterDevice> listed_;
    bool manualIp_ = false;
    QString ipText_;
    QString ipError_;
    QString qzAddress_;
    bool saving_ = false;
    // A save whose back-office step ended and whose local step did not.
    bool changing_ = false;
    // The local write that failed after the back office took the change.
    std::optional<zt_core::PrinterData> retryInsert_;
    std::optional<zt_core::PrinterRequest> retryUpdate_;
    bool configurationMatched_ = false;

    QLineEdit* name_ = nullptr;
    QLabel* nameError_ = nullptr;
    zt_widgets::DropDown* modelBox_ = nullptr;
    QWidget* connectionsSlot_ = nullptr;
    QWidget* devicesSlot_ = nullptr;
    QWidget* paperSlot_ = nullptr;
    QWidget* configurationSlot_ = nullptr;
    QWidget* bottomSlot_ = nullptr;
};

}  // namespace rodi
