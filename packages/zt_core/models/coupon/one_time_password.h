#pragma once

#include <array>
#include <cstddef>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A one-time password the back office sent for the cashier to check against
// what the customer reads out. It is never shown, logged or written: it has no
// text form, cannot be copied, is compared in constant time and wipes itself
// on a match, on clear() and when it goes.
class OneTimePassword {
public:
    // Misses allowed before the password is used up, so a code of a few digits
    // cannot be found by trying them all.
    static constexpr int kMaxTries = 5;

    OneTimePassword() = default;
    // The decimal digits of a number; a negative number (the readers' "none")
    // gives an empty holder.
    static OneTimePassword fromNumber(qint64 value);

    OneTimePassword(const OneTimePassword&) = delete;
    OneTimePassword& operator=(const OneTimePassword&) = delete;
    OneTimePassword(OneTimePassword&& other) noexcept;
    OneTimePassword& operator=(OneTimePassword&& other) noexcept;
    ~OneTimePassword();

    bool isPresent() const { return length_ > 0; }

    // Whether `entered` (surrounding blanks ignored) is the password, compared
    // as a number: the code travels as a JSON integer, so the "04821" on the
    // customer's phone arrives as 4821 and its leading zeros must not count.
    // The time taken does not depend on where the texts differ. A match uses
    // the password up; a miss keeps it for another try, up to kMaxTries.
    bool verify(const QString& entered);

    void clear();

    // What screens and logs may show in its place.
    static QString masked() { return QStringLiteral("***"); }

private:
    // Room for every digit of a 64-bit number.
    static constexpr std::size_t kCapacity = 20;
    std::array<char, kCapacity> digits_{};
    std::size_t length_ = 0;
    int missesLeft_ = kMaxTries;
};

}  // namespace zt_core
