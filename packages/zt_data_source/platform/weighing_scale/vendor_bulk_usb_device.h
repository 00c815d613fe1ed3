#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include <libusb-1.0/libusb.h>

namespace zt_data_source {

// The libusb calls the bulk device makes, bound by name at run time (the
// library is not linked, so a till without it still starts). Tests fill
// the table with a played device.
struct LibusbApi {
    std::function<int(libusb_context**)> init;
    std::function<void(libusb_context*)> exit;
    std::function<libusb_device_handle*(libusb_context*, uint16_t, uint16_t)> openDeviceWithVidPid;
    std::function<void(libusb_device_handle*)> close;
    std::function<libusb_device*(libusb_device_handle*)> getDevice;
    std::function<int(libusb_device*, uint8_t, libusb_config_descriptor**)> getConfigDescriptor;
    std::function<void(libusb_config_descriptor*)> freeConfigDescriptor;
    std::function<int(libusb_device_handle*, int)> claimInterface;
    std::function<int(libusb_device_handle*, int)> releaseInterface;
    std::function<int(libusb_device_handle*, uint8_t, uint8_t, uint16_t, uint16_t, unsigned char*, uint16_t,
                      unsigned int)>
        controlTransfer;
    std::function<int(libusb_device_handle*, unsigned char, unsigned char*, int, int*, unsigned int)> bulkTransfer;
    std::function<const char*(int)> errorName;

    // The system's libusb: "libusb-1.0.dll" from the program's own folder on
    // Windows, the system "libusb-1.0.so.0" elsewhere; never a bare name
    // looked up in the working directory or PATH. Throws when it is missing.
    static LibusbApi load();
};

struct UsbEndpointInfo {
    int address = 0;
    int direction = 0;     // 0 out, 128 in
    int transferType = 0;  // 0 control, 1 isochronous, 2 bulk, 3 interrupt
    int maxPacketSize = 0;
};

struct UsbInterfaceInfo {
    int number = 0;
    int interfaceClass = 0;
    std::vector<UsbEndpointInfo> endpoints;
};

struct UsbEndpointCandidate {
    UsbInterfaceInfo interface;
    int inputAddress = 0;
    std::optional<int> outputAddress;
};

// A USB scale without a serial driver, through raw bulk transfers with an
// FTDI-style serial set-up. Every call blocks (a read up to its time-out):
// callers run it off the UI thread.
class VendorBulkUsbDevice {
public:
    // An open device with a claimed interface and chosen endpoints, or none
    // (every problem printed).
    static std::unique_ptr<VendorBulkUsbDevice> open(int vendorId, int productId,
                                                     const std::function<LibusbApi()>& loader = &LibusbApi::load);
    ~VendorBulkUsbDevice();

    // FTDI mode goes on only once every request succeeded: a chip that
    // refuses them sends no status bytes, and stripping two would cut data.
    void configureFtdiSerial();
    QByteArray readRawPacket(int timeoutMs);
    int writeRawPacket(const QByteArray& bytes);
    bool useNextInputEndpoint();
    void close();

    bool isFtdiMode() const { return ftdiMode_; }
    const std::vector<UsbEndpointCandidate>& candidates() const { return candidates_; }
    int candidateIndex() const { return candidateIndex_; }

private:
    explicit VendorBulkUsbDevice(LibusbApi api) : api_(std::move(api)) {}
    bool openDevice(int vendorId, int productId);
    std::vector<UsbInterfaceInfo> readInterfaces();
    bool selectEndpointCandidate(int index);
    QString describeError(int code) const;

    LibusbApi api_;
    libusb_device_handle* handle_ = nullptr;
    bool contextInitialised_ = false;
    std::optional<int> claimedInterface_;
    std::optional<int> inputEndpoint_;
    std::optional<int> outputEndpoint_;
    int candidateIndex_ = 0;
    std::vector<UsbEndpointCandidate> candidates_;
    bool ftdiMode_ = false;
};

// The FTDI requests of the set-up, in order: {request, value}.
std::vector<std::pair<int, int>> ftdiSetupRequests();

}  // namespace zt_data_source
