/*
 * Registers the bundled .ttf resources with Qt's font database on the first request and remembers
 * whether one of them loaded.
 */
#include "zt_core/theme/app_fonts.h"

#include <QDir>
#include <QFontDatabase>

#include "zt_logging/engine/log_engine.h"

// The resources of a static library are registered by hand, outside any namespace.
static void initZtCoreAssets() { Q_INIT_RESOURCE(zt_core_ui_assets); }

namespace zt_core {

bool AppFonts::ensureLoaded() {
    static const bool loaded = [] {
        // The resource has to be registered before the directory is listed, or the listing finds
        // no fonts.
        initZtCoreAssets();
        bool any = false;
        const QDir dir(QStringLiteral(":/packages/zt_core/assets/fonts"));
        for (const QString& name : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
            // Qt answers -1 for a font it can't load; that file is logged and skipped, and one
            // success is enough for true.
            if (QFontDatabase::addApplicationFont(dir.filePath(name)) >= 0) {
                any = true;
            } else {
                zt_logging::LogEngine::instance().warning(QStringLiteral("Font file not loaded: ") + name,
                                                          QStringLiteral("AppFonts"));
            }
        }
        return any;
    }();
    return loaded;
}

}  // namespace zt_core
