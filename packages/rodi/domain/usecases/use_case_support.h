#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_auth/session/session_manager.h"
#include "zt_core/network/resource.h"

namespace rodi {

// The session's ids as the back-office use cases address their calls. Read
// inside the call, so a missing id becomes the call's Error, never a throw
// at the caller.
inline qint64 sessionChainId() {
    const std::optional<qint64> id = zt_auth::SessionManager::instance().chainID();
    if (!id) throw std::runtime_error("No chain id in the session");
    return *id;
}
inline qint64 sessionStoreId() {
    const std::optional<qint64> id = zt_auth::SessionManager::instance().storeID();
    if (!id) throw std::runtime_error("No store id in the session");
    return *id;
}

// The signed-in staff member's id as a number; none when nobody is signed in
// or the stored text is not a number.
inline std::optional<qint64> sessionUserIdNumber() {
    const std::optional<QString>& text = zt_auth::SessionManager::instance().userId();
    if (!text) return std::nullopt;
    bool ok = false;
    const qint64 id = text->trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

// One repository call that keeps its repository alive until it is done: a
// caller may drop the use case as soon as it has the pending call.
template <typename Repository, typename Call>
auto heldCall(std::shared_ptr<Repository> repository, Call call) -> decltype(call(*repository)) {
    co_return co_await call(*repository);
}

// The call wrapped into a Resource (blockResource), the repository held.
template <typename T, typename Repository, typename Call>
QCoro::Task<zt_core::Resource<T>> resourceOf(std::shared_ptr<Repository> repository, Call call) {
    return zt_core::blockResource<T>(heldCall(std::move(repository), std::move(call)));
}

}  // namespace rodi
