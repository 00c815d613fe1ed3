#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tillprint/plugin/standard_method_codec.h"
#include "tillprint/plugin/plugin_registrar_api.h"

namespace tillprint {

// The reply to one method call, answered once.
class MethodResult {
public:
    virtual ~MethodResult() = default;
    virtual void success(const EncodableValue& value) = 0;
    virtual void notImplemented() = 0;
};

// Whether the running system is at least major.minor (service pack 0).
using VersionProbe = std::function<bool(unsigned major, unsigned minor)>;
// The operating system's own version check; none passes off Windows.
VersionProbe systemVersionProbe();

// The toolkit's plug-in base: the registrar owns its plug-ins.
class Plugin {
public:
    virtual ~Plugin() = default;
};

// The native half of the printing plug-in: it keeps no state and answers
// "getPlatformVersion" with the Windows version family.
class TillprintPlugin : public Plugin {
public:
    explicit TillprintPlugin(VersionProbe probe = systemVersionProbe());
    ~TillprintPlugin() override;

    void handleMethodCall(const MethodCall& call, std::unique_ptr<MethodResult> result);
    // "Windows " then "10+", "8", "7" or nothing, the first version test that passes.
    std::string platformVersion() const;

    // Counts the plug-ins alive, for the runner's tests of the registrar's ownership.
    static int liveCount();

private:
    VersionProbe probe_;
};

// The registrar object of one registrar handle: made on first use, it owns
// the plug-ins and is destroyed (with them) when the runner destroys the handle.
class PluginRegistrarWindows {
public:
    static PluginRegistrarWindows* forHandle(TillprintDesktopPluginRegistrarRef handle);

    TillprintDesktopMessengerRef messenger() const { return messenger_; }
    const TillprintDesktopEmbedderApi& api() const { return *handle_->api; }
    void addPlugin(std::unique_ptr<Plugin> plugin) { plugins_.push_back(std::move(plugin)); }

private:
    explicit PluginRegistrarWindows(TillprintDesktopPluginRegistrarRef handle);
    static void onDestroyed(TillprintDesktopPluginRegistrarRef handle);

    TillprintDesktopPluginRegistrarRef handle_;
    TillprintDesktopMessengerRef messenger_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
};

// A method channel with the standard codec on a registrar's messenger; the
// handler it installs stays after the channel object goes.
class MethodChannel {
public:
    using Handler = std::function<void(const MethodCall&, std::unique_ptr<MethodResult>)>;
    MethodChannel(const PluginRegistrarWindows& registrar, std::string name);
    void setMethodCallHandler(Handler handler);

private:
    const PluginRegistrarWindows& registrar_;
    std::string name_;
};

}  // namespace tillprint
