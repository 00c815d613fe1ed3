#pragma once

#include <functional>
#include <optional>

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace rodi {

// What the update sheet and the install flow decide, apart from any screen.

// The notes a reply's "releaseNotes" gives: its lines (split at line feeds,
// kept untrimmed) that are not blank. An empty text gives the seven notes of
// a release that came without any; a text of only line feeds gives none.
QStringList releaseNotesOf(const QString& releaseNotes);
const QStringList& defaultReleaseNotes();

// The notes the sheet shows and the link under them: more than two notes
// show the first two and "View More" until expanded, then all and
// "View Less"; two or fewer show all and no link (an empty link).
struct ShownReleaseNotes {
    QStringList notes;
    QString link;
};
ShownReleaseNotes shownReleaseNotes(const QStringList& notes, bool expanded);

// "Release Date: 05 Mar 2025": the day in two digits and the English month,
// whatever the interface language.
QString releaseDateText(const QDate& date);

// The ring's centre: the fraction times 100 cut to a whole number, "99%" for
// 0.999; outside 0..1 it is held to 0% and 100%.
QString progressPercentText(double fraction);
// "12.3MB of 48.0 MB": the share received of the announced length in MB
// (1024 × 1024 bytes) with one decimal; "—" stands for a length not announced.
QString progressSizeLine(double fraction, qint64 totalBytes);

// A store page ("apps.apple.com", "itunes.apple.com") is opened, not downloaded.
bool isStoreAddress(const QUrl& url);
// Only https with a host is downloaded; `allowLoopbackHttp` lets a test use
// its simulator's http on 127.0.0.1.
bool isDownloadableUpdateAddress(const QUrl& url, bool allowLoopbackHttp);

// Whether the file's SHA-256 equals `expectedHex` (64 hex digits, any case),
// compared in constant time. False for a digest of another form or a file that
// cannot be read whole. Reads the file in pieces, so an installer of any size
// costs one buffer.
bool installerMatchesDigest(const QString& path, const QString& expectedHex);

// Hands on at most one progress report per `minGapMs` (ten a second by
// default), and always the last one when asked to flush: a fast download gives
// a bounded number of states whatever its chunk count, and the ring still ends
// at the true final fraction.
class ProgressThrottle {
public:
    using Clock = std::function<qint64()>;  // milliseconds, steady
    explicit ProgressThrottle(std::function<void(double fraction, qint64 total)> send, Clock clock = {},
                              qint64 minGapMs = 100);

    void report(double fraction, qint64 total);
    // The last report, when it was held back.
    void flush();

private:
    std::function<void(double, qint64)> send_;
    Clock clock_;
    qint64 minGapMs_;
    std::optional<qint64> lastSentAt_;
    std::optional<std::pair<double, qint64>> held_;
};

}  // namespace rodi
