#include "zt_core/widgets/developer_access_code.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/utils/constant_time.h"

namespace zt_core {

namespace {
// The hash of the code the terminals shipped with; a store may set its own.
constexpr const char* defaultHash =
    "pbkdf2-sha256$10000$5e11a7c0de5a17f00d2c4b9e81f3a6d2$"
    "31c1c5db36ad11ca018d4566d47eff976593ce330b9ba6cb77abe15d73c9da4f";

std::shared_ptr<DeveloperAccessCode>& sharedGate() {
    static std::shared_ptr<DeveloperAccessCode> gate;
    return gate;
}
}  // namespace

DeveloperAccessCode::DeveloperAccessCode(std::shared_ptr<AppPreference> preferences, MillisClock clock)
    : prefs_(std::move(preferences)), clock_(std::move(clock)) {}

DeveloperAccessCode& DeveloperAccessCode::shared() {
    auto& gate = sharedGate();
    if (!gate) {
        std::shared_ptr<AppPreference> prefs;
        if (CoreDependencyInjection::isRegistered<AppPreference>()) prefs = CoreDependencyInjection::inject<AppPreference>();
        gate = std::make_shared<DeveloperAccessCode>(prefs);
    }
    return *gate;
}

void DeveloperAccessCode::resetSharedForTesting(std::shared_ptr<DeveloperAccessCode> gate) { sharedGate() = std::move(gate); }

QString DeveloperAccessCode::storedHash() const {
    if (prefs_) {
        const auto stored = prefs_->getString(QString::fromLatin1(prefKey));
        if (stored && !stored->isEmpty()) return *stored;
    }
    return QString::fromLatin1(defaultHash);
}

QString DeveloperAccessCode::hashCode(const QString& code, const QByteArray& salt, int iterations) {
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt, iterations, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

void DeveloperAccessCode::storeCode(AppPreference& preferences, const QString& code) {
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    preferences.putString(QString::fromLatin1(prefKey), hashCode(code, salt, 10000));
}

qint64 DeveloperAccessCode::remainingLockMs() const { return std::max<qint64>(0, lockedUntil_ - clock_()); }

DeveloperAccessCode::Check DeveloperAccessCode::check(const QString& entered) {
    if (remainingLockMs() > 0) return Check::locked;
    const QStringList parts = storedHash().split(QLatin1Char('$'));
    bool granted = false;
    if (parts.size() == 4 && parts[0] == QLatin1String("pbkdf2-sha256")) {
        bool ok = false;
        const int iterations = parts[1].toInt(&ok);
        if (ok && iterations > 0) {
            const QString candidate = hashCode(entered, QByteArray::fromHex(parts[2].toLatin1()), iterations);
            granted = zt_core::constantTimeEquals(candidate.toLatin1(), storedHash().toLatin1());
        }
    }
    if (granted) {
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
