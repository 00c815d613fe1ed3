/*
 * Reaches a USB scale through raw libusb bulk transfers, using a table of library functions that
 * the loader passed to open supplies. Opening initialises libusb, finds the device by vendor and
 * product id, and lists each bulk input endpoint with its interface as a candidate. It then claims
 * the first candidate's interface, and a caller can later step on to the next one. The serial
 * set-up is a separate call, after which reads drop two leading bytes from each packet. Problems
 * while opening are logged and give a null result, whereas later transfer failures throw. Closing
 * undoes the steps in reverse and can be repeated.
 */
#include "zt_data_source/platform/weighing_scale/vendor_bulk_usb_device.h"

#include <algorithm>
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "zt_data_source/platform/weighing_scale/scale_protocol.h"

namespace zt_data_source {
namespace {

// Both the read buffer's size and the length asked of libusb, so the two can't drift apart and let
// a transfer run past the buffer.
constexpr int kPacketSize = 64;
// Milliseconds, like the write time-out below. libusb takes 0 as no limit, so neither may become 0
// without risking a call that never returns.
constexpr unsigned kControlTimeoutMs = 1000;
constexpr unsigned kWriteTimeoutMs = 500;
constexpr uint8_t kVendorOut = 0x40;  // vendor request, host to device, device recipient

// The cast is unchecked: F has to match the library's C signature exactly, since a wrong parameter
// type would compile and only go wrong when called. A missing symbol throws here, at load time,
// instead of leaving an empty function that fails at its first use.
template <typename F>
std::function<F> bind(QLibrary& library, const char* name) {
    auto* symbol = reinterpret_cast<F*>(library.resolve(name));
    if (!symbol) throw std::runtime_error(std::string("libusb function missing: ") + name);
    return std::function<F>(symbol);
}

}  // namespace

LibusbApi LibusbApi::load() {
#ifdef Q_OS_WIN
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libusb-1.0.dll"));
    auto* library = new QLibrary(file);
#else
    // The soname alone goes to the dynamic loader's system search, which never
    // looks in the working directory.
    auto* library = new QLibrary(QStringLiteral("libusb-1.0.so.0"));
#endif
    if (!library->load()) {
        // The text has to be copied out before the library object that supplies it is deleted.
        const QString error = library->errorString();
        delete library;
        throw std::runtime_error(error.toStdString());
    }
    // The library stays loaded for the process: bound functions point into it.
    LibusbApi api;
    api.init = bind<int(libusb_context**)>(*library, "libusb_init");
    api.exit = bind<void(libusb_context*)>(*library, "libusb_exit");
    api.openDeviceWithVidPid =
        bind<libusb_device_handle*(libusb_context*, uint16_t, uint16_t)>(*library, "libusb_open_device_with_vid_pid");
    api.close = bind<void(libusb_device_handle*)>(*library, "libusb_close");
    api.getDevice = bind<libusb_device*(libusb_device_handle*)>(*library, "libusb_get_device");
    api.getConfigDescriptor =
        bind<int(libusb_device*, uint8_t, libusb_config_descriptor**)>(*library, "libusb_get_config_descriptor");
    api.freeConfigDescriptor = bind<void(libusb_config_descriptor*)>(*library, "libusb_free_config_descriptor");
    api.claimInterface = bind<int(libusb_device_handle*, int)>(*library, "libusb_claim_interface");
    api.releaseInterface = bind<int(libusb_device_handle*, int)>(*library, "libusb_release_interface");
    api.controlTransfer =
        bind<int(libusb_device_handle*, uint8_t, uint8_t, uint16_t, uint16_t, unsigned char*, uint16_t, unsigned int)>(
            *library, "libusb_control_transfer");
    api.bulkTransfer = bind<int(libusb_device_handle*, unsigned char, unsigned char*, int, int*, unsigned int)>(
        *library, "libusb_bulk_transfer");
    api.errorName = bind<const char*(int)>(*library, "libusb_error_name");
    return api;
}

std::vector<std::pair<int, int>> ftdiSetupRequests() {
    // reset, purge rx, purge tx, 3,000,000 / 1250 = 2400 baud, 8N1, no flow
    // control, DTR and RTS on, latency 16 ms
    return {{0, 0}, {0, 1}, {0, 2}, {3, 1250}, {4, 8}, {2, 0}, {1, 0x0303}, {9, 16}};
}

// Turns every standard exception, from the loader or from libusb set-up, into a log line and a
// null result. If the loader itself throws, no device exists yet, hence the null check before
// closing.
std::unique_ptr<VendorBulkUsbDevice> VendorBulkUsbDevice::open(int vendorId, int productId,
                                                               const std::function<LibusbApi()>& loader) {
    std::unique_ptr<VendorBulkUsbDevice> device;
    try {
        device.reset(new VendorBulkUsbDevice(loader()));
        if (device->openDevice(vendorId, productId)) return device;
    } catch (const std::exception& e) {
        scaleDiagnostic(QStringLiteral("USB bulk open failed: ") + QString::fromUtf8(e.what()));
    }
    if (device) device->close();
    return nullptr;
}

VendorBulkUsbDevice::~VendorBulkUsbDevice() { close(); }

// Falls back to the bare number when the table has no name function or the function gives no name,
// so error reporting works with a partly filled table.
QString VendorBulkUsbDevice::describeError(int code) const {
    const char* name = api_.errorName ? api_.errorName(code) : nullptr;
    return name ? QString::fromLatin1(name) : QString::number(code);
}

bool VendorBulkUsbDevice::openDevice(int vendorId, int productId) {
    const int initialised = api_.init(nullptr);
    if (initialised != 0) {
        scaleDiagnostic(QStringLiteral("USB bulk init failed: ") + describeError(initialised));
        return false;
    }
    // Set only after init succeeded, because close uses it to decide whether a matching exit is
    // owed.
    contextInitialised_ = true;
    handle_ = api_.openDeviceWithVidPid(nullptr, static_cast<uint16_t>(vendorId), static_cast<uint16_t>(productId));
    if (!handle_) {
        scaleDiagnostic(QStringLiteral("USB bulk open failed: unable to open VID/PID."));
        return false;
    }
    const std::vector<UsbInterfaceInfo> interfaces = readInterfaces();
    if (interfaces.empty()) {
        scaleDiagnostic(QStringLiteral("USB bulk open failed: no interfaces found."));
        return false;
    }
    scaleDiagnostic(QStringLiteral("=========== USB INTERFACES ==========="));
    for (const auto& interface : interfaces) {
        scaleDiagnostic(QStringLiteral("Interface ID=%1 Class=%2").arg(interface.number).arg(interface.interfaceClass));
        for (const auto& e : interface.endpoints) {
            scaleDiagnostic(QStringLiteral("Endpoint Type=%1 Direction=%2 MaxPacketSize=%3")
                                .arg(e.transferType)
                                .arg(e.direction)
                                .arg(e.maxPacketSize));
        }
    }
    scaleDiagnostic(QStringLiteral("======================================"));
    // Every bulk input endpoint becomes one candidate, paired with the first bulk output of the
    // same interface entry. For example, inputs 0x81 and 0x82 with output 0x02 give two
    // candidates, (129, 2) and (130, 2). Without a bulk output the candidate still counts, but
    // writing through it throws.
    for (const auto& interface : interfaces) {
        std::optional<int> output;
        for (const auto& e : interface.endpoints) {
            if (e.transferType == 2 && e.direction == 0) {
                output = e.address;
                break;
            }
        }
        for (const auto& e : interface.endpoints) {
            if (e.transferType == 2 && e.direction == 128) candidates_.push_back({interface, e.address, output});
        }
    }
    if (candidates_.empty()) {
        scaleDiagnostic(QStringLiteral("USB bulk open failed: no readable bulk endpoints found."));
        return false;
    }
    return selectEndpointCandidate(0);
}

// Reads the configuration at index 0 and copies it into plain structs. An empty list stands for
// failure as well as for no interfaces, and openDevice gives up on both.
std::vector<UsbInterfaceInfo> VendorBulkUsbDevice::readInterfaces() {
    std::vector<UsbInterfaceInfo> out;
    libusb_config_descriptor* config = nullptr;
    const int result = api_.getConfigDescriptor(api_.getDevice(handle_), 0, &config);
    if (result != 0 || !config) {
        scaleDiagnostic(QStringLiteral("USB bulk config failed: ") + describeError(result));
        return out;
    }
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface& interface = config->interface[i];
        for (int a = 0; a < interface.num_altsetting; ++a) {
            const libusb_interface_descriptor& setting = interface.altsetting[a];
            UsbInterfaceInfo info;
            info.number = setting.bInterfaceNumber;
            info.interfaceClass = setting.bInterfaceClass;
            for (int e = 0; e < setting.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
                // The top bit of the address is the direction and the low two bits of the
                // attributes are the transfer type: address 0x81 with attributes 2 is stored as
                // 129, direction 128, type 2.
                info.endpoints.push_back({endpoint.bEndpointAddress, endpoint.bEndpointAddress & 0x80,
                                          endpoint.bmAttributes & 3, endpoint.wMaxPacketSize});
            }
            // One entry per alternate setting, so the same interface number can appear more than
            // once.
            out.push_back(std::move(info));
        }
    }
    // Everything needed has been copied by value, so nothing in the result points into the
    // descriptor freed here.
    api_.freeConfigDescriptor(config);
    return out;
}

bool VendorBulkUsbDevice::selectEndpointCandidate(int index) {
    // The old interface is given up before the new claim, even when both candidates share one
    // interface, so that at most one claim is held and close has a single one to release.
    if (handle_ && claimedInterface_) api_.releaseInterface(handle_, *claimedInterface_);
    claimedInterface_.reset();
    // An index out of range throws. openDevice passes 0 only after checking that the list isn't
    // empty, and useNextInputEndpoint checks the upper bound.
    const UsbEndpointCandidate& candidate = candidates_.at(static_cast<std::size_t>(index));
    const int claimed = api_.claimInterface(handle_, candidate.interface.number);
    if (claimed != 0) {
        scaleDiagnostic(QStringLiteral("USB bulk open failed: claim interface %1: %2")
                            .arg(candidate.interface.number)
                            .arg(describeError(claimed)));
        return false;
    }
    candidateIndex_ = index;
    claimedInterface_ = candidate.interface.number;
    inputEndpoint_ = candidate.inputAddress;
    outputEndpoint_ = candidate.outputAddress;
    scaleDiagnostic(QStringLiteral("USB bulk endpoint selected: index=%1 interface=%2 class=%3 in=%4 out=%5")
                        .arg(index)
                        .arg(candidate.interface.number)
                        .arg(candidate.interface.interfaceClass)
                        .arg(candidate.inputAddress)
                        .arg(candidate.outputAddress ? QString::number(*candidate.outputAddress) : QStringLiteral("null")));
    return true;
}

// Moves forward only and doesn't wrap: with two candidates the first successful call goes from
// index 0 to 1, and the next returns false.
bool VendorBulkUsbDevice::useNextInputEndpoint() {
    if (candidates_.size() < 2 || candidateIndex_ + 1 >= static_cast<int>(candidates_.size())) return false;
    return selectEndpointCandidate(candidateIndex_ + 1);
}

void VendorBulkUsbDevice::configureFtdiSerial() {
    if (!handle_) throw std::runtime_error("USB bulk device is not open.");
    for (const auto& [request, value] : ftdiSetupRequests()) {
        const int result = api_.controlTransfer(handle_, kVendorOut, static_cast<uint8_t>(request),
                                                static_cast<uint16_t>(value), 0, nullptr, 0, kControlTimeoutMs);
        // libusb reports errors as negative numbers, and 0 is the normal result for these requests
        // without data. A failure stops the sequence with the earlier requests already sent and
        // the mode flag unchanged.
        if (result < 0) throw std::runtime_error(("controlTransfer error: " + describeError(result)).toStdString());
    }
    ftdiMode_ = true;
    scaleDiagnostic(QStringLiteral("USB FTDI-style serial configured at 2400 baud."));
}

QByteArray VendorBulkUsbDevice::readRawPacket(int timeoutMs) {
    if (!handle_ || !inputEndpoint_) throw std::runtime_error("USB bulk device is not open for reading.");
    unsigned char buffer[kPacketSize] = {};
    int transferred = 0;
    const int result = api_.bulkTransfer(handle_, static_cast<unsigned char>(*inputEndpoint_), buffer, kPacketSize,
                                         &transferred, static_cast<unsigned>(timeoutMs));
    // A time-out is a non-zero code too, so a scale that sends nothing reaches the caller as an
    // exception, not as an empty packet.
    if (result != 0) throw std::runtime_error(("bulkTransferIn error: " + describeError(result)).toStdString());
    QByteArray packet(reinterpret_cast<const char*>(buffer), std::clamp(transferred, 0, kPacketSize));
    if (!ftdiMode_) return packet;
    // Drops the two status bytes at the front of each packet: 10 bytes received give 8 of data,
    // while a packet of 2 or fewer carries no data and gives an empty array.
    return packet.size() >= 3 ? packet.mid(2) : QByteArray();
}

int VendorBulkUsbDevice::writeRawPacket(const QByteArray& bytes) {
    if (!handle_ || !outputEndpoint_) throw std::runtime_error("USB bulk device is not open for writing.");
    // libusb takes a non-const pointer even for output, so the bytes are copied into a buffer of
    // their own.
    std::vector<unsigned char> buffer(bytes.begin(), bytes.end());
    int transferred = 0;
    const int result = api_.bulkTransfer(handle_, static_cast<unsigned char>(*outputEndpoint_), buffer.data(),
                                         static_cast<int>(buffer.size()), &transferred, kWriteTimeoutMs);
    if (result != 0) throw std::runtime_error(("bulkTransferOut error: " + describeError(result)).toStdString());
    return transferred;
}

// The order matters: the interface is released while the handle is still open, and the handle is
// closed before the context ends. Each step is guarded and its state cleared, so the destructor
// can run this again after an explicit close or a failed open.
void VendorBulkUsbDevice::close() {
    if (handle_ && claimedInterface_) api_.releaseInterface(handle_, *claimedInterface_);
    if (handle_) api_.close(handle_);
    handle_ = nullptr;
    if (contextInitialised_) api_.exit(nullptr);
    contextInitialised_ = false;
    claimedInterface_.reset();
    inputEndpoint_.reset();
    outputEndpoint_.reset();
    candidateIndex_ = 0;
    // With no candidates left, useNextInputEndpoint returns false on a closed device instead of
    // trying to claim through a null handle.
    candidates_.clear();
    ftdiMode_ = false;
}

}  // namespace zt_data_source
