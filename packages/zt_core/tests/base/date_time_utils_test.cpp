/*
 * Pins down the date helpers: display and server forms, parsing, elapsed time, period bounds and
 * discount slots. The fixture installs a clock that reads its now member, so a test moves time by
 * assigning now. TearDown clears that clock and the sibling flavour check, which are shared by all
 * tests in the process. Where an expected text depends on the zone, a ScopedZone sets TZ for the
 * block; elsewhere moments are built with local() in the zone the process has.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "zt_core/utils/date_pattern.h"
#include "zt_core/utils/date_time_utils.h"

using zt_core::DatePattern;
using zt_core::DateTimeUtils;

namespace {

// POSIX zone strings need no zone database: "XST+3:30" is three and a half hours west of UTC.
class ScopedZone {
public:
    // Both members read TZ before the body replaces it.
    explicit ScopedZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        // localtime_r need not look at TZ again by itself, so tzset makes the new zone take effect
        // at once.
        tzset();
    }
    ~ScopedZone() {
        // qgetenv gives an empty array for an unset variable as for an empty one, so the flag
        // decides between putting a value back and removing the variable.
        if (had_) qputenv("TZ", old_);
        else qunsetenv("TZ");
        tzset();
    }

private:
    bool had_;
    QByteArray old_;
};

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

class DateTimeUtilsTest : public ::testing::Test {
protected:
    // The lambda captures the fixture, not a copy of the time, so a new value of now counts from
    // the next call. It must be cleared before the fixture is destroyed.
    void SetUp() override { DateTimeUtils::setClock([this] { return now; }); }
    void TearDown() override {
        DateTimeUtils::setClock(nullptr);
        DateTimeUtils::setSiblingFlavourCheck(nullptr);
    }
    QDateTime now = local(2025, 5, 30, 12, 0, 0);  // a Friday
};

}  // namespace

TEST_F(DateTimeUtilsTest, ReadableDates) {
    struct Case {
        std::optional<QString> text;
        QString readable;
        QString dateOnly;
    };
    // Slashed dates read day first where that fits, so 05/03/2025 is 5 March; 12/31/2025 cannot,
    // as there is no month 31, and reads month first. Unreadable text is shown as it came, while
    // year 1, blanks and a missing value show nothing.
    const std::vector<Case> cases = {
        {"0001-01-01 00:00:00", "", ""},
        {"2025-03-05", "05 Mar 2025", "05 Mar 2025"},
        {"2025-03-05 14:07:00", "05 Mar 2025, 02:07 PM", "05 Mar 2025"},
        {"  2025-03-05 9:7 ", "05 Mar 2025, 09:07 AM", "05 Mar 2025"},
        {"05/03/2025", "05 Mar 2025", "05 Mar 2025"},
        {"12/31/2025", "31 Dec 2025", "31 Dec 2025"},
        {"05-03-2025", "05 Mar 2025", "05 Mar 2025"},
        {"05 March 2025", "05 March 2025", "05 Mar 2025"},  // the long month is read by the date-only form alone
        {"05 Mar 2025", "05 Mar 2025", "05 Mar 2025"},
        {"20250305", "05 Mar 2025", "05 Mar 2025"},
        {"no date", "no date", "no date"},
        {"   ", "", ""},
        {std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        const std::string label = c.text.value_or("<none>").toStdString();
        EXPECT_EQ(DateTimeUtils::formatReadableDate(c.text), c.readable) << label;
        EXPECT_EQ(DateTimeUtils::formatReadableDateOnly(c.text.value_or(QString())), c.dateOnly) << label;
    }
}

TEST_F(DateTimeUtilsTest, AZonedTextIsShownInLocalTime) {
    ScopedZone zone("IST-5:30");
    // POSIX zone strings count hours west as positive, so "IST-5:30" lies east of UTC: 08:37 plus
    // 5:30 is 14:07.
    EXPECT_EQ(DateTimeUtils::formatReadableDate(QString("2025-03-05T08:37:00Z")), "05 Mar 2025, 02:07 PM");
    const auto parsed = DateTimeUtils::parseFlexibleDate("2025-03-05T14:07:00+05:30");
    ASSERT_TRUE(parsed);
    // Compared in UTC, so the check does not depend on the zone the parsed value carries: 14:07
    // less 5:30 is 08:37.
    EXPECT_EQ(parsed->toUTC(), QDateTime(QDate(2025, 3, 5), QTime(8, 37), Qt::UTC));
}

TEST_F(DateTimeUtilsTest, DisplayForms) {
    const QDateTime m = local(2025, 3, 5, 14, 7, 3);
    EXPECT_EQ(DateTimeUtils::displayOrderDate(m), "05 Mar 2025");
    EXPECT_EQ(DateTimeUtils::displayOrderTime(m), "2:07 PM") << "a twelve-hour clock beside its AM or PM";
    EXPECT_EQ(DateTimeUtils::displayOrderDateTime(m), "05 Mar 2025  2:07 PM");
    // Just past midnight and noon, the hour is 12.
    EXPECT_EQ(DateTimeUtils::displayOrderTime(local(2025, 3, 5, 0, 5)), "12:05 AM");
    EXPECT_EQ(DateTimeUtils::displayOrderDateTime(local(2025, 3, 5, 12, 30)), "05 Mar 2025  12:30 PM");
    // With the check answering true, the same three calls put the month first, pad the hour and
    // place a comma before the time. It stays on until TearDown.
    DateTimeUtils::setSiblingFlavourCheck([] { return true; });
    EXPECT_EQ(DateTimeUtils::displayOrderDate(m), "Mar 5, 2025");
    EXPECT_EQ(DateTimeUtils::displayOrderTime(m), "02:07 PM");
    EXPECT_EQ(DateTimeUtils::displayOrderDateTime(m), "Mar 5, 2025, 02:07 PM");

    EXPECT_EQ(DateTimeUtils::formatDate(m), "2025-03-05");
    // Quoted text is copied as it stands, so the a in 'at' is not taken for the AM/PM marker. A
    // single d or h is not padded.
    EXPECT_EQ(DateTimeUtils::formatDate(m, "EEE, d MMMM yy 'at' h a"), "Wed, 5 March 25 at 2 PM");
    EXPECT_EQ(DateTimeUtils::formatTime(m), "14:07:03");
    EXPECT_EQ(DateTimeUtils::formatDateToDDMMYYYY(m), "05-03-2025");
    // The day and month are padded to two digits, but a three-digit year stays at three.
    EXPECT_EQ(DateTimeUtils::formatDateToDDMMYYYY(local(999, 1, 2)), "02-01-999");
    EXPECT_EQ(DateTimeUtils::formatDateAsDayMonthYear(m), "05 March 25");
    EXPECT_EQ(DateTimeUtils::dateRangeReadable(local(2025, 5, 1), local(2025, 5, 31, 23, 59)), "01-05-2025 to 31-05-2025");
    // "hh" is the 12-hour clock even without a marker, midnight and noon are 12.
    EXPECT_EQ(DatePattern::format(local(2025, 1, 1, 0, 5), "hh:mm"), "12:05");
    EXPECT_EQ(DatePattern::format(local(2025, 1, 1, 12, 5), "hh:mm a"), "12:05 PM");
}

TEST_F(DateTimeUtilsTest, CurrentTime) {
    // These readers take the present from the fixture's clock, which is why exact texts and
    // milliseconds can be expected.
    EXPECT_EQ(DateTimeUtils::getCurrentDate(), "2025-05-30 12:00:00");
    EXPECT_EQ(DateTimeUtils::getCurrentDate("yyyy-MM-dd"), "2025-05-30");
    EXPECT_EQ(DateTimeUtils::getCurrentDate("yyyy"), "2025");
    EXPECT_EQ(DateTimeUtils::getCurrentDateOnly(), "2025-05-30");
    EXPECT_EQ(DateTimeUtils::getCurrentTimeInMillis(), now.toMSecsSinceEpoch());
}

TEST_F(DateTimeUtilsTest, ServerForms) {
    const QDateTime m = local(2025, 3, 5, 9, 7, 3, 45);
    {
        ScopedZone zone("XST+3:30");
        // Here local time is 3:30 behind UTC, so the offset is written -03:30, opposite to the
        // sign in the zone string, and 09:07:03.045 becomes 12:37:03.045Z.
        EXPECT_EQ(DateTimeUtils::serverLocalIso(m), "2025-03-05T09:07:03.045-03:30");
        EXPECT_EQ(DateTimeUtils::serverUtcIso(m), "2025-03-05T12:37:03.045Z");
    }
    {
        ScopedZone zone("UTC0");
        EXPECT_EQ(DateTimeUtils::serverLocalIso(local(2025, 3, 5, 9, 7, 3)), "2025-03-05T09:07:03.000+00:00");
        // Zero is a real moment, not a missing one, and blanks around the number are ignored. The
        // text is in local time, hence the UTC zone for this block.
        EXPECT_EQ(DateTimeUtils::parseTimeStamp(" 0 "), "1970-01-01 00:00:00");
    }
    {
        ScopedZone zone("IST-5:30");
        // The input is in UTC and must be converted before it is written: 07:04:56.789 plus 5:30
        // is 12:34:56.789.
        EXPECT_EQ(DateTimeUtils::serverLocalIso(QDateTime(QDate(2026, 9, 10), QTime(7, 4, 56, 789), Qt::UTC)),
                  "2026-09-10T12:34:56.789+05:30");
    }
    // The stamp ends at the seconds; the 45 milliseconds of m are dropped.
    EXPECT_EQ(DateTimeUtils::serverStamp(m), "20250305090703");
    EXPECT_EQ(DateTimeUtils::parseTimeStamp("abc"), "");
    EXPECT_EQ(DateTimeUtils::parseTimeStamp(QString::number(local(2025, 3, 5, 9, 7, 3).toMSecsSinceEpoch())),
              "2025-03-05 09:07:03");
}

TEST_F(DateTimeUtilsTest, Parsing) {
    EXPECT_EQ(DateTimeUtils::parseDate("2025-03-05"), local(2025, 3, 5));
    EXPECT_EQ(DateTimeUtils::parseDate("2025-13-01"), local(2026, 1, 1));  // lenient: the month rolls over
    EXPECT_EQ(DateTimeUtils::parseDate("05 Mar 2025", "dd MMM yyyy"), local(2025, 3, 5));
    // parseDate reports unreadable text by throwing, where parseDateTime and parseFlexibleDate
    // return nullopt.
    EXPECT_THROW(DateTimeUtils::parseDate("5th March"), zt_core::DateFormatError);

    EXPECT_EQ(DateTimeUtils::parseDateTime(std::nullopt), std::nullopt);
    EXPECT_EQ(DateTimeUtils::parseDateTime(QString()), std::nullopt);
    // A date without a time is not enough for this reader. In the next case the fraction .123 is
    // accepted but dropped.
    EXPECT_EQ(DateTimeUtils::parseDateTime(QString("2025-03-05")), std::nullopt);
    EXPECT_EQ(DateTimeUtils::parseDateTime(QString("2025-03-05 14:07:00.123")), local(2025, 3, 5, 14, 7));

    EXPECT_EQ(DateTimeUtils::parseFlexibleDate(""), std::nullopt);
    EXPECT_EQ(DateTimeUtils::parseFlexibleDate("2025-02-30x"), std::nullopt);
    EXPECT_EQ(DateTimeUtils::parseFlexibleDate("31/12/2025"), local(2025, 12, 31));
    EXPECT_EQ(DateTimeUtils::parseFlexibleDate("12/31/2025"), local(2025, 12, 31));

    // The whole local day of now counts, from its first second to its last; the following midnight
    // is already another day.
    EXPECT_TRUE(DateTimeUtils::isCurrentDate("2025-05-30 00:00:00"));
    EXPECT_TRUE(DateTimeUtils::isCurrentDate("2025-05-30 23:59:59"));
    EXPECT_FALSE(DateTimeUtils::isCurrentDate("2025-05-31 00:00:00"));
    EXPECT_FALSE(DateTimeUtils::isCurrentDate("today"));
}

// Back offices write "no date" as zeros; rolled over they showed "30 Nov -002".
TEST_F(DateTimeUtilsTest, AllZerosIsNoDateInEveryReader) {
    for (const QString& text : {QString("0000-00-00 00:00:00"), QString("0000-00-00"),
                               QString("0000-00-00T00:00:00Z")}) {
        EXPECT_EQ(DateTimeUtils::parseDateTime(text), std::nullopt) << text.toStdString();
        EXPECT_EQ(DateTimeUtils::parseFlexibleDate(text), std::nullopt) << text.toStdString();
        EXPECT_EQ(DatePattern::parseIso(text), std::nullopt) << text.toStdString();
        EXPECT_EQ(DateTimeUtils::formatReadableDate(text), "") << text.toStdString();
        EXPECT_EQ(DateTimeUtils::formatReadableDateOnly(text), "") << text.toStdString();
        EXPECT_EQ(DateTimeUtils::differenceReadableFromString(text), "") << text.toStdString();
        EXPECT_FALSE(DateTimeUtils::isCurrentDate(text)) << text.toStdString();
    }
    // The leniency that turns month 13 into the next January must not extend to month 0 and day 0.
    EXPECT_THROW(DateTimeUtils::parseDate("0000-00-00"), zt_core::DateFormatError);
    // A zero time on a real date is still a date.
    EXPECT_TRUE(DateTimeUtils::parseDateTime(QString("2025-03-05 00:00:00")).has_value());
}

TEST_F(DateTimeUtilsTest, MomentsOutsideTheRangeAndForeignDigitsDoNotRead) {
    // The date is valid, the moment is not: formatting it read the month table at -1.
    EXPECT_EQ(DateTimeUtils::parseDateTime(QString("999999999-01-01 00:00:00")), std::nullopt);
    EXPECT_EQ(DateTimeUtils::parseFlexibleDate("999999999-01-01"), std::nullopt);
    // An invalid moment gives an empty text even for a pattern that asks for day and month names.
    EXPECT_EQ(DatePattern::format(QDateTime(), "EEE, dd MMM MMMM yyyy HH:mm a"), "");
    // Display falls back to the text itself when it cannot be read, as it does for the foreign
    // digits below.
    EXPECT_EQ(DateTimeUtils::formatReadableDate(QString("999999999-01-01")), "999999999-01-01");

    // Arabic-Indic digits read as year 0 before: they are refused, in every reader.
    const QString arabicIndic = QString::fromUtf8("٢٠٢٥-٠٣-٠٥ ١٤:٠٧:٠٠");
    EXPECT_EQ(DateTimeUtils::parseDateTime(arabicIndic), std::nullopt);
    EXPECT_EQ(DateTimeUtils::parseFlexibleDate(arabicIndic), std::nullopt);
    EXPECT_EQ(DateTimeUtils::parseFlexibleDate(QString::fromUtf8("٢٠٢٥-٠٣-٠٥")), std::nullopt);
    EXPECT_EQ(DateTimeUtils::formatReadableDate(arabicIndic), arabicIndic);
    EXPECT_THROW(DateTimeUtils::parseDate(QString::fromUtf8("٢٠٢٥-٠٣-٠٥")), zt_core::DateFormatError);
}

TEST_F(DateTimeUtilsTest, ElapsedText) {
    struct Case {
        QString moment;
        QString text;
    };
    // Measured back from 12:00. Thirty seconds round down to 0m, and 09:55 is 125 minutes ago, so
    // 2h 5m. The hours part is left out when it is zero, and hours are not gathered into days: a
    // full day reads 24h 0m.
    const std::vector<Case> cases = {{"2025-05-30 11:59:30", "0m"},
                                     {"2025-05-30 09:55:00", "2h 5m"},
                                     {"2025-05-30 11:00:00", "1h 0m"},
                                     {"2025-05-29 12:00:00", "24h 0m"},
                                     {"bad", ""}};
    for (const auto& c : cases) EXPECT_EQ(DateTimeUtils::differenceReadableFromString(c.moment), c.text) << c.moment.toStdString();
}

TEST_F(DateTimeUtilsTest, PeriodBounds) {
    EXPECT_EQ(DateTimeUtils::startOfToday(), local(2025, 5, 30));
    EXPECT_EQ(DateTimeUtils::endOfToday(), local(2025, 5, 30, 23, 59, 59));
    // Weeks run from Monday to Sunday, so Friday 30 May belongs to 26 May through 1 June, and the
    // end falls in the next month.
    EXPECT_EQ(DateTimeUtils::startOfWeek(), local(2025, 5, 26));
    EXPECT_EQ(DateTimeUtils::endOfWeek(), local(2025, 6, 1, 23, 59, 59));
    EXPECT_EQ(DateTimeUtils::startOfMonth(), local(2025, 5, 1));
    EXPECT_EQ(DateTimeUtils::endOfMonth(), local(2025, 5, 31, 23, 59, 59));
    EXPECT_EQ(DateTimeUtils::startOfYear(), local(2025, 1, 1));
    EXPECT_EQ(DateTimeUtils::endOfYear(), local(2025, 12, 31, 23, 59, 59));
    now = local(2024, 2, 10, 8, 0);
    // 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(DateTimeUtils::endOfMonth(), local(2024, 2, 29, 23, 59, 59));
    now = local(2025, 6, 2, 0, 0, 1);  // a Monday
    // On a Monday the week starts that same day, not seven days earlier.
    EXPECT_EQ(DateTimeUtils::startOfWeek(), local(2025, 6, 2));
    EXPECT_EQ(DateTimeUtils::addDays(local(2025, 3, 5, 10), -3), local(2025, 3, 2, 10));
}

TEST_F(DateTimeUtilsTest, DiscountSlots) {
    // The label and tooltip formatters accept this type local to the test, so they can rely on
    // nothing but its field names.
    struct Slot {
        int dayOfWeek;
        QString slotStartLocal;
        QString slotEndLocal;
    };
    EXPECT_EQ(DateTimeUtils::formatDiscountSlotTime("18:30"), "06:30 PM");
    EXPECT_EQ(DateTimeUtils::formatDiscountSlotTime("09:05:59"), "09:05 AM");
    EXPECT_EQ(DateTimeUtils::formatDiscountSlotTime("2024-01-01T00:15:00"), "12:15 AM");
    // An hour or minute out of range leaves the text unchanged.
    EXPECT_EQ(DateTimeUtils::formatDiscountSlotTime("25:99"), "25:99");
    EXPECT_EQ(DateTimeUtils::formatDiscountSlotLabel(Slot{0, "18:30", "21:00"}), "Mon, 06:30 PM - 09:00 PM");
    // Days count from Monday as 1, as the 5 for Fri and 6 for Sat below show. Numbers outside the
    // week go to the nearest end instead of wrapping: 0 above is Mon, and 9 is Sun, not Tue.
    EXPECT_EQ(DateTimeUtils::formatDiscountSlotLabel(Slot{9, "10:00", "late"}), "Sun, 10:00 AM - late");
    EXPECT_EQ(DateTimeUtils::formatDiscountSlotTooltip(std::optional<std::vector<Slot>>{{{5, "10:00", "11:00"}, {6, "12:00", "13:00"}}}),
              "Fri, 10:00 AM - 11:00 AM\nSat, 12:00 PM - 01:00 PM");
    // No list at all gives an empty tooltip.
    EXPECT_EQ(DateTimeUtils::formatDiscountSlotTooltip(std::optional<std::vector<Slot>>{}), "");
}
