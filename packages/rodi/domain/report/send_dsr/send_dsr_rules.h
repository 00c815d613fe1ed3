#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/common/mail_recipients.h"

namespace rodi {

// The rules of sending the sales report by e-mail that hold no widget: which
// addresses may be sent to, what committing a typed address does, what the
// suggestions offer and who may choose the recipients.

// The employee permission that allows a free choice of recipients.
inline const QString kSendDsrPermission = QStringLiteral("ENABLE_SEND_DSR_APP");
// One request never names more recipients than this.
inline constexpr int kMaxDsrRecipients = kMaxMailRecipients;

// "At most 50 recipients", shown under the field for the 51st.
QString tooManyRecipientsMessage();
// Under the field when the back office answered without confirming the send.
QString unconfirmedSendMessage();

// What committing a text (typed, or a chosen suggestion) did to the chips.
struct RecipientCommit {
    bool added = false;       // a new chip at the end
    bool clearInput = false;  // the field empties (also for a dropped duplicate)
    std::optional<QString> error;  // shown under the field; the typed text stays
};
// Trimmed; an empty text does nothing. An invalid one gives the validator's
// message; one equal to a chip ignoring case is dropped silently; the 51st
// gives tooManyRecipientsMessage().
RecipientCommit commitRecipient(QStringList& recipients, const QString& text);

// The remembered addresses offered for the typed text, in history order: those
// whose lower-cased form contains the trimmed, lower-cased text, except the
// exact typed text, the chips (ignoring case) and any that could not be sent
// to. Nothing for a blank text.
QStringList dsrSuggestions(const QStringList& history, const QStringList& recipients, const QString& typed);

// Trimmed, empty ones dropped, and each equal ignoring case to an earlier one
// dropped (the first written form stays).
QStringList distinctRecipients(const QStringList& addresses);

// "2026-12-01 – 2026-12-17 • This Device" when the device id is not blank,
// else "... • All Devices".
QString sendDsrSubtitle(const QString& fromDate, const QString& toDate, const QString& deviceID);

// Who may choose the recipients.
struct RecipientMode {
    bool editable = false;  // free entry; otherwise only the brand e-mail
    std::optional<QString> brandEmail;
    // The recipients the sheet starts with: none in free entry; in fixed mode
    // the trimmed brand e-mail when it can be sent to.
    QStringList recipients;
};
// `holdsKey` is none when nobody with a numeric user id is signed in or the
// check failed: both count as not holding the key.
RecipientMode recipientModeFor(std::optional<bool> holdsKey, const std::optional<QString>& brandEmail);

// The mode of the signed-in session: the permission asked of
// VerifyEmployeePermissionUseCase for the session's user, the brand e-mail
// read from the chain (GetChainUseCase); a failed lookup gives none. Never throws.
QCoro::Task<RecipientMode> resolveRecipientMode();

}  // namespace rodi
