#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace zt_core {

// A one-time password the back office sent (for example to redeem a credit
// note). The value is never handed out, written, logged or shown: it can only
// be compared with what the customer read out, in time that does not depend
// on where the two differ, and it is wiped from memory once it has matched or
// when the holder goes. Move only, so that no stray copy outlives the check.
class OneTimePassword {
public:
    OneTimePassword() = default;
    explicit OneTimePassword(const QString& value);
    // The back office sends the code as a JSON integer.
    static OneTimePassword fromNumber(qint64 value);
    ~OneTimePassword();

    OneTimePassword(OneTimePassword&& other) noexcept;
    OneTimePassword& operator=(OneTimePassword&& other) noexcept;
    OneTimePassword(const OneTimePassword&) = delete;
    OneTimePassword& operator=(const OneTimePassword&) = delete;

    // Whether a code is held (none once it was used or cleared).
    bool isSet() const { return !value_.isEmpty(); }
    // True when `entered` equals the held code; a match uses the code up. A
    // wrong entry keeps it, so the customer can be asked again.
    bool verify(const QString& entered);
    void clear();

private:
    QByteArray value_;
};

}  // namespace zt_core
