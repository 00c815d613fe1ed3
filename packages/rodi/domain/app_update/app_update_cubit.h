#pragma once

// The application update: the check with the back office, and the download
// of the installer, its verification and its start. States carry no
// equality, so every emission reaches the listeners.

#include <functional>
#include <memory>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/settings/app_update_records.h"

namespace zt_core {
class PlatformFiles;
}
namespace zt_data_source {
class CoreRepository;
}

namespace rodi {

struct AppUpdateInitial {};
struct AppUpdateChecking {};
struct AppUpdateAvailable {
    zt_core::CheckBuildUpdateResponse response;
};
struct AppUpdateNoUpdateAvailable {};
// The progress of the download, with what the card above the ring shows: the
// version of the offer that started it and the announced length (0: none).
struct AppUpdateDownloading {
    double progress = 0;
    QString version;
    qint64 totalBytes = 0;
};
struct AppUpdateDownloaded {};
// The installer was started, or the store page opened (`storePage`); the flow
// does not wait for the installation.
struct AppUpdateInstalled {
    bool storePage = false;
};
struct AppUpdateError {
    QString message;
};
using AppUpdateState = std::variant<AppUpdateInitial, AppUpdateChecking, AppUpdateAvailable, AppUpdateNoUpdateAvailable,
                                    AppUpdateDownloading, AppUpdateDownloaded, AppUpdateInstalled, AppUpdateError>;

class AppUpdateCubit : public zt_core::Cubit<AppUpdateState> {
    Q_OBJECT
public:
    static inline const QString notVerifiedMessage = QStringLiteral("The downloaded update could not be verified.");
    static inline const QString storeLinkFailedMessage = QStringLiteral("Could not launch App Store link.");
    static inline const QString insecureAddressMessage =
        QStringLiteral("The update can only be downloaded over a secure connection.");

    struct Options {
        bool allowLoopbackHttp = false;  // tests download from the simulator's http on 127.0.0.1
        // The system's opener of store pages and installers; empty: PlatformFiles::instance().
        std::function<zt_core::PlatformFiles&()> opener;
        int progressGapMs = 100;  // at most ten progress states a second
    };
    // The process's options, which tests set.
    static Options& defaults();

    // The repository is looked up in the service locator when none is given.
    explicit AppUpdateCubit(std::shared_ptr<zt_data_source::CoreRepository> repository = nullptr,
                            Options options = defaults(), QObject* parent = nullptr);

    // Checking, then the offer (a reply whose "updateAvailable" is true), no
    // update, or the error's message. An empty version asks as "1.1.0".
    QCoro::Task<void> checkForUpdate(QString currentVersion, QString flavor);
    // Downloading (the offer's version, progress 0), the install reply; a
    // store page is opened (Installed) or its failure reported; otherwise an
    // https download into the downloads folder with bounded progress states,
    // Downloaded, the SHA-256 of the file checked against the reply's
    // "sha256" (a missing or different digest deletes the file and opens
    // nothing), and the file handed to the system's opener: Installed, or the
    // error's message.
    QCoro::Task<void> downloadAndInstallUpdate(QString downloadId);
    // Back to Initial (the sheet was closed); a running flow goes on.
    void reset();

private:
    std::shared_ptr<zt_data_source::CoreRepository> repository_;
    Options options_;
    QString offeredVersion_;
};

}  // namespace rodi
