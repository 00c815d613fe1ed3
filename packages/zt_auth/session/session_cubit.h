#pragma once

#include <functional>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"

namespace zt_auth {

// Where the start-up sends the user, and the one failure that ends a running
// session (an access token that cannot be renewed).
struct SessionInitial {};
struct SessionNavigateLogin {};
struct SessionNavigateSync {};
struct SessionNavigateEmployeeLogin {};
struct SessionNavigateDashboard {};
struct SessionTokenGenerationError {
    QString message;
};
using SessionState = std::variant<SessionInitial, SessionNavigateLogin, SessionNavigateSync,
                                  SessionNavigateEmployeeLogin, SessionNavigateDashboard, SessionTokenGenerationError>;

// The app-wide start-up decision; the module runner provides one above every
// page. Every failure of a check becomes a route, never an error state.
class SessionCubit : public zt_core::Cubit<SessionState> {
    Q_OBJECT
public:
    // What the splash waits before deciding (1 s; tests pass none).
    using Wait = std::function<QCoro::Task<void>()>;

    explicit SessionCubit(Wait wait = {}, QObject* parent = nullptr);

    // Emits exactly one navigation state.
    QCoro::Task<void> validateSession();
    void setTokenError(const QString& message);

private:
    QCoro::Task<SessionState> decide();
    QCoro::Task<bool> isEmployeeLoggedIn();
    QCoro::Task<bool> mayOpenTheDashboard();

    Wait wait_;
};

}  // namespace zt_auth
