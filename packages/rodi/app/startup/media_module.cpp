#include "rodi/app/startup/media_module.h"

#include <QFileInfo>

#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/home/order_notification_banner.h"
#include "zt_widgets/widgets/program_module.h"

namespace rodi {

namespace {

// Loaded once, at the first alarm or scan; null where it failed (logged).
const MediaModule* loadedMediaModule() {
    static const MediaModule* module = [] {
        using Entry = const MediaModule* (*)();
        auto entry = reinterpret_cast<Entry>(zt_widgets::loadModuleSymbol(
            zt_widgets::besideProgram(kMediaModuleName), kMediaModuleSymbol, QStringLiteral("MediaModule")));
        return entry ? entry() : nullptr;
    }();
    return module;
}

QCoro::Task<std::optional<QString>> scanThroughTheModule(QWidget* context) {
    const MediaModule* module = loadedMediaModule();
    if (!module) co_return std::nullopt;
    co_return co_await module->openCameraScanner(context);
}

}  // namespace

void useMediaModule() {
    if (!QFileInfo::exists(zt_widgets::besideProgram(kMediaModuleName))) return;
    OrderNotificationBanner::alarmPlayerMaker() = []() -> std::unique_ptr<OrderAlarmPlayer> {
        const MediaModule* module = loadedMediaModule();
        return module ? module->makeAlarmPlayer() : nullptr;
    };
    cameraBarcodeScanner() = &scanThroughTheModule;
}

}  // namespace rodi
