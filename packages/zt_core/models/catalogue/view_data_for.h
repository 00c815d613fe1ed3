#pragma once

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The device scope of the sales summary: this device only, or the whole store.
enum class ViewDataFor { thisDevice, allDevices };
ZT_ENUM_NAMES(ViewDataFor, "thisDevice", "allDevices")

// "ViewDataFor.thisDevice".
inline QString toString(ViewDataFor scope) {
    return enumText(scope);
}

}  // namespace zt_core
