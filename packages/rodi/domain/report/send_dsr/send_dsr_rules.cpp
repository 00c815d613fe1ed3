/*
 * Decides which recipients a report may go to: what a typed address does to the chips, which
 * remembered addresses are suggested and whether the user may choose freely. Most of it is plain
 * functions over their arguments. Only the session lookup at the end is asynchronous, and it hands
 * what it found to the same plain function that builds the mode.
 */
#include "rodi/domain/report/send_dsr/send_dsr_rules.h"

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/validation/form_validator.h"

namespace rodi {

QString tooManyRecipientsMessage() { return QStringLiteral("At most 50 recipients"); }

QString unconfirmedSendMessage() { return QStringLiteral("The back office did not confirm that the report was sent"); }

// The order of the checks matters. A repeat is dropped before the count is looked at, so retyping
// an existing chip in a full list clears the field instead of showing the limit message.
RecipientCommit commitRecipient(QStringList& recipients, const QString& text) {
    const QString address = text.trimmed();
    RecipientCommit outcome;
    if (address.isEmpty()) return outcome;
    if (auto problem = recipientProblem(address)) {
        outcome.error = problem;
        return outcome;
    }
    outcome.clearInput = true;
    if (recipients.contains(address, Qt::CaseInsensitive)) return outcome;
    if (recipients.size() >= kMaxDsrRecipients) {
        // Taken back so that the refused text stays in the field beside its message. With 50 chips
        // present, 50 >= 50 refuses the next one.
        outcome.clearInput = false;
        outcome.error = tooManyRecipientsMessage();
        return outcome;
    }
    recipients.append(address);
    outcome.added = true;
    return outcome;
}

QStringList dsrSuggestions(const QStringList& history, const QStringList& recipients, const QString& typed) {
    const QString query = typed.trimmed().toLower();
    QStringList out;
    if (query.isEmpty()) return out;
    for (const QString& entry : history) {
        const QString lower = entry.toLower();
        // For the text "an" the entry "Ann" is offered; for "ann" it is not, as there is nothing
        // left to complete.
        if (!lower.contains(query) || lower == query) continue;
        if (recipients.contains(entry, Qt::CaseInsensitive) || !isSendableRecipient(entry)) continue;
        out.append(entry);
    }
    return out;
}

QStringList distinctRecipients(const QStringList& addresses) {
    QStringList out;
    for (const QString& raw : addresses) {
        const QString address = raw.trimmed();
        if (!address.isEmpty() && !out.contains(address, Qt::CaseInsensitive)) out.append(address);
    }
    return out;
}

QString sendDsrSubtitle(const QString& fromDate, const QString& toDate, const QString& deviceID) {
    const QString scope = deviceID.trimmed().isEmpty() ? QStringLiteral("All Devices") : QStringLiteral("This Device");
    return fromDate + QStringLiteral(" \u2013 ") + toDate + QStringLiteral(" \u2022 ") + scope;
}

// An unknown permission reads as not held. The brand e-mail is passed on untrimmed in both modes;
// only the copy in the recipients is trimmed, and one that cannot be sent to leaves the fixed mode
// without recipients.
RecipientMode recipientModeFor(std::optional<bool> holdsKey, const std::optional<QString>& brandEmail) {
    RecipientMode mode;
    mode.brandEmail = brandEmail;
    mode.editable = holdsKey.value_or(false);
    if (!mode.editable && brandEmail) {
        const QString trimmed = brandEmail->trimmed();
        if (isSendableRecipient(trimmed)) mode.recipients.append(trimmed);
    }
    return mode;
}

namespace {

// Turns a throwing lookup in the service locator into null, so that the caller can skip that step.
template <typename T>
std::shared_ptr<T> registeredOrNone() {
    try {
        return zt_core::CoreDependencyInjection::inject<T>();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

// The two lookups do not depend on each other: without a user id or a permission use case the
// brand e-mail is still read.
QCoro::Task<RecipientMode> resolveRecipientMode() {
    // Nobody signed in holds no right: a session without a user id is
    // offered the brand e-mail only, as a failed check is.
    std::optional<bool> holdsKey;
    if (const std::optional<qint64> userId = sessionUserIdNumber()) {
        if (auto verify = registeredOrNone<zt_auth::VerifyEmployeePermissionUseCase>()) {
            auto asking = verify->call(userId, kSendDsrPermission);
            const zt_core::Resource<bool> answer = co_await std::move(asking);
            // An Error leaves the value unset, which counts as not holding the right.
            if (const auto* held = std::get_if<zt_core::Result<bool>>(&answer)) holdsKey = held->data;
        }
    }
    std::optional<QString> brandEmail;
    if (const std::optional<qint64> chainId = zt_auth::SessionManager::instance().chainID()) {
        if (auto chains = registeredOrNone<GetChainUseCase>()) {
            auto reading = chains->getChainById(*chainId);
            const zt_core::Resource<zt_core::ChainDetail> chain = co_await std::move(reading);
            if (const auto* found = std::get_if<zt_core::Result<zt_core::ChainDetail>>(&chain)) {
                if (!found->data.brandEmail.trimmed().isEmpty()) brandEmail = found->data.brandEmail;
            }
        }
    }
    co_return recipientModeFor(holdsKey, brandEmail);
}

}  // namespace rodi
