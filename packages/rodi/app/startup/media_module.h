#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace rodi {

class OrderAlarmPlayer;

// The online-order alarm's player and the camera scanner, which alone link
// Qt Multimedia, the audio codecs' libraries and the barcode decoder: a
// module beside the program (libzt_media_module.so, media_module_entry.cpp),
// loaded at the first alarm or camera scan rather than before the splash.
struct MediaModule {
    std::unique_ptr<OrderAlarmPlayer> (*makeAlarmPlayer)();
    QCoro::Task<std::optional<QString>> (*openCameraScanner)(QWidget* context);
};
inline constexpr const char* kMediaModuleName = "libzt_media_module.so";
inline constexpr const char* kMediaModuleSymbol = "zt_media_module";

// Points the program's alarm and camera hooks at the module beside it (or at
// `path`), loaded at their first use. Without the module file the hooks stay
// unset, as in a program built without them: the alarm is silent and the
// billing page says the camera is not available. A module there that does not
// load (logged) leaves the alarm silent and the camera not available too.
void useMediaModule(const QString& path = QString());

}  // namespace rodi
