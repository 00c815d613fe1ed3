#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QPointer>

#include "zt_core/utils/clock.h"
#include "zt_core/utils/timer.h"
#include "zt_data_source/platform/weighing_scale/usb_serial_driver.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"

namespace zt_data_source {

// An open scale as the adapter polls it: through the serial driver or
// through raw bulk transfers.
class UsbScaleConnection {
public:
    virtual ~UsbScaleConnection() = default;
    virtual QCoro::Task<QByteArray> read(int timeoutMs) = 0;
    virtual QCoro::Task<int> write(QByteArray bytes) = 0;
    virtual QCoro::Task<void> close() = 0;
    // Switched to another input endpoint.
    virtual QCoro::Task<bool> useNextInputEndpoint() { co_return false; }
};

// Opens a device without a serial driver as a bulk connection (vendor id,
// product id), or none. The default loads libusb and runs every call on the
// connection's own worker thread.
using BulkScaleOpener = std::function<QCoro::Task<std::unique_ptr<UsbScaleConnection>>(int vendorId, int productId)>;
struct LibusbApi;
BulkScaleOpener vendorBulkScaleOpener(std::function<LibusbApi()> loader = {});

// The weight requests tried in turn: ENQ CR LF, "W\r\n", "W\r", "SI\r\n",
// "S\r\n", "P\r\n".
const std::vector<QByteArray>& weightPollCommands();

// Scales attached by USB: matched to the saved scale by vendor and product
// id (decimal or hexadecimal) or address, opened through the serial driver
// at 2400 8N1 or else as a bulk device, then polled: a request, 200 ms, a
// read of up to 3 s, 500 ms. An answer is a line: one split over reads is
// read on until its CR or LF (or the saved "frameLength"), for up to a second
// from its first piece; one still incomplete then is dropped with a log line
// (and its late tail, up to its line end or for one read, skipped), never read
// as a weight. Without line end or frame length, an answer whose number has
// more after it is read once no more came. Of the lines of one
// read the newest is the weight. Three unusable answers
// in a row move to the next input endpoint, else to the next request.
class WindowsUsbScaleAdapter : public BaseScaleTransportAdapter {
public:
    struct Platform {
        std::shared_ptr<UsbSerialDriver> driver;
        BulkScaleOpener openBulk;
        std::shared_ptr<zt_core::TimerFactory> timers;
        zt_core::MillisClock clock;
        // The system's: Qt Serial Port, libusb, Qt timers and clock.
        static Platform system();
    };

    explicit WindowsUsbScaleAdapter(std::shared_ptr<ScaleEventStreams> streams = nullptr,
                                    Platform platform = Platform::system());
    ~WindowsUsbScaleAdapter() override;

    QCoro::Task<void> connect(zt_core::WeighingScale scale) override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<std::vector<zt_core::WeighingScale>> discoverScales() override;

    static bool matchesScale(const UsbDeviceInfo& device, const zt_core::WeighingScale& scale);
    static zt_core::WeighingScale toScale(const UsbDeviceInfo& device);

    int pollCommandIndex() const { return pollIndex_; }

private:
    QCoro::Task<std::unique_ptr<UsbScaleConnection>> openUsbScale(const UsbDeviceInfo& device);
    QCoro::Task<void> readLoop(std::shared_ptr<UsbScaleConnection> connection, std::shared_ptr<bool> alive);
    QCoro::Task<void> wait(int ms);
    void wakeUp();
    // One answer line: a weight is emitted and counts as usable.
    bool handleAnswer(const QByteArray& packet);
    void logRawPacket(const QByteArray& packet);

    Platform platform_;
    std::shared_ptr<UsbScaleConnection> connection_;
    bool reading_ = false;
    std::optional<QCoro::Task<void>> loop_;
    std::optional<QByteArray> lastLogged_;
    std::optional<qint64> lastLoggedAt_;
    int unusable_ = 0;
    int pollIndex_ = 0;
    // The bytes after the last line end, waiting for the rest of their line.
    QByteArray fragment_;
    // An answer was dropped as incomplete: its tail, up to its line end, is skipped.
    bool droppingTail_ = false;
    // The length of an answer of a scale that ends none with CR or LF (the
    // saved scale's metadata "frameLength"); 0: answers end with a line end.
    int frameLength_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QPointer<QObject> pendingWait_;  // a disconnect cuts the loop's wait short
};

}  // namespace zt_data_source
