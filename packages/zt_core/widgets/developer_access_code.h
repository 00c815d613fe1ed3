#pragma once

#include <memory>

#include <QString>

#include "zt_core/utils/clock.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {

class AppPreference;

// An access code of one of the two gates, kept only as a salted
// PBKDF2-HMAC-SHA256 hash in the gate's preference ("pbkdf2-sha256$
// <iterations>$<salt hex>$<hash hex>"; more "$<iterations>$<salt hex>" stages
// before the hash carry each stage's key through the next). The developer
// gate ("developer_access_code_hash", else the deployment's
// DEVELOPER_ACCESS_CODE_HASH) falls back to the code the terminals shipped with;
// the support gate ("support_access_code_hash", else the deployment's
// SUPPORT_ACCESS_CODE_HASH) has none and opens nothing until a code is set,
// and it never opens for a code that opens the developer gate. A new code
// gets `iterations` rounds, about 0.2 s of one core per check, so a search of
// the small key space is slow. Entered codes are compared in constant time,
// and failed tries slow further tries of that gate down: after three failures
// each try waits 2, 4, 8 ... up to 60 s.
class DeveloperAccessCode {
public:
    enum class Gate { developer, support };

    static constexpr const char* prefKey = "developer_access_code_hash";
    static constexpr const char* supportPrefKey = "support_access_code_hash";
    static constexpr const char* supportEnvironmentKey = "SUPPORT_ACCESS_CODE_HASH";
    static constexpr const char* developerEnvironmentKey = "DEVELOPER_ACCESS_CODE_HASH";
    static constexpr int freeTries = 3;
    static constexpr qint64 maxDelayMs = 60000;
    static constexpr int iterations = 400000;
    // A support code shorter than this is refused when it is set.
    static constexpr int minSupportCodeLength = 10;

    enum class Check { granted, denied, locked };

    explicit DeveloperAccessCode(std::shared_ptr<AppPreference> preferences, MillisClock clock = steadyClock(),
                                 Gate gate = Gate::developer);

    // The process-wide gate over the registered preference store, one per
    // gate, so the slow-down survives closing and reopening the dialog.
    static DeveloperAccessCode& shared(Gate gate = Gate::developer);
    // Null forgets both shared gates; a gate replaces the shared one of its kind.
    static void resetSharedForTesting(std::shared_ptr<DeveloperAccessCode> gate = nullptr);
    static const char* prefKeyOf(Gate gate);

    Gate gate() const { return gate_; }
    // False only for the support gate with neither the preference nor the
    // deployment's hash.
    bool isSetUp() const;
    Check check(const QString& entered);
    // Whether `entered` is this gate's code, without counting a try: for a
    // page already behind a gate (the support code must differ from the
    // developer one).
    bool opens(const QString& entered) const;
    // Milliseconds until the next try is taken; 0 when it is taken now.
    qint64 remainingLockMs() const;
    int failures() const { return failures_; }

    // Stores a new code of the gate (as a fresh salt and its hash).
    static void storeCode(AppPreference& preferences, const QString& code, Gate gate = Gate::developer);
    static QString hashCode(const QString& code, const QByteArray& salt, int iterations);

private:
    QString storedHash() const;

    std::shared_ptr<AppPreference> prefs_;
    MillisClock clock_;
    Gate gate_;
    int failures_ = 0;
    qint64 lockedUntil_ = 0;
};

ZT_ENUM_NAMES(DeveloperAccessCode::Check, "granted", "denied", "locked")

inline QString toText(DeveloperAccessCode::Check value) {
    return enumText(value);
}

}  // namespace zt_core
