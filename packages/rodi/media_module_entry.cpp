// The entry of the media module (libzt_media_module.so): the alarm's player
// and the camera scanner, which the program finds through media_module.h.
#include "rodi/media_alarm_player.h"
#include "rodi/app/startup/media_module.h"
#include "zt_widgets/scanner/barcode_scanner_page.h"

extern "C" Q_DECL_EXPORT const rodi::MediaModule* zt_media_module() {
    static const rodi::MediaModule module{&rodi::makeMediaAlarmPlayer, &zt_widgets::BarcodeScannerPage::openDialog};
    return &module;
}
