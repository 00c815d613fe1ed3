/*
 * Turns moments into the texts of screens and requests, and reads such texts back. The current
 * moment comes from now(), which asks the function stored by setClock or else the system clock; a
 * second stored function picks between two sets of display patterns. Fixed numeric forms are put
 * together from date and time parts, while other forms go through DatePattern. Loose texts pass
 * through readFlexible, then shown() for local time, then a display pattern. Both stored functions
 * are replaced without a lock, so set them before other threads use dates.
 */
#include "zt_core/utils/date_time_utils.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "zt_core/utils/date_pattern.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

namespace {

// Held inside a function so that it is built at first use: a setter called while other globals are
// still being constructed finds it ready.
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}
std::function<bool()>& flavourCheck() {
    static std::function<bool()> c;
    return c;
}
// With no check stored the answer is false; the emptiness test comes first because calling an
// empty std::function throws.
bool siblingFlavour() { return flavourCheck() && flavourCheck()(); }

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

QString partsDate(const QDateTime& m) {
    // The year is padded to four digits (987 gives "0987"), and the fields are taken as they
    // stand, with no change of zone.
    return QStringLiteral("%1-%2-%3").arg(m.date().year(), 4, 10, QLatin1Char('0')).arg(two(m.date().month()), two(m.date().day()));
}
QString partsDateTime(const QDateTime& m) {
    return partsDate(m) + QLatin1Char(' ') + two(m.time().hour()) + QLatin1Char(':') + two(m.time().minute()) +
           QLatin1Char(':') + two(m.time().second());
}

// Seconds, then ".mmm", with three more digits only when there are microseconds
// (QDateTime holds milliseconds, so never).
QString isoBody(const QDateTime& m) {
    // Carries no zone: callers convert the moment first, then append the matching offset or "Z". 7
    // milliseconds become ".007".
    return partsDate(m) + QLatin1Char('T') + two(m.time().hour()) + QLatin1Char(':') + two(m.time().minute()) +
           QLatin1Char(':') + two(m.time().second()) + QLatin1Char('.') +
           QStringLiteral("%1").arg(m.time().msec(), 3, 10, QLatin1Char('0'));
}

// Order matters, as the first pattern that fits wins: "03/04/2025" is 3 April because dd/MM comes
// before MM/dd, which gets texts such as "03/25/2025". formatReadableDate uses just the first
// seven, so moving or inserting an entry changes what it accepts.
const std::array<QString, 9> kFlexiblePatterns = {
    QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd H:m"),
    QStringLiteral("yyyy-MM-dd"),          QStringLiteral("dd-MM-yyyy"),       QStringLiteral("dd/MM/yyyy"),
    QStringLiteral("MM/dd/yyyy"),          QStringLiteral("dd MMM yyyy"),      QStringLiteral("dd MMMM yyyy")};

// patternCount must not exceed the table's size, since the index is not checked.
std::optional<QDateTime> readFlexible(const QString& raw, size_t patternCount) {
    const QString text = raw.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (auto iso = DatePattern::parseIso(text)) return iso;
    for (size_t i = 0; i < patternCount; ++i) {
        // Strict, so that a text with a tail or an impossible month falls through to the next
        // pattern instead of being bent to fit this one.
        if (auto parsed = DatePattern::parse(text, kFlexiblePatterns[i], true)) return parsed;
    }
    return std::nullopt;
}

// "0000-00-00", with or without a time: a back office's "no date".
bool isNoDate(const QString& trimmed) { return trimmed.startsWith(QLatin1String("0000-00-00")); }

// A text with a zone names an instant: screens show it in local time.
QDateTime shown(const QDateTime& m) { return m.timeSpec() == Qt::LocalTime ? m : m.toLocalTime(); }

QDateTime at(const QDate& date, int h, int m, int s) { return QDateTime(date, QTime(h, m, s)); }

}  // namespace

// The bounds below take now().date() without converting it, so a replacement clock has to return
// local time for them to be local days.
QDateTime DateTimeUtils::now() { return clock() ? clock()() : QDateTime::currentDateTime(); }
void DateTimeUtils::setClock(std::function<QDateTime()> c) { clock() = std::move(c); }
void DateTimeUtils::setSiblingFlavourCheck(std::function<bool()> check) { flavourCheck() = std::move(check); }

QString DateTimeUtils::getCurrentDate(const QString& format) {
    const QDateTime n = now();
    if (format == QLatin1String("yyyy-MM-dd HH:mm:ss")) return partsDateTime(n);
    if (format == QLatin1String("yyyy-MM-dd")) return partsDate(n);
    return DatePattern::format(n, format);
}
QString DateTimeUtils::getCurrentDateOnly() { return partsDate(now()); }
qint64 DateTimeUtils::getCurrentTimeInMillis() { return now().toMSecsSinceEpoch(); }

QString DateTimeUtils::formatDate(const QDateTime& moment, const QString& format) { return DatePattern::format(moment, format); }
QString DateTimeUtils::formatTime(const QDateTime& moment) { return DatePattern::format(moment, QStringLiteral("HH:mm:ss")); }
QString DateTimeUtils::formatDateToDDMMYYYY(const QDateTime& moment) {
    // The year is not padded here, unlike in partsDate.
    return two(moment.date().day()) + QLatin1Char('-') + two(moment.date().month()) + QLatin1Char('-') +
           QString::number(moment.date().year());
}
QString DateTimeUtils::formatDateAsDayMonthYear(const QDateTime& moment) {
    return DatePattern::format(moment, QStringLiteral("dd MMMM yy"));
}
QString DateTimeUtils::displayOrderDate(const QDateTime& moment) {
    // 5 March 2025 reads "Mar 5, 2025" with the sibling flavour and "05 Mar 2025" without it.
    return DatePattern::format(moment, siblingFlavour() ? QStringLiteral("MMM d, yyyy") : QStringLiteral("dd MMM yyyy"));
}
QString DateTimeUtils::displayOrderTime(const QDateTime& moment) {
    // 14:07 reads "02:07 PM" with the sibling flavour and "2:07 PM" without it.
    return DatePattern::format(moment, siblingFlavour() ? QStringLiteral("hh:mm a") : QStringLiteral("h:mm a"));
}
QString DateTimeUtils::displayOrderDateTime(const QDateTime& moment) {
    return DatePattern::format(moment, siblingFlavour() ? QStringLiteral("MMM d, yyyy, hh:mm a")
                                                        : QStringLiteral("dd MMM yyyy  h:mm a"));
}
QString DateTimeUtils::dateRangeReadable(const QDateTime& start, const QDateTime& end) {
    return DatePattern::format(start, QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" to ") +
           DatePattern::format(end, QStringLiteral("dd-MM-yyyy"));
}

QString DateTimeUtils::serverLocalIso(const QDateTime& moment) {
    // Fields and offset must both come from this converted moment, or the text would name another
    // instant.
    const QDateTime local = moment.toLocalTime();
    const int offset = local.offsetFromUtc();
    // The sign is written separately, because dividing a negative offset would put a minus into
    // both parts. An offset of -12600 seconds has magnitude 12600, which gives 3 hours and 1800 /
    // 60 = 30 minutes: "-03:30".
    const int magnitude = std::abs(offset);
    return isoBody(local) + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) + two(magnitude / 3600) +
           QLatin1Char(':') + two((magnitude % 3600) / 60);
}
QString DateTimeUtils::serverUtcIso(const QDateTime& moment) { return isoBody(moment.toUTC()) + QLatin1Char('Z'); }
QString DateTimeUtils::serverStamp(const QDateTime& moment) {
    const QDateTime l = moment.toLocalTime();
    return QStringLiteral("%1").arg(l.date().year(), 4, 10, QLatin1Char('0')) + two(l.date().month()) +
           two(l.date().day()) + two(l.time().hour()) + two(l.time().minute()) + two(l.time().second());
}

QDateTime DateTimeUtils::parseDate(const QString& text, const QString& format) {
    // Lenient, so a day out of range rolls over: "2025-02-30" becomes 2 March 2025 and does not
    // throw.
    if (auto parsed = DatePattern::parse(text, format, false)) return *parsed;
    throw DateFormatError(QStringLiteral("Trying to read %1 from %2").arg(format, text).toStdString());
}
std::optional<QDateTime> DateTimeUtils::parseDateTime(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    return DatePattern::parse(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"), false);
}
std::optional<QDateTime> DateTimeUtils::parseFlexibleDate(const QString& text) {
    return readFlexible(text, kFlexiblePatterns.size());
}
QString DateTimeUtils::parseTimeStamp(const QString& text) {
    const std::string digits = text.trimmed().toStdString();
    const std::optional<qint64> millis = parseIntegerText(digits);
    if (!millis) return {};
    // The number counts milliseconds since 1970 in UTC; the text shows that instant in local time.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(*millis).toLocalTime();
    if (!moment.isValid()) return {};
    return DatePattern::format(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DateTimeUtils::formatReadableDate(const std::optional<QString>& text) {
    const QString trimmed = text.value_or(QString()).trimmed();
    if (trimmed.isEmpty()) return {};
    // The two patterns with month names are left out, so "05 Mar 2025" is not read and comes back
    // as typed.
    const auto parsed = readFlexible(trimmed, 7);
    // A text that can't be read is still shown, trimmed, unless it is a zero date, which shows as
    // nothing.
    if (!parsed) return isNoDate(trimmed) ? QString() : trimmed;
    const QDateTime m = shown(*parsed);
    // Year 1 stands for no date. The test is "<=" because the change to local time can push the
    // first hours of year 1 into the year before.
    if (m.date().year() <= 1) return {};
    const QTime t = m.time();
    // Midnight counts as having no time: "2025-03-05 00:00:00" gives "05 Mar 2025". This is judged
    // after the change to local time, so midnight UTC does show a time in other zones.
    const bool hasTime = t.hour() != 0 || t.minute() != 0 || t.second() != 0;
    return DatePattern::format(m, hasTime ? QStringLiteral("dd MMM yyyy, hh:mm a") : QStringLiteral("dd MMM yyyy"));
}
QString DateTimeUtils::formatReadableDateOnly(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    // Tries the whole pattern table, so "05 March 2025" is read here and comes back as "05 Mar
    // 2025".
    const auto parsed = parseFlexibleDate(trimmed);
    if (!parsed) return isNoDate(trimmed) ? QString() : trimmed;
    const QDateTime m = shown(*parsed);
    if (m.date().year() <= 1) return {};
    return DatePattern::format(m, QStringLiteral("dd MMM yyyy"));
}
QString DateTimeUtils::differenceReadableFromString(const QString& text) {
    const auto moment = parseDateTime(text);
    if (!moment) return {};
    const qint64 elapsedMs = moment->msecsTo(now());
    const qint64 hours = elapsedMs / 3600000;  // C++ division cuts toward zero
    // The minutes left after the whole hours: 5520000 ms is 92 minutes, so 1 hour and 92 - 60 =
    // 32, written "1h 32m". Hours are not folded into days.
    const qint64 minutes = elapsedMs / 60000 - 60 * hours;
    if (hours < 1) return QString::number(minutes) + QLatin1Char('m');
    return QString::number(hours) + QStringLiteral("h ") + QString::number(minutes) + QLatin1Char('m');
}
bool DateTimeUtils::isCurrentDate(const QString& text) {
    const auto moment = parseDateTime(text);
    if (!moment) return false;
    // Both ends are included. The end bound has no milliseconds, which suffices because the parsed
    // text is read to whole seconds.
    return !(*moment < startOfToday()) && !(*moment > endOfToday());
}

QDateTime DateTimeUtils::startOfToday() { return at(now().date(), 0, 0, 0); }
QDateTime DateTimeUtils::endOfToday() { return at(now().date(), 23, 59, 59); }
QDateTime DateTimeUtils::startOfWeek() {
    const QDate today = now().date();
    // Weeks start on Monday, which QDate numbers 1. Wednesday 5 March 2025 is day 3, so it goes
    // back 2 days to 3 March; a Sunday goes back 6.
    return at(today.addDays(-(today.dayOfWeek() - 1)), 0, 0, 0);
}
QDateTime DateTimeUtils::endOfWeek() { return at(startOfWeek().date().addDays(6), 23, 59, 59); }
QDateTime DateTimeUtils::startOfMonth() {
    const QDate today = now().date();
    return at(QDate(today.year(), today.month(), 1), 0, 0, 0);
}
QDateTime DateTimeUtils::endOfMonth() {
    const QDate today = now().date();
    // Stepping to the first of the next month and back one day finds the month's length: February
    // 2024 goes to 1 March, then 29 February.
    return at(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1), 23, 59, 59);
}
QDateTime DateTimeUtils::startOfYear() { return at(QDate(now().date().year(), 1, 1), 0, 0, 0); }
QDateTime DateTimeUtils::endOfYear() { return at(QDate(now().date().year(), 12, 31), 23, 59, 59); }
// Adds days of exactly 24 hours, so the local hour shifts when a clock change lies between. The
// cast keeps the product from overflowing int, which would happen from 24856 days on.
QDateTime DateTimeUtils::addDays(const QDateTime& moment, int days) { return moment.addSecs(qint64(days) * 86400); }

QString DateTimeUtils::formatDiscountSlotTime(const QString& time) {
    std::optional<QDateTime> parsed = DatePattern::parseIso(time);
    // Only a text read as ISO can carry a zone and need converting; the bare times tried next are
    // taken as local.
    if (parsed) parsed = shown(*parsed);
    if (!parsed) parsed = DatePattern::parse(time, QStringLiteral("HH:mm:ss"), true);
    if (!parsed) parsed = DatePattern::parse(time, QStringLiteral("HH:mm"), true);
    // An unreadable time is returned unchanged, so a label still shows what was stored.
    if (!parsed) return time;
    return DatePattern::format(*parsed, QStringLiteral("hh:mm a"));
}
QString DateTimeUtils::formatDiscountSlotLabel(int dayOfWeek, const QString& slotStartLocal, const QString& slotEndLocal) {
    // Out-of-range days go to the nearest end: 0 is shown as Monday and 9 as Sunday. Day 3 adds 2
    // days to the Monday below and gives "Wed".
    const int day = std::clamp(dayOfWeek, 1, 7);
    const QDateTime weekday(QDate(2024, 1, 1).addDays(day - 1), QTime(0, 0));  // 1 January 2024 is a Monday
    return DatePattern::format(weekday, QStringLiteral("EEE")) + QStringLiteral(", ") +
           formatDiscountSlotTime(slotStartLocal) + QStringLiteral(" - ") + formatDiscountSlotTime(slotEndLocal);
}

QString DateTimeUtils::posDateOnly(const QString& posDate) {
    const QString trimmed = posDate.trimmed();
    if (trimmed.isEmpty()) return posDate;
    // The cut relies on the trimming above: with a leading space, the part before the first space
    // would be empty.
    return trimmed.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('T'), 0, 0).trimmed();
}

}  // namespace zt_core
