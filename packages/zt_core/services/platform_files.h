#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QUrl>

namespace zt_core {

// The operating system's side of downloads and exports: opening an address
// in the default browser, opening a file with its default program, and the
// user's folders. One process-wide instance; tests install their own, so
// nothing is launched from a test.
class PlatformFiles {
public:
    virtual ~PlatformFiles() = default;

    // Only http and https addresses are opened; false for any other or when
    // the system refuses.
    virtual bool openUrl(const QUrl& url) = 0;
    // Opens the file with its default program ("explorer" with the path on
    // Windows); none when it started, else the reason.
    virtual std::optional<QString> openFile(const QString& path) = 0;
    // USERPROFILE + "\Downloads" on Windows (empty when USERPROFILE is unset
    // or empty); the desktop's downloads folder elsewhere.
    virtual QString downloadsFolder() const = 0;
    virtual QString documentsFolder() const = 0;
    virtual QString temporaryFolder() const = 0;

    static PlatformFiles& instance();
    // Replaces the instance (none restores the system's).
    static void install(std::shared_ptr<PlatformFiles> files);
};

// Whether an address may be downloaded or opened: http or https with a host.
bool isWebAddress(const QUrl& url);
// Stricter, for an address that came from a server or a marketplace: https
// with a host; plain http only from the machine itself (127.0.0.0/8, ::1,
// "localhost"), where nothing travels over a network.
bool isAllowedWebAddress(const QUrl& address);

}  // namespace zt_core
