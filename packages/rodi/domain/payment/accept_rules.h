#pragma once

#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/models/user/user_info.h"

// The accept sheet's amount rules and the billing user filter.
namespace rodi::payment {

// Cash and the Nector wallet may pay back up to the settleable total, every
// other tender up to its own cap; a sale up to the amount due.
qint64 maxAllowedMinor(const QString& tenderKey, double sheetAmount, std::optional<double> refundCap,
                       std::optional<double> settleableTotal);

double readAmount(const QString& text);
// The model after an edit of the amount text. A refund hands back no change.
zt_core::AcceptPaymentModel editedModel(const zt_core::AcceptPaymentModel& model, const QString& text,
                                        double sheetAmount, bool isRefund);
// The refund's keystroke filter: empty or unreadable text passes (the
// pattern filter refuses letters), a number above the maximum does not.
bool acceptsRefundText(const QString& text, qint64 maxMinor);

// The zero and maximum rules of Accept: the model handed back, or the message.
std::variant<zt_core::AcceptPaymentModel, QString> acceptAmount(const zt_core::AcceptPaymentModel& model,
                                                                const zt_core::Payment& tender, double sheetAmount,
                                                                qint64 maxMinor);

// The card details a verifying flavour asks for, first missing first.
struct CardDetailsInput {
    bool isRefund = false;
    bool verifyingFlavour = false;  // the sibling product or the network flavour
    bool siblingFlavour = false;
    bool supportsExternalPendingFlow = false;
    bool manualCardApproved = false;
    QString transactionNumber;
    QString lastFourDigits;
    QString cardType;
};
std::optional<QString> cardDetailsRefusal(const QString& tenderKey, const CardDetailsInput& input);

QString billingUserQuery(const QString& typed);
std::vector<zt_core::UserInfo> matchingBillingUsers(const std::vector<zt_core::UserInfo>& users,
                                                    const QString& query);
QString billingUsersEmptyMessage(bool anyUsers, const QString& typed);

}  // namespace rodi::payment
