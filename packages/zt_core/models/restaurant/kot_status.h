#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// The status of a kitchen order ticket.
enum class KotStatus { preparing, prepared, delivered };

QString toText(KotStatus status);       // "KotStatus.prepared"
QString kotStatusKey(KotStatus status);  // the stored text: "PREPARING", "KOT_PREPARED", "KOT_DELIVERED"
QString kotStatusLabel(KotStatus status);
std::optional<KotStatus> kotStatusFromKey(const QString& key);

}  // namespace zt_core
