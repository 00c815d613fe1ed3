/*
 * Turns an update reply and a download's progress into what the sheet shows, and decides which
 * addresses and files the install flow may use. The text functions and checks are pure apart from
 * the digest check, which reads the installer from disk. ProgressThrottle is the one part with
 * state: report() passes a progress value on or holds it back, and flush() must be called at the
 * end so that the last held value is not lost.
 */
#include "rodi/domain/app_update/app_update_rules.h"

#include <algorithm>
#include <cmath>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include "zt_core/utils/constant_time.h"

namespace rodi {

const QStringList& defaultReleaseNotes() {
    static const QStringList notes{
        QStringLiteral("Improved overall performance and responsiveness."),
        QStringLiteral("Fixed minor issues affecting application stability."),
        QStringLiteral("Resolved intermittent loading and navigation issues."),
        QStringLiteral("Enhanced system reliability across key workflows."),
        QStringLiteral("Fixed UI inconsistencies and alignment issues."),
        QStringLiteral("Improved error handling and validation messages."),
        QStringLiteral("Optimized background processes for smoother performance."),
    };
    return notes;
}

// Only a text of length zero falls back to the default notes. A line is trimmed just for the blank
// test, so spaces around a kept note stay in it.
QStringList releaseNotesOf(const QString& releaseNotes) {
    if (releaseNotes.isEmpty()) return defaultReleaseNotes();
    QStringList notes;
    for (const QString& line : releaseNotes.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty()) notes << line;
    }
    return notes;
}

ShownReleaseNotes shownReleaseNotes(const QStringList& notes, bool expanded) {
    if (notes.size() <= 2) return {notes, QString()};
    if (expanded) return {notes, QStringLiteral("View Less")};
    return {notes.mid(0, 2), QStringLiteral("View More")};
}

QString releaseDateText(const QDate& date) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An invalid QDate gives 0 for day, month and year. The clamp keeps the table index in range
    // then, and the text reads "00 Jan 0000".
    return QStringLiteral("Release Date: %1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(months[std::clamp(date.month(), 1, 12) - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString progressPercentText(double fraction) {
    // NaN would pass through the clamp, and casting it to int is undefined, so every non-finite
    // fraction counts as 0. The 1e-9 added below makes up for binary rounding: 0.29 × 100 comes
    // out just under 29 and would be cut to 28.
    const double held = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    // 0.999 × 100 is 99.9 and must read 99: the last percent comes only with the last byte.
    return QString::number(static_cast<int>(std::floor(held * 100.0 + 1e-9))) + QLatin1Char('%');
}

QString progressSizeLine(double fraction, qint64 totalBytes) {
    constexpr double mb = 1024.0 * 1024.0;
    if (totalBytes <= 0) return QStringLiteral("—MB of — MB");
    const double held = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    const double total = static_cast<double>(totalBytes) / mb;
    // Both sizes are rounded, not cut: 0.25 of 50331648 bytes gives "12.0MB of 48.0 MB", and
    // 0.9999 of them already reads 48.0MB while the percentage still says 99%.
    return QStringLiteral("%1MB of %2 MB").arg(held * total, 0, 'f', 1).arg(total, 0, 'f', 1);
}

bool isStoreAddress(const QUrl& url) {
    const QString host = url.host().toLower();
    return host == QLatin1String("apps.apple.com") || host == QLatin1String("itunes.apple.com");
}

bool isDownloadableUpdateAddress(const QUrl& url, bool allowLoopbackHttp) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    return allowLoopbackHttp && scheme == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
}

bool installerMatchesDigest(const QString& path, const QString& expectedHex) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    // The form is checked before the file is opened, so a reply without a digest fails here.
    if (!hex.match(expectedHex).hasMatch()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A read error must end in false, since the hash would then cover only part of the file.
    if (!hash.addData(&file)) return false;
    const QByteArray actual = hash.result().toHex();
    // toHex() writes lower-case digits, so the expected text is lowered to match.
    return zt_core::constantTimeEquals(actual, expectedHex.toLatin1().toLower());
}

ProgressThrottle::ProgressThrottle(std::function<void(double, qint64)> send, Clock clock, qint64 minGapMs)
    : send_(std::move(send)), clock_(std::move(clock)), minGapMs_(minGapMs) {
    if (!clock_) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        // The lambda shares ownership of the timer, which therefore lives as long as the clock
        // does.
        clock_ = [timer] { return timer->elapsed(); };
    }
}

// With a gap of 100, reports at 0, 40, 90 and 120 ms send the first and the last; the one at 90
// replaces the one at 40 and is itself dropped at 120.
void ProgressThrottle::report(double fraction, qint64 total) {
    const qint64 now = clock_();
    if (lastSentAt_ && now - *lastSentAt_ < minGapMs_) {
        held_ = std::make_pair(fraction, total);
        return;
    }
    // A value held earlier is now out of date; kept, it would let flush() send an older fraction
    // after this newer one.
    held_.reset();
    lastSentAt_ = now;
    send_(fraction, total);
}

// Ignores the gap. The held value is cleared before sending, so a second flush sends nothing.
void ProgressThrottle::flush() {
    if (!held_) return;
    const auto [fraction, total] = *held_;
    held_.reset();
    lastSentAt_ = clock_();
    send_(fraction, total);
}

}  // namespace rodi
