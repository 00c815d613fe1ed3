// Date texts from answers, stored rows and typed fields, read and shown again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "zt_core/utils/date_pattern.h"
#include "zt_core/utils/date_time_utils.h"
#include "quiet_console.h"

using namespace zt_core;

// Silences both log sinks before the first input is run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceDeveloperConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The length is passed along, so zero bytes inside the input stay in the text, and bytes that
    // are not valid UTF-8 become replacement characters.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The three readers are tried independently on the same text; one that gives no moment is
    // skipped, and the checks below run on the result of the others.
    for (const auto& moment : {DateTimeUtils::parseDateTime(text), DateTimeUtils::parseFlexibleDate(text),
                               DatePattern::parseIso(text)}) {
        if (!moment) continue;
        // A back office's "no date" never reads as a moment.
        if (text.startsWith(QStringLiteral("0000-00-00"))) std::abort();
        // Years with more than four digits or before year 1 are exempt from the round trip, but
        // are still formatted below.
        if (moment->date().year() >= 1 && moment->date().year() <= 9999) {
            // What the terminal writes of a moment must read back as that moment.
            const auto iso = DatePattern::parseIso(DateTimeUtils::serverLocalIso(*moment));
            if (!iso || *iso != *moment) std::abort();
            // The stored pattern ends at seconds, so 10:20:30.456 is first cut to 10:20:30.000;
            // compared uncut, it could not match what is read back.
            const QDateTime seconds = moment->addMSecs(-moment->time().msec());
            const auto stored = DateTimeUtils::parseDateTime(DatePattern::format(seconds, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            if (!stored || *stored != seconds) std::abort();
        }
        (void)DatePattern::format(*moment, QStringLiteral("EEEE, dd MMMM yyyy hh:mm:ss.SSS a"));
        (void)DateTimeUtils::serverLocalIso(*moment);
        (void)DateTimeUtils::serverStamp(*moment);
    }
    (void)DateTimeUtils::formatReadableDate(text);
    (void)DateTimeUtils::formatReadableDateOnly(text);
    (void)DateTimeUtils::parseTimeStamp(text);
    (void)DateTimeUtils::formatDiscountSlotTime(text);
    // A DateFormatError is an accepted answer to unreadable text; another exception type would
    // escape and end the run.
    try {
        (void)DatePattern::format(DateTimeUtils::parseDate(text, QStringLiteral("dd MMM yyyy HH:mm")),
                                  QStringLiteral("dd MMM yyyy"));
    } catch (const DateFormatError&) {
    }
    return 0;
}
