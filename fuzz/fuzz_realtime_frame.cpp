// A websocket frame as the realtime listener receives it: logged by name, size
// and ids, masked for the debug log, and read as an update.
#include <cstddef>
#include <cstdint>

#include <QString>

#include "zt_core/socket_engine/realtime_update_listener.h"
#include "quiet_console.h"

using namespace zt_core;

namespace {

class FrameReader : public RealtimeUpdateListener {
public:
    FrameReader() : RealtimeUpdateListener(nullptr) {}
    using RealtimeUpdateListener::mapMessage;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceDeveloperConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FrameReader reader;
    (void)reader.mapMessage(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
