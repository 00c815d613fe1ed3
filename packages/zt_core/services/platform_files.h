#pragma once

#include <functional>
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
    // A "tel:" or "mailto:" address for the system's dialler or mail
    // program; false for any other or when the system refuses. An opener
    // that does not handle them refuses them.
    virtual bool openContactLink(const QUrl& url);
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

    // Ends the process with `code` through the exit hook: the application's
    // event loop ends and the program returns the code (std::exit without
    // one). Tests set the hook, so no test ends its own process; none
    // restores the system's.
    using ExitHook = std::function<void(int code)>;
    static ExitHook& exitHook();
    static void exitProcess(int code);
};

// Whether an address may be downloaded or opened: http or https with a host.
bool isWebAddress(const QUrl& url);
// Stricter, for an address that came from a server or a marketplace: https
// with a host; plain http only from the machine itself (127.0.0.0/8, ::1,
// "localhost"), where nothing travels over a network.
bool isAllowedWebAddress(const QUrl& address);

// A "mailto:" address for a new e-mail to one plain address (letters,
// digits, ".", "_", "+", "-" before one "@", a dotted host after it), with
// the subject and body as query values; an empty QUrl for any other
// address, so a text with "?", "," or a second "@" cannot add recipients
// or fields.
QUrl mailLink(const QString& address, const QString& subject = {}, const QString& body = {});
// The same without a recipient ("mailto:?subject=...&body=..."): the mail
// program asks for one. For a draft whose address is not configured.
QUrl mailLinkWithoutRecipient(const QString& subject, const QString& body = {});

}  // namespace zt_core
