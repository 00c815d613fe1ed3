/*
 * Runs the app update as two coroutines that report each step as a state. The check asks the
 * repository and remembers the offered version; the download asks for an address, then either
 * opens a store link or fetches a file, checks its digest and opens it. checkForUpdate comes
 * first, since the version it stores labels the download's progress states. After a suspension the
 * cubit may be gone, so the coroutines work with local copies and the emitter, and reach a member
 * only through a guarded pointer.
 */
#include "rodi/domain/app_update/app_update_cubit.h"

#include <QFile>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include "rodi/domain/app_update/app_update_rules.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/download_helper.h"
#include "zt_core/services/platform_files.h"
#include "zt_data_source/repository/core_repository.h"

namespace rodi {

// One instance for the whole process, handed out by reference, so a change made through it is seen
// by each later reader.
AppUpdateCubit::Options& AppUpdateCubit::defaults() {
    static Options options;
    return options;
}

AppUpdateCubit::AppUpdateCubit(std::shared_ptr<zt_data_source::CoreRepository> repository, Options options,
                               QObject* parent)
    : Cubit(AppUpdateInitial{}, parent), repository_(std::move(repository)), options_(std::move(options)) {
    // A null repository means the one registered with the service locator; passing one in bypasses
    // it.
    if (!repository_) repository_ = zt_core::CoreDependencyInjection::inject<zt_data_source::CoreRepository>();
}

void AppUpdateCubit::reset() { emitState(AppUpdateInitial{}); }

// The arguments are taken by value because a coroutine can outlive the caller's strings. An
// exception from the request ends as an error state and does not reach the caller.
QCoro::Task<void> AppUpdateCubit::checkForUpdate(QString currentVersion, QString flavor) {
    auto send = emitter();
    QPointer<AppUpdateCubit> self(this);
    const auto repository = repository_;
    send(AppUpdateChecking{});
    try {
        auto asking = repository->checkBuildUpdate(zt_core::CheckBuildUpdateRequest::forBuild(flavor, currentVersion));
        const zt_core::CheckBuildUpdateResponse reply = co_await std::move(asking);
        if (!reply.updateAvailable) {
            send(AppUpdateNoUpdateAvailable{});
            co_return;
        }
        // The cubit may have been destroyed while the request ran; the pointer is then null and
        // the version is not stored.
        if (self) self->offeredVersion_ = reply.latestVersion;
        send(AppUpdateAvailable{reply});
    } catch (const std::exception& e) {
        send(AppUpdateError{QString::fromUtf8(e.what())});
    }
}

// The order of the steps is the rule to keep: the address is checked and a digest required before
// anything is fetched, and the digest must match before the file is opened. Each failure sends one
// error state and ends the flow.
QCoro::Task<void> AppUpdateCubit::downloadAndInstallUpdate(QString downloadId) {
    auto send = emitter();
    // Copies: the flow goes on when the sheet, and even the page, are gone.
    const auto repository = repository_;
    const Options options = options_;
    const QString version = offeredVersion_;
    // Looked up at each use: a test may install another opener meanwhile.
    const auto system = [options]() -> zt_core::PlatformFiles& {
        return options.opener ? options.opener() : zt_core::PlatformFiles::instance();
    };
    send(AppUpdateDownloading{0.0, version, 0});
    try {
        zt_core::DownloadBuildUpdateRequest request;
        request.downloadId = downloadId;
        auto asking = repository->downloadBuildUpdate(request);
        const zt_core::DownloadBuildUpdateResponse reply = co_await std::move(asking);
        const QUrl address(reply.downloadUrl.trimmed(), QUrl::StrictMode);
        if (isStoreAddress(address)) {
            // The scheme is tested first, so a store address that is not https is never handed to
            // the opener. Both failures show the same message.
            if (address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || !system().openUrl(address)) {
                send(AppUpdateError{storeLinkFailedMessage});
                co_return;
            }
            send(AppUpdateInstalled{true});
            co_return;
        }
        if (!isDownloadableUpdateAddress(address, options.allowLoopbackHttp)) {
            send(AppUpdateError{insecureAddressMessage});
            co_return;
        }
        // Without a digest nothing could be checked: no point in fetching it.
        if (reply.sha256.trimmed().isEmpty()) {
            send(AppUpdateError{notVerifiedMessage});
            co_return;
        }
        // Shared ownership, because the progress callback holds the throttle while this coroutine
        // still needs it for the flush after the download.
        auto throttle = std::make_shared<ProgressThrottle>(
            [send, version](double fraction, qint64 total) { send(AppUpdateDownloading{fraction, version, total}); },
            ProgressThrottle::Clock{}, options.progressGapMs);
        auto fetching = zt_core::DownloadHelper::downloadFile(
            address.toString(), reply.fileName, std::function<void(const zt_core::DownloadHelper::FileProgress&)>(
                                                    [throttle](const zt_core::DownloadHelper::FileProgress& p) {
                                                        // A total of 0 gives no fraction to show, and the
                                                        // check keeps the division below from running on it.
                                                        if (p.total > 0) {
                                                            throttle->report(static_cast<double>(p.received) /
                                                                                 static_cast<double>(p.total),
                                                                             p.total);
                                                        }
                                                    }));
        const QString path = co_await std::move(fetching);
        // Comes before AppUpdateDownloaded, so that progress still held back does not arrive after
        // the finished state.
        throttle->flush();
        send(AppUpdateDownloaded{});
        // Hashing tens of megabytes is not for the UI thread.
        const QString expected = reply.sha256.trimmed();
        // Named, not built in the co_await: g++ 12 destroys a lambda built there twice.
        QFuture<bool> hashing = QtConcurrent::run([path, expected] { return installerMatchesDigest(path, expected); });
        const bool verified = co_await std::move(hashing);
        if (!verified) {
            // The file is deleted so that an installer that failed the check does not stay on
            // disk.
            QFile::remove(path);
            send(AppUpdateError{notVerifiedMessage});
            co_return;
        }
        // A returned text is the reason the file could not be opened, and it is shown as it is; no
        // value means it was opened. The verified file is kept in either case.
        if (const std::optional<QString> refused = system().openFile(path)) {
            send(AppUpdateError{*refused});
            co_return;
        }
        // False marks an installer file opened here; the store path above sends true.
        send(AppUpdateInstalled{false});
    } catch (const std::exception& e) {
        send(AppUpdateError{QString::fromUtf8(e.what())});
    }
}

}  // namespace rodi
