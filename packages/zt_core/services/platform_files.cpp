/*
 * Implements the desktop side of opening addresses and files, finding folders and ending the
 * process, behind one replaceable instance. The system implementation checks an address before
 * handing it to the desktop, so a refused one launches nothing. The link builders and address
 * checks at the end are plain functions that need no instance.
 */
#include "zt_core/services/platform_files.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrlQuery>

namespace zt_core {

namespace {

class SystemFiles final : public PlatformFiles {
public:
    bool openUrl(const QUrl& url) override { return isWebAddress(url) && QDesktopServices::openUrl(url); }

    // The scheme and address are tested before the desktop is called. "tel:" alone is refused,
    // while "mailto:?subject=x" passes because its query makes up for the empty path.
    bool openContactLink(const QUrl& url) override {
        const QString scheme = url.scheme().toLower();
        // A mail draft may leave the recipient to the mail program.
        const bool addressed = !url.path().isEmpty() || (scheme == u"mailto" && url.hasQuery());
        return url.isValid() && (scheme == u"tel" || scheme == u"mailto") && addressed && QDesktopServices::openUrl(url);
    }

    std::optional<QString> openFile(const QString& path) override {
#ifdef Q_OS_WIN
        QProcess process;
        process.setProgram(QStringLiteral("explorer"));
        process.setArguments({QDir::toNativeSeparators(path)});
        // Success means only that explorer was started; what it then does with the path is not
        // reported back.
        if (!process.startDetached()) return process.errorString();
        return std::nullopt;
#else
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return QStringLiteral("no program opens ") + path;
        return std::nullopt;
#endif
    }

    QString downloadsFolder() const override {
#ifdef Q_OS_WIN
        const QString profile = qEnvironmentVariable("USERPROFILE");
        if (profile.isEmpty()) return QString();
        return profile + QStringLiteral("\\Downloads");
#else
        return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
#endif
    }

    QString documentsFolder() const override {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }

    QString temporaryFolder() const override { return QDir::tempPath(); }
};

std::shared_ptr<PlatformFiles>& installed() {
    static std::shared_ptr<PlatformFiles> files = std::make_shared<SystemFiles>();
    return files;
}

}  // namespace

bool PlatformFiles::openContactLink(const QUrl&) { return false; }

// The reference holds only while this instance stays installed: install() drops the shared pointer
// behind it, so callers should not keep it.
PlatformFiles& PlatformFiles::instance() { return *installed(); }

void PlatformFiles::install(std::shared_ptr<PlatformFiles> files) {
    installed() = files ? std::move(files) : std::make_shared<SystemFiles>();
}

PlatformFiles::ExitHook& PlatformFiles::exitHook() {
    static ExitHook hook;
    return hook;
}

// Tries the hook, then the event loop, then std::exit. The first two can return to the caller, and
// QCoreApplication::exit only asks the loop to end, so code after this call may still run.
void PlatformFiles::exitProcess(int code) {
    if (const ExitHook& hook = exitHook()) {
        hook(code);
        return;
    }
    if (QCoreApplication::instance()) {
        QCoreApplication::exit(code);
        return;
    }
    std::exit(code);
}

namespace {

QUrl mailLinkTo(const QString& to, const QString& subject, const QString& body) {
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(to);
    QUrlQuery query;
    if (!subject.isEmpty()) query.addQueryItem(QStringLiteral("subject"), subject);
    if (!body.isEmpty()) query.addQueryItem(QStringLiteral("body"), body);
    // With neither subject nor body no query is set, so the link has no trailing "?".
    if (!query.isEmpty()) link.setQuery(query);
    return link;
}

}  // namespace

QUrl mailLink(const QString& address, const QString& subject, const QString& body) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    const QString to = address.trimmed();
    if (!plain.match(to).hasMatch()) return {};
    return mailLinkTo(to, subject, body);
}

QUrl mailLinkWithoutRecipient(const QString& subject, const QString& body) { return mailLinkTo(QString(), subject, body); }

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool isAllowedWebAddress(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http")) return false;
    const QString host = address.host().toLower();
    if (host == QLatin1String("localhost")) return true;
    // Only a literal address parses here; a name such as "127.0.0.1.example" gives a null address
    // and is refused. QUrl::host returns IPv6 without brackets, so "::1" parses too.
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

}  // namespace zt_core
