#include "rodi/app/startup/media_module.h"

#include <map>

#include <QFileInfo>

#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/home/order_notification_banner.h"
#include "zt_widgets/widgets/program_module.h"

namespace rodi {

namespace {

// Loaded once a path, at the first alarm or scan; null where it failed (logged once).
const MediaModule* loadedMediaModule(const QString& path) {
    static std::map<QString, const MediaModule*> loaded;
    const auto found = loaded.find(path);
    if (found != loaded.end()) return found->second;
    using Entry = const MediaModule* (*)();
    auto entry = reinterpret_cast<Entry>(zt_widgets::loadModuleSymbol(path, kMediaModuleSymbol, QStringLiteral("MediaModule")));
    const MediaModule* module = entry ? entry() : nullptr;
    loaded.emplace(path, module);
    return module;
}

// The path by value: the coroutine outlives the hook's call.
QCoro::Task<std::optional<QString>> scanThroughTheModule(QString path, QWidget* context) {
    if (const MediaModule* module = loadedMediaModule(path)) co_return co_await module->openCameraScanner(context);
    // The module is there but did not load: the cashier is told, as where
    // there is no camera scanner at all, rather than the tap doing nothing.
    sayCameraScannerUnavailable(context);
    co_return std::nullopt;
}

}  // namespace

void useMediaModule(const QString& path) {
    const QString file = path.isEmpty() ? zt_widgets::besideProgram(kMediaModuleName) : path;
    if (!QFileInfo::exists(file)) return;
    OrderNotificationBanner::alarmPlayerMaker() = [file]() -> std::unique_ptr<OrderAlarmPlayer> {
        const MediaModule* module = loadedMediaModule(file);
        return module ? module->makeAlarmPlayer() : nullptr;
    };
    cameraBarcodeScanner() = [file](QWidget* context) { return scanThroughTheModule(file, context); };
}

}  // namespace rodi
