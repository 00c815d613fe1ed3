#pragma once

#include <optional>

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The status of a kitchen order ticket.
enum class KotStatus { preparing, prepared, delivered };
ZT_ENUM_NAMES_AND_KEYS(KotStatus, ("preparing", "prepared", "delivered"),
                       ("PREPARING", "KOT_PREPARED", "KOT_DELIVERED"))

inline QString toText(KotStatus status) {
    return enumText(status);
}  // "KotStatus.prepared"
inline QString kotStatusKey(KotStatus status) {
    return enumKey(status);
}  // the stored text: "KOT_PREPARED"
QString kotStatusLabel(KotStatus status);
inline std::optional<KotStatus> kotStatusFromKey(const QString& key) {
    return enumFromKey<KotStatus>(key);
}

}  // namespace zt_core
