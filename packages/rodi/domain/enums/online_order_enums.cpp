/*
 * Looks both conversions up in the key tables declared with the enums, so neither spells a text
 * itself.
 */
#include "rodi/domain/enums/online_order_enums.h"

namespace rodi {

std::optional<OnlineOrderStatusKey> onlineOrderStatusKeyFromString(const QString& text) {
    return zt_core::enumFromKey<OnlineOrderStatusKey>(text.trimmed().toUpper());
}

QString statusText(OnlineOrderStatus status) {
    return zt_core::enumKey(status);
}

}  // namespace rodi
