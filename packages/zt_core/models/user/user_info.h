#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// A staff member as billing names them: the signed-in user, the billing user
// picked on the payment page, or a table's server.
struct UserInfo {
    qint64 userId = -1;
    QString userName;

    Json toJson() const;

    bool operator==(const UserInfo&) const = default;
};

}  // namespace zt_core
