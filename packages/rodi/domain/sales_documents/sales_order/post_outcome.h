#pragma once

// What a failed post of a sales-order document tells about the back office,
// and the session such a post is made under.

#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_auth/session/session_manager.h"
#include "zt_core/models/session/session_meta.h"

namespace rodi {

// The code of an answer that came but could not be read (not a JSON object,
// or not the reply's shape): the back office may have acted on it.
inline constexpr int kUnreadableAnswerCode = 444;

// A failure whose answer the back office stated (its refusal, a client
// error) recorded nothing; any other (no answer, an answer that could not be
// read, a server fault) may have.
inline bool mayHaveBeenRecorded(int code) { return code < 200 || code >= 500 || code == kUnreadableAnswerCode; }

// The signed-in session's meta, read once more when missing.
inline QCoro::Task<std::optional<zt_core::SessionMeta>> signedInSessionMeta() {
    auto reading = zt_auth::SessionManager::instance().meta();
    co_return co_await std::move(reading);
}

}  // namespace rodi
