#include "zt_core/models/restaurant/kot_status.h"

namespace zt_core {

QString toText(KotStatus status) {
    switch (status) {
        case KotStatus::preparing: return QStringLiteral("KotStatus.preparing");
        case KotStatus::prepared: return QStringLiteral("KotStatus.prepared");
        case KotStatus::delivered: return QStringLiteral("KotStatus.delivered");
    }
    return {};
}

QString kotStatusKey(KotStatus status) {
    switch (status) {
        case KotStatus::preparing: return QStringLiteral("PREPARING");
        case KotStatus::prepared: return QStringLiteral("KOT_PREPARED");
        case KotStatus::delivered: return QStringLiteral("KOT_DELIVERED");
    }
    return {};
}

QString kotStatusLabel(KotStatus status) {
    switch (status) {
        case KotStatus::preparing: return QStringLiteral("Preparing");
        case KotStatus::prepared: return QStringLiteral("Prepared");
        case KotStatus::delivered: return QStringLiteral("Delivered");
    }
    return {};
}

std::optional<KotStatus> kotStatusFromKey(const QString& key) {
    for (KotStatus s : {KotStatus::preparing, KotStatus::prepared, KotStatus::delivered}) {
        if (kotStatusKey(s) == key) return s;
    }
    return std::nullopt;
}

}  // namespace zt_core
