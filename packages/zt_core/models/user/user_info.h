#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A staff member as billing names them: the signed-in user, or the billing
// user picked on the payment page.
struct UserInfo {
    qint64 userId = -1;
    QString userName;

    bool operator==(const UserInfo&) const = default;
};

}  // namespace zt_core
