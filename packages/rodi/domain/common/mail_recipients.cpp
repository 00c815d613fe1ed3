/*
 * Checks one mail address, returning the text of the first problem found.
 */
#include "rodi/domain/common/mail_recipients.h"

#include <algorithm>

#include "zt_core/utils/validation/form_validator.h"

namespace rodi {

std::optional<QString> recipientProblem(const QString& address) {
    // The validator's own message takes precedence over the general one below.
    if (auto invalid = zt_core::FormValidator::validateEmail(address)) return invalid;
    static const QString forbidden = QStringLiteral(";, \r\n");
    const bool unsafeInside = std::any_of(address.begin(), address.end(),
                                          [](QChar c) { return forbidden.contains(c); });
    // Exactly 254 characters still pass; 255 are refused.
    if (address.size() > kMaxRecipientLength || unsafeInside) return QStringLiteral("Enter a valid email address");
    return std::nullopt;
}

}  // namespace rodi
