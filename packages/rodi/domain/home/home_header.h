#pragma once

#include <optional>

#include <QString>

namespace rodi {

// The avatar letters of a name: the first character of each part between
// runs of blanks, dots or underscores, upper-cased, at most two; "?" when
// nothing is left.
QString homeInitials(const QString& text);

// The account pop-up's header from the session's names.
struct AccountHeader {
    QString title;
    std::optional<QString> subtitle;
};
AccountHeader accountHeaderOf(const std::optional<QString>& storeName, const std::optional<QString>& userName,
                              const std::optional<QString>& firstName, const std::optional<QString>& lastName);

// A language code's own name (deprecated codes mapped first); a code of no
// listed language shows in capitals.
QString languageDisplayName(const QString& code);

}  // namespace rodi

namespace zt_core {
struct StoreShiftRequest;
}

namespace rodi {

// The business-date and shift-user chips of the home header; none when
// nothing is open that they could name.
struct DayAndShiftChips {
    QString posDate;  // "dd MMMM, yyyy", or the text unchanged when unreadable
    QString shiftUser;
};
struct DayAndShiftInputs {
    bool shiftManagement = false;
    const zt_core::StoreShiftRequest* openShift = nullptr;  // the open-shift state's request
    std::optional<QString> openDayPosDate;                  // the day state's, when a day is open
    QString sessionPosDate;
    QString sessionBatchId;
    std::optional<QString> sessionUserName;
    QString today;  // "yyyy-MM-dd"
};
std::optional<DayAndShiftChips> dayAndShiftChipsOf(const DayAndShiftInputs& in);

}  // namespace rodi
