/*
 * Reads the session singleton afresh on each call and keeps nothing of its own, so a changed
 * session shows at the next call. Without cached metadata the whole answer is none, never a
 * half-filled record. A missing user name turns into an empty string, so a caller cannot tell the
 * two apart.
 */
#include "rodi/domain/orders/session_order_source.h"

#include "zt_auth/session/session_manager.h"
#include "zt_core/models/session/session_meta.h"

namespace rodi {

std::optional<zt_core::OrderSessionMeta> SessionOrderSource::meta() const {
    const std::optional<zt_core::SessionMeta>& cached = zt_auth::SessionManager::instance().cachedMeta();
    if (!cached) return std::nullopt;
    zt_core::OrderSessionMeta meta;
    meta.chainId = cached->chain.chainId;
    meta.currencyCode = cached->chain.currencyCode;
    meta.storeId = cached->store.storeId;
    meta.storeTimezone = cached->store.timezone;
    meta.deviceId = cached->device.deviceId;
    meta.user = cached->user;
    return meta;
}

QString SessionOrderSource::userName() const {
    return zt_auth::SessionManager::instance().userName().value_or(QString());
}

QString SessionOrderSource::batchId() const { return zt_auth::SessionManager::instance().batchId(); }

QString SessionOrderSource::posDate() const { return zt_auth::SessionManager::instance().posDate(); }

}  // namespace rodi
