/*
 * Checks the plug-in through a function table played by PlayedRunner, and its version logic and
 * codec directly. Registration fills the played messenger's handler map; call() encodes a method
 * call, runs the stored callback and returns the reply it recorded. The first test reaches the
 * plug-in through the library loaded from disk, while the others call the code directly. The
 * callback answers before it returns, so call() can look for the reply at once.
 */
#include <map>
#include <string>
#include <vector>

#include <QLibrary>

#include <gtest/gtest.h>

#include "tillprint/plugin/standard_method_codec.h"
#include "tillprint/plugin/tillprint_plugin.h"
#include "tillprint/plugin/tillprint_plugin_c_api.h"

using namespace tillprint;

namespace {

// The runner's side, as a desktop runner would give it: one registrar with
// a messenger that records the installed handlers and the replies.
struct PlayedRunner {
    struct Messenger {
        // A removed handler stays in the map as a pair of nulls, because messenger_set_callback
        // overwrites the entry and erases nothing.
        std::map<std::string, std::pair<TillprintDesktopMessageCallback, void*>> handlers;
        std::vector<std::vector<uint8_t>> replies;
        bool available = true;
    };
    // The runner's registrar: the embedding table first, then its owner.
    struct Registrar {
        TillprintDesktopPluginRegistrar base;
        PlayedRunner* owner;
    };
    TillprintDesktopEmbedderApi api{};
    Registrar registrar{};
    Messenger messenger;
    TillprintDesktopOnPluginRegistrarDestroyed onDestroyed = nullptr;

    // The handle points at base, the first member of Registrar, so it has the address of the whole
    // Registrar and can be cast back to reach owner.
    static PlayedRunner* of(TillprintDesktopPluginRegistrarRef r) { return reinterpret_cast<Registrar*>(r)->owner; }
    static Messenger* of(TillprintDesktopMessengerRef m) { return reinterpret_cast<Messenger*>(m); }

    // The registrar keeps pointers to api and to this object, so a PlayedRunner must not be copied
    // or moved. The lambdas capture nothing, as they have to convert to plain function pointers,
    // and find their state through the handle they are given.
    PlayedRunner() {
        registrar.base.api = &api;
        registrar.owner = this;
        api.registrar_get_messenger = [](TillprintDesktopPluginRegistrarRef r) {
            return reinterpret_cast<TillprintDesktopMessengerRef>(&of(r)->messenger);
        };
        api.registrar_set_destruction_handler = [](TillprintDesktopPluginRegistrarRef r,
                                                   TillprintDesktopOnPluginRegistrarDestroyed callback) {
            of(r)->onDestroyed = callback;
        };
        api.messenger_set_callback = [](TillprintDesktopMessengerRef m, const char* channel,
                                        TillprintDesktopMessageCallback callback, void* user) {
            of(m)->handlers[channel] = {callback, user};
        };
        api.messenger_send_response = [](TillprintDesktopMessengerRef m, const TillprintDesktopMessageResponseHandle*,
                                         const uint8_t* data, size_t size) {
            // A not-implemented reply arrives as a null pointer with size 0 and is recorded as an
            // empty vector, which still counts as a reply.
            of(m)->replies.emplace_back(data, data + size);
            return 1;
        };
        api.messenger_is_available = [](TillprintDesktopMessengerRef m) { return of(m)->available ? 1 : 0; };
    }
    TillprintDesktopPluginRegistrarRef handle() { return &registrar.base; }

    // One call on a channel; the reply, or none when nothing was answered.
    std::optional<std::vector<uint8_t>> call(const std::string& channel, const MethodCall& methodCall) {
        const auto it = messenger.handlers.find(channel);
        if (it == messenger.handlers.end()) return std::nullopt;
        const std::vector<uint8_t> bytes = StandardMethodCodec::encodeMethodCall(methodCall);
        // The response handle is this object's address so that it is not null; MessengerResult
        // sends nothing for a null handle. The message points into bytes, which must live until
        // the callback returns.
        TillprintDesktopMessage message{sizeof(TillprintDesktopMessage), channel.c_str(), bytes.data(), bytes.size(),
                                        reinterpret_cast<const TillprintDesktopMessageResponseHandle*>(this)};
        // The count tells no reply apart from an empty one: it grows for an empty reply and stays
        // the same for a dropped one.
        const std::size_t before = messenger.replies.size();
        it->second.first(reinterpret_cast<TillprintDesktopMessengerRef>(&messenger), &message, it->second.second);
        if (messenger.replies.size() == before) return std::nullopt;
        return messenger.replies.back();
    }
    void destroy() {
        if (onDestroyed) onDestroyed(handle());
    }
};

// No reply, a reply that is not a success envelope and a value that is not a text all give none.
std::optional<std::string> text(const std::optional<std::vector<uint8_t>>& reply) {
    if (!reply) return std::nullopt;
    const auto value = StandardMethodCodec::decodeSuccessEnvelope(*reply);
    if (!value) return std::nullopt;
    const auto* s = std::get_if<std::string>(&value->value);
    return s ? std::optional<std::string>(*s) : std::nullopt;
}

EncodableValue someArguments() {
    auto map = std::make_shared<EncodableMap>();
    map->emplace_back(EncodableValue{std::string("copies")}, EncodableValue{int32_t(2)});
    // The real makes the encoding use padding, so the round trip also covers alignment.
    map->emplace_back(EncodableValue{std::string("ratio")}, EncodableValue{1.5});
    return EncodableValue{map};
}

}  // namespace

// Loaded as the runner loads it: by file, then the one export by name.
TEST(TillprintPluginLibrary, TheRunnersRegistrationAnswersOnTheChannel) {
    QLibrary library(QStringLiteral(TILLPRINT_PLUGIN_FILE));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using Register = void (*)(TillprintDesktopPluginRegistrarRef);
    auto registerWith = reinterpret_cast<Register>(library.resolve("TillprintPluginCApiRegisterWithRegistrar"));
    ASSERT_NE(registerWith, nullptr);
    EXPECT_EQ(library.resolve("_ZN9tillprint15TillprintPlugin11liveCountEv"), nullptr) << "one export only";

    PlayedRunner runner;
    registerWith(runner.handle());
    ASSERT_EQ(runner.messenger.handlers.count("tillprint"), 1u);
    ASSERT_NE(runner.onDestroyed, nullptr);

    // Not Windows here: no version test passes.
    EXPECT_EQ(text(runner.call("tillprint", {"getPlatformVersion", {}})), std::string("Windows "));
    EXPECT_EQ(text(runner.call("tillprint", {"getPlatformVersion", someArguments()})), std::string("Windows "))
        << "arguments are ignored";
    // The near misses differ by case, by one letter more and by one letter less, and the last name
    // is empty: the method name must match exactly.
    for (const char* other : {"getplatformversion", "getPlatformVersionX", "getPlatformVersio", ""}) {
        const auto reply = runner.call("tillprint", {other, {}});
        ASSERT_TRUE(reply.has_value()) << other;
        EXPECT_TRUE(reply->empty()) << other << ": the not-implemented reply is empty";
    }
    // A reply while the engine goes away is dropped, never sent.
    runner.messenger.available = false;
    EXPECT_EQ(runner.call("tillprint", {"getPlatformVersion", {}}), std::nullopt);
    runner.destroy();
}

TEST(TillprintPlugin, TheVersionFamilyIsTheFirstTestThatPasses) {
    const struct {
        unsigned major, minor;
        const char* answer;
    } systems[] = {{10, 0, "Windows 10+"}, {11, 0, "Windows 10+"}, {6, 3, "Windows 8"}, {6, 2, "Windows 8"},
                   {6, 1, "Windows 7"},    {6, 0, "Windows "},     {5, 1, "Windows "}};
    for (const auto& system : systems) {
        std::vector<std::pair<unsigned, unsigned>> asked;
        TillprintPlugin plugin([&](unsigned major, unsigned minor) {
            asked.emplace_back(major, minor);
            // For 6.3, (10, 0) fails since 6 is below 10, and (6, 2) passes since the majors match
            // and 3 is at least 2, giving "Windows 8".
            return system.major > major || (system.major == major && system.minor >= minor);
        });
        EXPECT_EQ(plugin.platformVersion(), system.answer) << system.major << "." << system.minor;
        // 10.0 also passes the tests for 6.2 and 6.1, so asking for those first would give an
        // older name.
        EXPECT_EQ(asked.front(), std::make_pair(10u, 0u));
    }
}

TEST(TillprintPlugin, TheRegistrarsDestructionDestroysThePlugin) {
    // The count is compared with its starting value, so plug-ins already alive in the process do
    // not matter.
    const int before = TillprintPlugin::liveCount();
    PlayedRunner runner;
    TillprintPluginCApiRegisterWithRegistrar(runner.handle());
    EXPECT_EQ(TillprintPlugin::liveCount(), before + 1);
    runner.destroy();
    EXPECT_EQ(TillprintPlugin::liveCount(), before);
    EXPECT_TRUE(runner.messenger.replies.empty());
    // The messenger lives on: it holds no callback into the plug-in that went.
    ASSERT_EQ(runner.messenger.handlers.count("tillprint"), 1u);
    EXPECT_EQ(runner.messenger.handlers["tillprint"].first, nullptr);
    EXPECT_EQ(runner.messenger.handlers["tillprint"].second, nullptr);
}

TEST(StandardMethodCodec, ACallRoundTripsAndABrokenOneIsRefused) {
    const std::vector<uint8_t> bytes = StandardMethodCodec::encodeMethodCall({"getPlatformVersion", someArguments()});
    const auto call = StandardMethodCodec::decodeMethodCall(bytes.data(), bytes.size());
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->method, "getPlatformVersion");
    // The whole encoding is 56 bytes: 20 for the name, then the map. A cut at 20 leaves a full
    // name and is accepted with null arguments; the other cuts are refused, which is why both
    // outcomes pass.
    for (std::size_t cut = 0; cut + 1 < bytes.size(); ++cut) {
        const auto broken = StandardMethodCodec::decodeMethodCall(bytes.data(), cut);
        EXPECT_TRUE(!broken || broken->method == "getPlatformVersion") << cut;
    }
    const uint8_t notAText[] = {3, 1, 0, 0, 0};
    EXPECT_FALSE(StandardMethodCodec::decodeMethodCall(notAText, sizeof notAText).has_value());
}
