#include "rodi/app/ui/common/rodi_assets.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initRodiAssets() { Q_INIT_RESOURCE(rodi_assets); }

namespace rodi {

void ensureRodiAssets() {
    static const bool once = [] {
        initRodiAssets();
        return true;
    }();
    (void)once;
}

}  // namespace rodi
