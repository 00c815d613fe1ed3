#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A staff user as the screens show it, made from the employee row.
struct UserDetail {
    qint64 id = 0;
    QString userName;
    QString firstName;
    QString lastName;
    QString dob;
    QString email;
    QString phone;
    QString gender;

    bool operator==(const UserDetail&) const = default;
};

}  // namespace zt_core
