#include "zt_core/models/restaurant/kot_status.h"

namespace zt_core {

QString kotStatusLabel(KotStatus status) {
    switch (status) {
        case KotStatus::preparing: return QStringLiteral("Preparing");
        case KotStatus::prepared: return QStringLiteral("Prepared");
        case KotStatus::delivered: return QStringLiteral("Delivered");
    }
    return {};
}

}  // namespace zt_core
