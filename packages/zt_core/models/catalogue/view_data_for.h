#pragma once

#include <QString>

namespace zt_core {

// The device scope of the sales summary: this device only, or the whole store.
enum class ViewDataFor { thisDevice, allDevices };

// "ViewDataFor.thisDevice".
QString toString(ViewDataFor scope);

}  // namespace zt_core
