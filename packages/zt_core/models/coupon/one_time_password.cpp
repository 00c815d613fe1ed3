#include "zt_core/models/coupon/one_time_password.h"

#include <utility>

namespace zt_core {

namespace {

// Writes through a volatile pointer so the compiler cannot drop the wipe of
// memory that is about to die.
void wipe(char* data, std::size_t size) {
    volatile char* p = data;
    for (std::size_t i = 0; i < size; ++i) p[i] = 0;
}

}  // namespace

OneTimePassword OneTimePassword::fromNumber(qint64 value) {
    OneTimePassword otp;
    if (value < 0) return otp;
    std::array<char, kCapacity> reversed{};
    std::size_t n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < kCapacity);
    for (std::size_t i = 0; i < n; ++i) otp.digits_[i] = reversed[n - 1 - i];
    otp.length_ = n;
    wipe(reversed.data(), reversed.size());
    return otp;
}

OneTimePassword::OneTimePassword(OneTimePassword&& other) noexcept
    : digits_(other.digits_), length_(other.length_), missesLeft_(other.missesLeft_) {
    other.clear();
}

OneTimePassword& OneTimePassword::operator=(OneTimePassword&& other) noexcept {
    if (this != &other) {
        clear();
        digits_ = other.digits_;
        length_ = other.length_;
        missesLeft_ = other.missesLeft_;
        other.clear();
    }
    return *this;
}

OneTimePassword::~OneTimePassword() { clear(); }

void OneTimePassword::clear() {
    wipe(digits_.data(), digits_.size());
    length_ = 0;
}

bool OneTimePassword::verify(const QString& entered) {
    if (!isPresent()) return false;
    const QString text = entered.trimmed();
    // Only digits can be the code; the leading zeros of the entered text are
    // skipped (one digit always stays), which makes the comparison a numeric one
    // since the held digits never start with 0.
    bool allDigits = !text.isEmpty();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (start == i && i + 1 < text.size() && c == QLatin1Char('0')) ++start;
    }
    const qsizetype typedLength = text.size() - start;
    // Every held position is looked at whatever the entered length; a length
    // difference counts as a difference.
    unsigned diff = static_cast<unsigned>(typedLength) ^ static_cast<unsigned>(length_);
    diff |= allDigits ? 0u : 1u;
    for (std::size_t i = 0; i < kCapacity; ++i) {
        const qsizetype at = start + static_cast<qsizetype>(i);
        const unsigned typed = at < text.size() ? text.at(at).unicode() : 0u;
        const unsigned held = static_cast<unsigned char>(digits_[i]);
        diff |= (typed ^ held) & (i < length_ ? ~0u : 0u);
    }
    const bool matches = diff == 0;
    if (matches || --missesLeft_ <= 0) clear();
    return matches;
}

}  // namespace zt_core
