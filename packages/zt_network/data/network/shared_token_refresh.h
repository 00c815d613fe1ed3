#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QtGlobal>

#include "zt_network/data/network/token_refresh_callback.h"

namespace zt_network {

// One token request for every caller that needs a new token at the same time.
// A caller that comes while a request is in flight waits for that request; a
// token obtained less than `reuseFor` ago is handed out without a request; a
// failed request (an empty text or a thrown failure) gives every waiter the
// empty text and is not remembered.
//
// Copies share one state; the callback keeps it alive.
class SharedTokenRefresh {
public:
    using Clock = std::function<qint64()>;  // milliseconds, only differences count

    explicit SharedTokenRefresh(TokenRefreshCallback request,
                                std::chrono::milliseconds reuseFor = std::chrono::seconds(12), Clock clock = {});

    QCoro::Task<QString> refresh() const;
    // Forgets the remembered token and stops handing out the request in
    // flight: the session it belonged to has ended (a sign-out, a switch of
    // app or environment). A request still running settles its own waiters
    // and is not remembered.
    void clear() const;
    // The callback form the REST clients take.
    TokenRefreshCallback callback() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace zt_network
