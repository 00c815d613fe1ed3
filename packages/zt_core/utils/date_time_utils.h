#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zt_core {

// Raised by parseDate when the text does not fit the pattern.
class DateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every date and time text of the system. Patterns are those of DatePattern.
// Local time unless stated; "now" comes from a replaceable clock.
class DateTimeUtils {
public:
    // ---- the clock and the flavour switch ----
    static QDateTime now();
    // Empty restores the system clock.
    static void setClock(std::function<QDateTime()> clock);
    // Whether the sibling product's formats apply; the app configuration sets it.
    static void setSiblingFlavourCheck(std::function<bool()> check);

    // ---- current time ----
    static QString getCurrentDate(const QString& format = QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    static QString getCurrentDateOnly();
    static qint64 getCurrentTimeInMillis();

    // ---- formatting ----
    static QString formatDate(const QDateTime& moment, const QString& format = QStringLiteral("yyyy-MM-dd"));
    static QString formatTime(const QDateTime& moment);
    static QString formatDateToDDMMYYYY(const QDateTime& moment);
    static QString formatDateAsDayMonthYear(const QDateTime& moment);
    static QString displayOrderDate(const QDateTime& moment);
    static QString displayOrderTime(const QDateTime& moment);
    static QString displayOrderDateTime(const QDateTime& moment);
    static QString dateRangeReadable(const QDateTime& start, const QDateTime& end);

    // ---- back-office forms ----
    static QString serverLocalIso(const QDateTime& moment);
    static QString serverUtcIso(const QDateTime& moment);
    static QString serverStamp(const QDateTime& moment);
    // The date part of a business (POS) date as request bodies send it:
    // "2024-03-05T00:00:00.000" and "2024-03-05 10:15:00" give "2024-03-05";
    // a text that is empty or only white space is kept as it is.
    static QString posDateOnly(const QString& posDate);

    // ---- parsing ----
    // Throws DateFormatError when the text does not fit.
    static QDateTime parseDate(const QString& text, const QString& format = QStringLiteral("yyyy-MM-dd"));
    static std::optional<QDateTime> parseDateTime(const std::optional<QString>& text);
    static std::optional<QDateTime> parseFlexibleDate(const QString& text);
    static QString parseTimeStamp(const QString& text);

    // ---- readable texts ----
    static QString formatReadableDate(const std::optional<QString>& text);
    static QString formatReadableDateOnly(const QString& text);
    static QString differenceReadableFromString(const QString& text);
    static bool isCurrentDate(const QString& text);

    // ---- bounds ----
    static QDateTime startOfToday();
    static QDateTime endOfToday();
    static QDateTime startOfWeek();
    static QDateTime endOfWeek();
    static QDateTime startOfMonth();
    static QDateTime endOfMonth();
    static QDateTime startOfYear();
    static QDateTime endOfYear();
    static QDateTime addDays(const QDateTime& moment, int days);

    // ---- discount slots ----
    static QString formatDiscountSlotTime(const QString& time);
    // dayOfWeek 1 = Monday ... 7 = Sunday, brought into that range.
    static QString formatDiscountSlotLabel(int dayOfWeek, const QString& slotStartLocal, const QString& slotEndLocal);
    // Any slot record with dayOfWeek, slotStartLocal and slotEndLocal.
    template <typename Slot>
    static QString formatDiscountSlotLabel(const Slot& slot) {
        return formatDiscountSlotLabel(slot.dayOfWeek, slot.slotStartLocal, slot.slotEndLocal);
    }
    template <typename Slot>
    static QString formatDiscountSlotTooltip(const std::optional<std::vector<Slot>>& slotList) {
        if (!slotList) return {};
        QStringList labels;
        for (const Slot& slot : *slotList) labels << formatDiscountSlotLabel(slot);
        return labels.join(QLatin1Char('\n'));
    }
};

}  // namespace zt_core
