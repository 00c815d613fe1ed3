#pragma once

#include <memory>

#include <QProcessEnvironment>
#include <QString>

#include <qcoro/qcorotask.h>

namespace rodi {

// The options of the app's cloud project. They belong to the deployment, so
// they come from its settings (the process environment: CLOUD_API_KEY,
// CLOUD_APP_ID, CLOUD_MESSAGING_SENDER_ID, CLOUD_PROJECT_ID,
// CLOUD_AUTH_DOMAIN, CLOUD_DATABASE_URL, CLOUD_STORAGE_BUCKET,
// CLOUD_MEASUREMENT_ID), never from the program. The API key is a credential
// and is never logged.
struct CloudProjectOptions {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString databaseUrl;
    QString storageBucket;
    QString measurementId;

    static CloudProjectOptions fromEnvironment(const QProcessEnvironment& environment);
};

// The cloud project's services (the app and its crash reports).
class CloudServices {
public:
    virtual ~CloudServices() = default;
    // True when the services run afterwards, false when they are off; a
    // failure throws.
    virtual QCoro::Task<bool> initialize(CloudProjectOptions options) = 0;
};

// This build has no cloud services: it says they are off.
class DisabledCloudServices : public CloudServices {
public:
    QCoro::Task<bool> initialize(CloudProjectOptions options) override;
};

// The cloud start-up of the ready hook: the app's initialisation (its entries
// under the tag "Firebase"), then, whatever came of it, the crash reports'
// entry ("Crashlytics"). Never fails.
QCoro::Task<void> startCloudServices(std::shared_ptr<CloudServices> services, CloudProjectOptions options);

}  // namespace rodi
