#include "zt_core/widgets/developer_access_code.h"

#include <QRandomGenerator>

#include <openssl/evp.h>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/utils/constant_time.h"

namespace zt_core {

namespace {
// The code the terminals shipped with, the default of the deployment's
// setting; a store may set its own. Its first
// hash had 10000 rounds, few enough for a search of the whole small key
// space; the same code's hash is now carried through a second, slow stage.
constexpr const char* defaultHash =
    "pbkdf2-sha256$10000$5e11a7c0de5a17f00d2c4b9e81f3a6d2$"
    "400000$89c82d88f008d5542408a2f771b0f2f6$"
    "dfa4a1eb1a2ac21e5e8712053300575d0f8f0d9f1a7e70b916a73fc96dd525b7";
constexpr int keyBytes = 32;

QByteArray pbkdf2Sha256(const QByteArray& secret, const QByteArray& salt, int iterations) {
    QByteArray key(keyBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), keyBytes, reinterpret_cast<unsigned char*>(key.data())) != 1) {
        throw std::runtime_error("PBKDF2-HMAC-SHA256 failed");
    }
    return key;
}

// The stored form's key for `entered`: each stage (iterations, salt) derives
// the next key from the one before, the code's bytes first. Empty when the
// text is not of that form.
QByteArray derivedKey(const QString& entered, const QStringList& parts) {
    if (parts.size() < 4 || parts.size() % 2 != 0 || parts[0] != QLatin1String("pbkdf2-sha256")) return {};
    QByteArray key = entered.toUtf8();
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2) {
        bool ok = false;
        const int iterations = parts[i].toInt(&ok);
        if (!ok || iterations <= 0) return {};
        key = pbkdf2Sha256(key, QByteArray::fromHex(parts[i + 1].toLatin1()), iterations);
    }
    return key;
}

std::shared_ptr<DeveloperAccessCode>& sharedGate(DeveloperAccessCode::Gate gate) {
    static std::shared_ptr<DeveloperAccessCode> developer;
    static std::shared_ptr<DeveloperAccessCode> support;
    return gate == DeveloperAccessCode::Gate::support ? support : developer;
}

bool matchesHash(const QString& entered, const QString& hash) {
    const QStringList parts = hash.split(QLatin1Char('$'));
    const QByteArray candidate = derivedKey(entered, parts);
    return !candidate.isEmpty() && zt_core::constantTimeEquals(candidate.toHex(), parts.back().toLatin1().toLower());
}
}  // namespace

DeveloperAccessCode::DeveloperAccessCode(std::shared_ptr<AppPreference> preferences, MillisClock clock, Gate gate)
    : prefs_(std::move(preferences)), clock_(std::move(clock)), gate_(gate) {}

DeveloperAccessCode& DeveloperAccessCode::shared(Gate gate) {
    auto& slot = sharedGate(gate);
    if (!slot) {
        std::shared_ptr<AppPreference> prefs;
        if (CoreDependencyInjection::isRegistered<AppPreference>()) prefs = CoreDependencyInjection::inject<AppPreference>();
        slot = std::make_shared<DeveloperAccessCode>(prefs, steadyClock(), gate);
    }
    return *slot;
}

void DeveloperAccessCode::resetSharedForTesting(std::shared_ptr<DeveloperAccessCode> gate) {
    if (!gate) {
        sharedGate(Gate::developer).reset();
        sharedGate(Gate::support).reset();
        return;
    }
    const Gate kind = gate->gate();
    sharedGate(kind) = std::move(gate);
}

const char* DeveloperAccessCode::prefKeyOf(Gate gate) { return gate == Gate::support ? supportPrefKey : prefKey; }

QString DeveloperAccessCode::storedHash() const {
    if (prefs_) {
        const auto stored = prefs_->getString(QString::fromLatin1(prefKeyOf(gate_)));
        if (stored && !stored->isEmpty()) return *stored;
    }
    if (gate_ == Gate::support) return qEnvironmentVariable(supportEnvironmentKey).trimmed();
    // A deployment (or a developer's own run) sets the installation's code
    // without a preference written by hand; the shipped code stays the default.
    const QString deployed = qEnvironmentVariable(developerEnvironmentKey).trimmed();
    return deployed.isEmpty() ? QString::fromLatin1(defaultHash) : deployed;
}

bool DeveloperAccessCode::isSetUp() const { return !storedHash().isEmpty(); }

bool DeveloperAccessCode::opens(const QString& entered) const {
    const QString hash = storedHash();
    if (hash.isEmpty() || !matchesHash(entered, hash)) return false;
    // A support code that is also the developer code would open the support
    // page to whoever holds the developer one: it is not the support code.
    if (gate_ == Gate::support) return !DeveloperAccessCode(prefs_, clock_, Gate::developer).opens(entered);
    return true;
}

QString DeveloperAccessCode::hashCode(const QString& code, const QByteArray& salt, int iterations) {
    const QByteArray key = pbkdf2Sha256(code.toUtf8(), salt, iterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

void DeveloperAccessCode::storeCode(AppPreference& preferences, const QString& code, Gate gate) {
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    preferences.putString(QString::fromLatin1(prefKeyOf(gate)), hashCode(code, salt, iterations));
}

qint64 DeveloperAccessCode::remainingLockMs() const { return std::max<qint64>(0, lockedUntil_ - clock_()); }

DeveloperAccessCode::Check DeveloperAccessCode::check(const QString& entered) {
    if (remainingLockMs() > 0) return Check::locked;
    if (opens(entered)) {
        failures_ = 0;
        lockedUntil_ = 0;
        return Check::granted;
    }
    ++failures_;
    if (failures_ >= freeTries) {
        const int steps = std::min(failures_ - freeTries, 15);
        lockedUntil_ = clock_() + std::min<qint64>(maxDelayMs, 2000LL << steps);
    }
    return Check::denied;
}

}  // namespace zt_core
