/*
 * Turns session, day and shift values into the short texts of the home header: avatar letters,
 * account title and subtitle, language name, and the date and user chips. The functions are pure:
 * each works from its arguments alone, today's date included, and handles missing or blank input
 * with a fallback text or an empty optional.
 */
#include "rodi/domain/home/home_header.h"

#include "zt_core/models/day/store_shift_request.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace rodi {

QString homeInitials(const QString& text) {
    // A mixed run such as ". _" matches several times in a row; the empty parts between the
    // matches are skipped by the split. "maria.del_carmen" gives "MD".
    static const QRegularExpression separators(QStringLiteral("\\s+|\\.+|_+"));
    QString letters;
    for (const QString& part : text.trimmed().split(separators, Qt::SkipEmptyParts)) {
        letters += part.left(1).toUpper();
        if (letters.size() == 2) break;
    }
    return letters.isEmpty() ? QStringLiteral("?") : letters;
}

AccountHeader accountHeaderOf(const std::optional<QString>& storeName, const std::optional<QString>& userName,
                              const std::optional<QString>& firstName, const std::optional<QString>& lastName) {
    const QString user = userName && !userName->isEmpty() ? *userName : QStringLiteral("-");
    QStringList names;
    for (const auto& part : {firstName, lastName}) {
        if (part && !part->trimmed().isEmpty()) names << part->trimmed();
    }
    const QString fullName = names.join(QLatin1Char(' '));
    const QString display = fullName.isEmpty() ? user : fullName;
    // The store name takes the title and the person moves to the subtitle. Without a store, a full
    // name is the title with "@user" below it; with neither, the user name stands alone, or "-" if
    // that is missing too.
    if (storeName && !storeName->isEmpty()) return {*storeName, display};
    if (!fullName.isEmpty()) return {display, QStringLiteral("@") + user};
    return {display, std::nullopt};
}

QString languageDisplayName(const QString& code) {
    QString c = code.toLower();
    // The mapped code is also what the fallback shows: "in" becomes "id", is not in the table, and
    // comes out as "ID".
    if (c == u"in") c = QStringLiteral("id");
    if (c == u"iw") c = QStringLiteral("he");
    if (c == u"ji") c = QStringLiteral("yi");
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"}, {"ar", "العربية"}, {"hi", "हिन्दी"}, {"bn", "বাংলা"}, {"mr", "मराठी"}, {"ta", "தமிழ்"},
        {"te", "తెలుగు"},  {"kn", "ಕನ್ನಡ"},   {"pa", "ਪੰਜਾਬੀ"}, {"gu", "ગુજરાતી"}, {"or", "ଓଡ଼ିଆ"}, {"ml", "മലയാളം"},
    };
    for (const auto& [key, name] : names) {
        if (c == QLatin1String(key)) return QString::fromUtf8(name);
    }
    return c.toUpper();
}

}  // namespace rodi

namespace rodi {

std::optional<DayAndShiftChips> dayAndShiftChipsOf(const DayAndShiftInputs& in) {
    const bool shiftOpen = in.openShift && in.openShift->isActive == 1;
    const bool dayOpen = in.openDayPosDate.has_value() || !in.sessionPosDate.trimmed().isEmpty();
    // With shift management on, either an active shift or a batch id in the session is enough to
    // show the chips; an open day does not count here.
    if (in.shiftManagement && !shiftOpen && in.sessionBatchId.trimmed().isEmpty()) return std::nullopt;
    if (!in.shiftManagement && !dayOpen) return std::nullopt;
    const auto orToday = [&](const QString& date) { return date.trimmed().isEmpty() ? in.today : date; };
    QString date;
    if (in.shiftManagement) {
        date = in.openShift ? orToday(in.openShift->posDate.value_or(QString())) : orToday(in.sessionPosDate);
    } else {
        date = in.openDayPosDate ? *in.openDayPosDate : orToday(in.sessionPosDate);
    }
    // Only the first ten characters are parsed, so a time part is ignored: "2024-03-05T10:00:00"
    // shows as "05 March, 2024". The locale is fixed, so the month name stays English whatever the
    // system language.
    const QDate parsed = QDate::fromString(date.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    const QString shown =
        parsed.isValid() ? QLocale(QLocale::English, QLocale::UnitedStates).toString(parsed, QStringLiteral("dd MMMM, yyyy"))
                         : date;
    QString user;
    if (in.openShift && !in.openShift->userName.isEmpty()) {
        user = in.openShift->userName;
    } else if (in.sessionUserName && !in.sessionUserName->isEmpty()) {
        user = *in.sessionUserName;
    } else {
        user = QStringLiteral("-");
    }
    return DayAndShiftChips{shown, user};
}

}  // namespace rodi
