/*
 * Formats and parses dates by letter patterns and reads ISO-style timestamps. A pattern is first
 * cut into tokens, which format() turns into text and parse() matches against the input from left
 * to right. Both parsers collect plain numbers in Fields and leave it to build() to carry overflow
 * and make the moment. The names are English whatever the system locale. Failed parsing gives
 * nullopt, and formatting an invalid moment gives an empty string.
 */
#include "zt_core/utils/date_pattern.h"

#include <array>
#include <vector>

#include <QRegularExpression>

namespace zt_core {

namespace {

const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Monday comes first because QDate::dayOfWeek() counts from 1 for Monday; the tables are indexed
// with that number minus one.
const std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const std::array<const char*, 7> kShortWeekdays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

struct Token {
    QChar letter;  // null for literal text
    int count = 0;
    QString literal;
};

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Letters outside this set count as literal text even without quotes.
bool isPatternLetter(QChar c) { return QStringLiteral("yMLdEHhkKmsSa").contains(c); }

// Cuts a pattern into runs of one letter and literal text. "d 'of' MMM" becomes d (count 1), the
// literal " of ", and M (count 3).
std::vector<Token> tokenize(const QString& pattern) {
    std::vector<Token> tokens;
    auto addLiteral = [&](const QString& text) {
        // Joining neighbouring literals leaves one token for quoted and unquoted text that touch.
        if (!tokens.empty() && tokens.back().letter.isNull()) tokens.back().literal += text;
        else tokens.push_back(Token{QChar(), 0, text});
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            // A doubled quote outside a quoted stretch stands for one quote character; the inner
            // loop applies the same rule within the stretch.
            if (i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('\'')) {
                addLiteral(QStringLiteral("'"));
                i += 2;
                continue;
            }
            qsizetype end = i + 1;
            QString text;
            while (end < pattern.size()) {
                if (pattern[end] == QLatin1Char('\'')) {
                    if (end + 1 < pattern.size() && pattern[end + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        end += 2;
                        continue;
                    }
                    break;
                }
                text += pattern[end++];
            }
            addLiteral(text);
            // Steps past the closing quote. If there is none, the text ran to the end of the
            // pattern and this ends the loop.
            i = end + 1;
            continue;
        }
        if (isPatternLetter(c)) {
            qsizetype end = i;
            while (end < pattern.size() && pattern[end] == c) ++end;
            tokens.push_back(Token{c, static_cast<int>(end - i), {}});
            i = end;
            continue;
        }
        addLiteral(QString(c));
        ++i;
    }
    return tokens;
}

// The width is a minimum: 7 at width 2 gives "07", but 2024 at width 1 stays "2024".
QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// Tells whether parse() reads the token as digits. "M" and "MM" are numbers, while "MMM" and
// longer are names.
bool isNumeric(const Token& t) {
    if (t.letter.isNull()) return false;
    if (t.letter == QLatin1Char('M') || t.letter == QLatin1Char('L')) return t.count <= 2;
    return t.letter != QLatin1Char('E') && t.letter != QLatin1Char('a');
}

// The defaults fill in what a pattern lacks: parsing "10:30" with "HH:mm" gives 10:30 on 1 January
// 1970.
struct Fields {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    bool pm = false;
};

// Every field may overflow into the next larger one (day 32 is the 1st of the next month).
// A date of all zeros ("0000-00-00 00:00:00") is how back offices write "no
// date": rolled over it would read as 30 November of year -1.
std::optional<QDateTime> build(const Fields& f, Qt::TimeSpec spec, int offsetSeconds = 0) {
    if (f.year == 0 && f.month == 0 && f.day == 0) return std::nullopt;
    // The proleptic calendar has a year 0; Qt's has none (its year -1 is that year 0).
    const int qtYear = f.year <= 0 ? f.year - 1 : f.year;
    QDate date(qtYear, 1, 1);
    if (!date.isValid()) return std::nullopt;
    // Counting from 1 January lets values out of range roll over: month 2, day 30 of 2024 becomes
    // 1 March, and month 13 becomes the next January.
    date = date.addMonths(f.month - 1).addDays(f.day - 1);
    // Widened to 64 bits because parse() accepts nine-digit fields, and such an hour times 3600
    // overflows an int.
    const qint64 seconds = qint64(f.hour) * 3600 + qint64(f.minute) * 60 + f.second;
    // Whole days move into the date and the rest becomes the time, so hour 25 is 01:00 on the next
    // day.
    date = date.addDays(seconds / 86400);
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds % 86400)).addMSecs(f.millisecond);
    if (!date.isValid()) return std::nullopt;
    QDateTime result(date, time, spec == Qt::UTC ? Qt::UTC : Qt::LocalTime);
    // The offset says how far the written time is ahead of UTC, so it is subtracted: 12:00+02:00
    // is 10:00 UTC.
    if (spec == Qt::UTC && offsetSeconds != 0) result = result.addSecs(-offsetSeconds);
    // A valid date can still lie outside the range of a moment (year 999999999).
    if (!result.isValid()) return std::nullopt;
    return result;
}

// Gives the index of the longest name found at `pos` in either case, or -1 if none fits.
int matchName(const QString& text, qsizetype pos, const char* const* names, int n) {
    int best = -1;
    qsizetype bestLength = 0;
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        if (name.size() > bestLength && text.mid(pos, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
            best = i;
            bestLength = name.size();
        }
    }
    return best;
}

}  // namespace

QString DatePattern::format(const QDateTime& moment, const QString& pattern) {
    // An invalid moment has month 0 and weekday 0: the name tables have no entry for them.
    if (!moment.isValid()) return {};
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    for (const Token& t : tokenize(pattern)) {
        if (t.letter.isNull()) {
            out += t.literal;
            continue;
        }
        switch (t.letter.toLatin1()) {
            // "yy" keeps the last two digits; the second modulo keeps them non-negative, so year
            // -1 gives 99.
            case 'y': out += t.count == 2 ? padded(((date.year() % 100) + 100) % 100, 2) : padded(date.year(), t.count); break;
            case 'M':
            case 'L':
                if (t.count >= 4) out += QLatin1String(kMonths[date.month() - 1]);
                else if (t.count == 3) out += QLatin1String(kShortMonths[date.month() - 1]);
                else out += padded(date.month(), t.count);
                break;
            case 'd': out += padded(date.day(), t.count); break;
            case 'E':
                out += QLatin1String(t.count >= 4 ? kWeekdays[date.dayOfWeek() - 1] : kShortWeekdays[date.dayOfWeek() - 1]);
                break;
            case 'H': out += padded(time.hour(), t.count); break;
            // 12-hour clock without a zero: 0 and 12 both show as 12, and 15 as 3.
            case 'h': out += padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, t.count); break;
            // Midnight is written as 24, which parse() turns back into 0.
            case 'k': out += padded(time.hour() == 0 ? 24 : time.hour(), t.count); break;
            case 'K': out += padded(time.hour() % 12, t.count); break;
            case 'm': out += padded(time.minute(), t.count); break;
            case 's': out += padded(time.second(), t.count); break;
            // Milliseconds are written as a fraction: 45 ms is "045", cut to "04" for two letters
            // and extended to "04500" for five.
            case 'S': out += padded(time.msec(), 3).leftJustified(t.count, QLatin1Char('0'), true); break;
            case 'a': out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
            default: break;
        }
    }
    return out;
}

// Walks the tokens with `pos` marking the next unread character; the first mismatch ends the parse
// with nullopt. Without `strict`, text left after the last token is ignored and values out of
// range roll over in build().
std::optional<QDateTime> DatePattern::parse(const QString& text, const QString& pattern, bool strict) {
    const std::vector<Token> tokens = tokenize(pattern);
    Fields f;
    bool hour12 = false;
    qsizetype pos = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.letter.isNull()) {
            if (text.mid(pos, t.literal.size()) != t.literal) return std::nullopt;
            pos += t.literal.size();
            continue;
        }
        if (isNumeric(t)) {
            // Greedy, except where the next field abuts it ("yyyyMMdd").
            const bool abutting = i + 1 < tokens.size() && isNumeric(tokens[i + 1]);
            qsizetype end = pos;
            // ASCII only: QString::toInt reads no other digits, so an Arabic-Indic
            // year would read as 0.
            while (end < text.size() && isAsciiDigit(text[end]) && (!abutting || end - pos < t.count)) ++end;
            // At least one digit is required, and nine at most keep toInt() within the range of an
            // int.
            if (end == pos || end - pos > 9) return std::nullopt;
            const int value = text.mid(pos, end - pos).toInt();
            const qsizetype digits = end - pos;
            pos = end;
            switch (t.letter.toLatin1()) {
                // Two digits under "yy" fall in this century, "24" being 2024; any other length is
                // taken as written.
                case 'y': f.year = (t.count == 2 && digits == 2) ? 2000 + value : value; break;
                case 'M':
                case 'L': f.month = value; break;
                case 'd': f.day = value; break;
                case 'H': f.hour = value; break;
                case 'k': f.hour = value == 24 ? 0 : value; break;
                // Twelve is stored as 0 so that the PM step after the loop can add 12: 12 AM
                // becomes 0 and 12 PM becomes 12.
                case 'h': f.hour = value == 12 ? 0 : value; hour12 = true; break;
                case 'K': f.hour = value; hour12 = true; break;
                case 'm': f.minute = value; break;
                case 's': f.second = value; break;
                // toInt() lost the leading zeros, so they are put back before the first three
                // digits are taken: "045" is 45 ms, "5" is 500 ms and "123456" is 123 ms.
                case 'S': f.millisecond = QString::number(value).rightJustified(static_cast<int>(digits), QLatin1Char('0')).left(3).leftJustified(3, QLatin1Char('0')).toInt(); break;
                default: break;
            }
            continue;
        }
        if (t.letter == QLatin1Char('M') || t.letter == QLatin1Char('L')) {
            const auto& names = t.count >= 4 ? kMonths : kShortMonths;
            const int found = matchName(text, pos, names.data(), 12);
            if (found < 0) return std::nullopt;
            f.month = found + 1;
            pos += qstrlen(names[found]);
        } else if (t.letter == QLatin1Char('E')) {
            const auto& names = t.count >= 4 ? kWeekdays : kShortWeekdays;
            // The weekday only has to be a known name; it is skipped and not compared with the
            // date.
            const int found = matchName(text, pos, names.data(), 7);
            if (found < 0) return std::nullopt;
            pos += qstrlen(names[found]);
        } else if (t.letter == QLatin1Char('a')) {
            const QString marker = text.mid(pos, 2).toUpper();
            if (marker != QLatin1String("AM") && marker != QLatin1String("PM")) return std::nullopt;
            f.pm = marker == QLatin1String("PM");
            pos += 2;
        }
    }
    if (strict && pos != text.size()) return std::nullopt;
    // Done after the loop because the marker may stand before the hour. With a 24-hour field, PM
    // moves only hours below 12: 3 becomes 15, and 15 stays.
    if (f.pm && (hour12 || f.hour < 12)) f.hour += 12;
    if (strict) {
        // Checked before build(), which would otherwise turn 31 February into a day in March.
        const bool inRange = f.month >= 1 && f.month <= 12 && f.day >= 1 && f.hour <= 23 && f.minute <= 59 &&
                             f.second <= 59 && f.year >= 1 && QDate::isValid(f.year, f.month, f.day);
        if (!inRange) return std::nullopt;
    }
    return build(f, Qt::LocalTime);
}

// Reads a date with an optional time, fraction and zone. A zone gives a result in UTC, and without
// one the time is taken as local. Values out of range roll over as in build(), so "2024-02-30"
// reads as 1 March.
std::optional<QDateTime> DatePattern::parseIso(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(
        R"(^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})(?:[ T]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?$)"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch()) return std::nullopt;
    Fields f;
    // Groups that took no part in the match are empty and convert to 0, so a date alone means
    // midnight.
    f.year = m.captured(1).toInt();
    f.month = m.captured(2).toInt();
    f.day = m.captured(3).toInt();
    f.hour = m.captured(4).toInt();
    f.minute = m.captured(5).toInt();
    f.second = m.captured(6).toInt();
    // The fraction is cut to milliseconds, not rounded: ".5" is 500 and ".1239" is 123.
    if (!m.captured(7).isEmpty()) f.millisecond = m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    if (m.captured(8).isEmpty()) return build(f, Qt::LocalTime);
    int offset = 0;
    if (!m.captured(9).isEmpty()) {
        // "+05:30" gives 19800 seconds; for "Z" the sign group is empty and the offset stays 0.
        offset = m.captured(10).toInt() * 3600 + m.captured(11).toInt() * 60;
        if (m.captured(9) == QLatin1String("-")) offset = -offset;
    }
    return build(f, Qt::UTC, offset);
}

}  // namespace zt_core
