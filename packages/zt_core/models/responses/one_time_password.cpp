#include "zt_core/models/responses/one_time_password.h"

#include <algorithm>
#include <utility>

namespace zt_core {

namespace {

// Overwrites through a volatile pointer so the wipe is not optimised away.
void wipe(QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    volatile char* p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) p[i] = 0;
    bytes.clear();
}

}  // namespace

OneTimePassword::OneTimePassword(const QString& value) : value_(value.toUtf8()) {}

OneTimePassword OneTimePassword::fromNumber(qint64 value) { return OneTimePassword(QString::number(value)); }

OneTimePassword::~OneTimePassword() { wipe(value_); }

OneTimePassword::OneTimePassword(OneTimePassword&& other) noexcept : value_(std::exchange(other.value_, {})) {}

OneTimePassword& OneTimePassword::operator=(OneTimePassword&& other) noexcept {
    if (this != &other) {
        wipe(value_);
        value_ = std::exchange(other.value_, {});
    }
    return *this;
}

bool OneTimePassword::verify(const QString& entered) {
    if (value_.isEmpty()) return false;
    QByteArray candidate = entered.toUtf8();
    // Every byte of the longer text is visited whatever the content, and a
    // length difference counts as a difference.
    const qsizetype length = std::max(value_.size(), candidate.size());
    unsigned difference = value_.size() == candidate.size() ? 0u : 1u;
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned char a = i < value_.size() ? static_cast<unsigned char>(value_[i]) : 0;
        const unsigned char b = i < candidate.size() ? static_cast<unsigned char>(candidate[i]) : 0;
        difference |= static_cast<unsigned>(a ^ b);
    }
    wipe(candidate);
    const bool matched = difference == 0;
    if (matched) wipe(value_);
    return matched;
}

void OneTimePassword::clear() { wipe(value_); }

}  // namespace zt_core
