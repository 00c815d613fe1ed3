#pragma once

#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"

namespace zt_auth {

struct LogoutInitial {};
struct LogoutLoading {};
struct LogoutSuccess {};
struct LogoutFail {};
struct UserLogoutSuccess {};
using LogoutState = std::variant<LogoutInitial, LogoutLoading, LogoutSuccess, LogoutFail, UserLogoutSuccess>;

// The two ways of leaving: the staff logout (the merchant session, the store
// and the downloaded data stay) and the release of the device before a master
// logout wipes the terminal. Each page that offers them makes its own.
class LogoutCubit : public zt_core::Cubit<LogoutState> {
    Q_OBJECT
public:
    explicit LogoutCubit(QObject* parent = nullptr) : Cubit(LogoutInitial{}, parent) {}

    // Loading, then Success when the back office released the device, Fail
    // otherwise. Nothing local is touched: the wipe is the caller's next step.
    QCoro::Task<void> resetDevice(QString storeId, QString deviceId);
    // Signs the staff member out of the employee table, then of the session.
    // When the table could not be written (no such row, a failed write) the
    // session keeps its user, so table and session agree, and Fail tells the
    // page.
    QCoro::Task<void> userLogout(qint64 userId);
};

}  // namespace zt_auth
