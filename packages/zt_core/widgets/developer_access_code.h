#pragma once

#include <memory>

#include <QString>

#include "zt_core/utils/clock.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {

class AppPreference;

// The developer access code, kept only as a salted PBKDF2-HMAC-SHA256 hash in
// the preference "developer_access_code_hash" ("pbkdf2-sha256$<iterations>$
// <salt hex>$<hash hex>"; more "$<iterations>$<salt hex>" stages before the
// hash carry each stage's key through the next); without that setting the
// built-in default applies. A new code gets `iterations` rounds, about 0.2 s
// of one core per check, so a search of the small key space is slow.
// Entered codes are compared in constant time, and failed tries slow further
// tries down: after three failures each try waits 2, 4, 8 ... up to 60 s.
class DeveloperAccessCode {
public:
    static constexpr const char* prefKey = "developer_access_code_hash";
    static constexpr int freeTries = 3;
    static constexpr qint64 maxDelayMs = 60000;
    static constexpr int iterations = 400000;

    enum class Check { granted, denied, locked };

    explicit DeveloperAccessCode(std::shared_ptr<AppPreference> preferences, MillisClock clock = steadyClock());

    // The process-wide gate over the registered preference store, so the
    // slow-down survives closing and reopening the dialog.
    static DeveloperAccessCode& shared();
    static void resetSharedForTesting(std::shared_ptr<DeveloperAccessCode> gate = nullptr);

    Check check(const QString& entered);
    // Milliseconds until the next try is taken; 0 when it is taken now.
    qint64 remainingLockMs() const;
    int failures() const { return failures_; }

    // Stores a new code (as a fresh salt and its hash).
    static void storeCode(AppPreference& preferences, const QString& code);
    static QString hashCode(const QString& code, const QByteArray& salt, int iterations);

private:
    QString storedHash() const;

    std::shared_ptr<AppPreference> prefs_;
    MillisClock clock_;
    int failures_ = 0;
    qint64 lockedUntil_ = 0;
};

ZT_ENUM_NAMES(DeveloperAccessCode::Check, "granted", "denied", "locked")

inline QString toText(DeveloperAccessCode::Check value) {
    return enumText(value);
}

}  // namespace zt_core
