/*
 * Connects the plug-in to the host through its function table and answers the version query on the
 * channel. Registration finds or makes the registrar object for a handle, installs a
 * ChannelBinding on the messenger and hands the plug-in to the registrar. A message then goes
 * through onChannelMessage, the decoder and the bound handler to a MessengerResult, which sends
 * the reply. Two static maps hold registrars and bindings until the destruction callback removes
 * them; they take no lock, so these calls must not run at the same time.
 */
#include "tillprint/plugin/tillprint_plugin.h"

#include <atomic>
#include <map>

#include <QtCore/qsystemdetection.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "tillprint/plugin/tillprint_plugin_c_api.h"

namespace tillprint {
namespace {

std::atomic<int> g_livePlugins{0};

std::map<TillprintDesktopPluginRegistrarRef, std::unique_ptr<PluginRegistrarWindows>>& registrars() {
    static std::map<TillprintDesktopPluginRegistrarRef, std::unique_ptr<PluginRegistrarWindows>> byHandle;
    return byHandle;
}

// A reply that answers through the messenger while it is available.
class MessengerResult : public MethodResult {
public:
    // Keeps a reference to the function table, so the table must outlive a result that a handler
    // holds on to.
    MessengerResult(const TillprintDesktopEmbedderApi& api, TillprintDesktopMessengerRef messenger,
                    const TillprintDesktopMessageResponseHandle* handle)
        : api_(api), messenger_(messenger), handle_(handle) {}
    void success(const EncodableValue& value) override {
        send(StandardMethodCodec::encodeSuccessEnvelope(value));
    }
    void notImplemented() override { send({}); }

private:
    void send(const std::vector<uint8_t>& reply) {
        if (!handle_) return;
        const auto* handle = handle_;
        handle_ = nullptr;  // one answer per call
        // The handle is already given up here, so an answer dropped for an unavailable messenger
        // cannot be retried. A table without this entry counts as available.
        if (api_.messenger_is_available && !api_.messenger_is_available(messenger_)) return;
        api_.messenger_send_response(messenger_, handle, reply.empty() ? nullptr : reply.data(), reply.size());
    }

    const TillprintDesktopEmbedderApi& api_;
    TillprintDesktopMessengerRef messenger_;
    const TillprintDesktopMessageResponseHandle* handle_;
};

struct ChannelBinding {
    const TillprintDesktopEmbedderApi* api;
    MethodChannel::Handler handler;
};

void onChannelMessage(TillprintDesktopMessengerRef messenger, const TillprintDesktopMessage* message, void* userData) {
    // userData is the pointer setMethodCallHandler passed along; the entry in bindings() keeps it
    // alive.
    auto* binding = static_cast<ChannelBinding*>(userData);
    auto result = std::make_unique<MessengerResult>(*binding->api, messenger, message->response_handle);
    const std::optional<MethodCall> call = StandardMethodCodec::decodeMethodCall(message->message, message->message_size);
    // A message that does not decode gets the same empty reply as an unknown method.
    if (!call) {
        result->notImplemented();
        return;
    }
    binding->handler(*call, std::move(result));
}

// The handlers installed on each messenger, kept for the registrar's life.
std::map<std::pair<TillprintDesktopMessengerRef, std::string>, std::unique_ptr<ChannelBinding>>& bindings() {
    static std::map<std::pair<TillprintDesktopMessengerRef, std::string>, std::unique_ptr<ChannelBinding>> all;
    return all;
}

}  // namespace

VersionProbe systemVersionProbe() {
#ifdef Q_OS_WIN
    return [](unsigned major, unsigned minor) {
        OSVERSIONINFOEXW info = {};
        info.dwOSVersionInfoSize = sizeof(info);
        info.dwMajorVersion = major;
        info.dwMinorVersion = minor;
        info.wServicePackMajor = 0;
        DWORDLONG mask = 0;
        // Windows compares the major first and looks at the minor only when the majors are equal,
        // so 10.0 passes a test for 6.2.
        mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
        mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
        mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
        return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
    };
#else
    return [](unsigned, unsigned) { return false; };
#endif
}

TillprintPlugin::TillprintPlugin(VersionProbe probe) : probe_(std::move(probe)) { ++g_livePlugins; }

TillprintPlugin::~TillprintPlugin() { --g_livePlugins; }

int TillprintPlugin::liveCount() { return g_livePlugins.load(); }

std::string TillprintPlugin::platformVersion() const {
    std::string version = "Windows ";
    // These are "at least" tests, so they must run from newest to oldest: 10.0 passes all three
    // and 6.3 the last two. The probe must hold a function, as calling an empty std::function
    // throws.
    if (probe_(10, 0)) {
        version += "10+";
    } else if (probe_(6, 2)) {
        version += "8";
    } else if (probe_(6, 1)) {
        version += "7";
    }
    return version;
}

void TillprintPlugin::handleMethodCall(const MethodCall& call, std::unique_ptr<MethodResult> result) {
    if (call.method != "getPlatformVersion") {
        result->notImplemented();
        return;
    }
    result->success(EncodableValue{platformVersion()});
}

PluginRegistrarWindows::PluginRegistrarWindows(TillprintDesktopPluginRegistrarRef handle)
    : handle_(handle), messenger_(handle->api->registrar_get_messenger(handle)) {}

PluginRegistrarWindows* PluginRegistrarWindows::forHandle(TillprintDesktopPluginRegistrarRef handle) {
    auto& all = registrars();
    auto it = all.find(handle);
    if (it != all.end()) return it->second.get();
    // The constructor is private, so std::make_unique could not call it.
    auto* made = new PluginRegistrarWindows(handle);
    all.emplace(handle, std::unique_ptr<PluginRegistrarWindows>(made));
    handle->api->registrar_set_destruction_handler(handle, &PluginRegistrarWindows::onDestroyed);
    return made;
}

void PluginRegistrarWindows::onDestroyed(TillprintDesktopPluginRegistrarRef handle) {
    auto& all = registrars();
    auto it = all.find(handle);
    if (it == all.end()) return;
    // Copied out first, because the erase below destroys the registrar object that holds it.
    const TillprintDesktopMessengerRef messenger = it->second->messenger_;
    all.erase(it);  // the plug-ins go with their registrar
    auto& installed = bindings();
    for (auto b = installed.begin(); b != installed.end();) {
        if (b->first.first != messenger) {
            ++b;
            continue;
        }
        // The messenger may outlive the registrar: it must not call into a
        // binding that is gone.
        b->second->api->messenger_set_callback(messenger, b->first.second.c_str(), nullptr, nullptr);
        // Erased after the callback is removed, since that call still reads the name and table
        // from this entry; erase returns the next valid iterator.
        b = installed.erase(b);
    }
}

MethodChannel::MethodChannel(const PluginRegistrarWindows& registrar, std::string name)
    : registrar_(registrar), name_(std::move(name)) {}

void MethodChannel::setMethodCallHandler(Handler handler) {
    auto binding = std::make_unique<ChannelBinding>(ChannelBinding{&registrar_.api(), std::move(handler)});
    // Taken before the move empties binding. The object stays at the same heap address inside the
    // map, so the messenger can keep raw as its user data.
    ChannelBinding* raw = binding.get();
    bindings()[{registrar_.messenger(), name_}] = std::move(binding);
    registrar_.api().messenger_set_callback(registrar_.messenger(), name_.c_str(), &onChannelMessage, raw);
}

}  // namespace tillprint

void TillprintPluginCApiRegisterWithRegistrar(TillprintDesktopPluginRegistrarRef registrar) {
    using namespace tillprint;
    PluginRegistrarWindows* windows = PluginRegistrarWindows::forHandle(registrar);
    auto channel = std::make_unique<MethodChannel>(*windows, "tillprint");
    auto plugin = std::make_unique<TillprintPlugin>();
    // Moving the unique_ptr does not move the plug-in, so raw stays valid until the registrar
    // destroys it. The channel object ends with this function; the binding it installed does not.
    TillprintPlugin* raw = plugin.get();
    channel->setMethodCallHandler(
        [raw](const MethodCall& call, std::unique_ptr<MethodResult> result) { raw->handleMethodCall(call, std::move(result)); });
    windows->addPlugin(std::move(plugin));
}
