#pragma once

#include <optional>

#include <QString>

namespace rodi {

// The addresses the till hands to the back office for it to mail a document
// to (the sales report, a purchase order), shared by every form that sends
// them.

// One request never names more recipients than this.
inline constexpr int kMaxMailRecipients = 50;
// The longest address a mail system accepts.
inline constexpr int kMaxRecipientLength = 254;

// Why an address cannot be sent to, or none. It must pass
// FormValidator::validateEmail, be at most 254 characters and hold no ";",
// ",", space, CR or LF: the back office splits the recipients at those, so
// one inside an address would add recipients of its own.
std::optional<QString> recipientProblem(const QString& address);
inline bool isSendableRecipient(const QString& address) { return !recipientProblem(address); }

}  // namespace rodi
