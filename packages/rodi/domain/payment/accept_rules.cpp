/*
 * Works out how much a tender may take, what change goes back and which refusal to show, all from
 * its arguments and without state. Amounts arrive as doubles but are compared as whole minor
 * units, so floating-point noise does not decide a limit. maxAllowedMinor yields a limit in the
 * unit that acceptsRefundText, while typing, and acceptAmount, on Accept, take as `maxMinor`.
 * Dividing by 100.0 on the way back relies on toMinorUnits counting hundredths.
 */
#include "rodi/domain/payment/accept_rules.h"

#include "zt_core/utils/minor_units.h"

namespace rodi::payment {

qint64 maxAllowedMinor(const QString& tenderKey, double sheetAmount, std::optional<double> refundCap,
                       std::optional<double> settleableTotal) {
    const bool settleable = tenderKey == QLatin1String("PAYMENT_CASH") || tenderKey == QLatin1String("PAYMENT_NECTOR");
    // Each tender looks at one limit only, and the sheet amount stands in when that one is
    // missing. Cash with a refundCap of 20, no settleableTotal and a sheet of 50 may take 50; the
    // 20 is not consulted.
    return zt_core::toMinorUnits((settleable ? settleableTotal : refundCap).value_or(sheetAmount));
}

double readAmount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

zt_core::AcceptPaymentModel editedModel(const zt_core::AcceptPaymentModel& model, const QString& text,
                                        double sheetAmount, bool isRefund) {
    const double entered = readAmount(text);
    const qint64 change = zt_core::toMinorUnits(entered) - zt_core::toMinorUnits(sheetAmount);
    zt_core::AcceptPaymentModel::Changes changes;
    // 100 entered against 87.50 gives 10000 - 8750 = 1250, so 12.50 goes back; an amount below the
    // sheet's gives 0, not a negative change.
    changes.changeBack = !isRefund && change > 0 ? static_cast<double>(change) / 100.0 : 0.0;
    return model.copyWith(entered, changes);
}

bool acceptsRefundText(const QString& text, qint64 maxMinor) {
    const QString trimmed = text.trimmed();
    // Empty text has to pass, or the field could not be cleared for a new amount.
    if (trimmed.isEmpty()) return true;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok) return true;
    return zt_core::toMinorUnits(value) <= maxMinor;
}

std::variant<zt_core::AcceptPaymentModel, QString> acceptAmount(const zt_core::AcceptPaymentModel& model,
                                                                const zt_core::Payment& tender, double sheetAmount,
                                                                qint64 maxMinor) {
    const qint64 entered = zt_core::toMinorUnits(model.amount());
    // Zero is acceptable in one case: a no-charge tender on a sheet with nothing due.
    const bool freeNoCharge =
        tender.key == QLatin1String("PAYMENT_NO_CHARGE") && sheetAmount <= 0 && entered == 0;
    if (entered <= 0 && !freeNoCharge) return QStringLiteral("Amount should be greater than 0");
    if (entered > maxMinor) {
        if (tender.name != QLatin1String("Cash"))
            return QStringLiteral("Amount should be less than or equal to ");
        // Excess cash is capped, not refused: 100 entered with a maximum of 8750 returns a model
        // of 87.50 with 12.50 change.
        zt_core::AcceptPaymentModel::Changes changes;
        changes.changeBack = static_cast<double>(entered - maxMinor) / 100.0;
        changes.originalPayable = model.originalPayable();
        return model.copyWith(static_cast<double>(maxMinor) / 100.0, changes);
    }
    return model;
}

std::optional<QString> cardDetailsRefusal(const QString& tenderKey, const CardDetailsInput& in) {
    if (in.isRefund || !in.verifyingFlavour) return std::nullopt;
    if (tenderKey != QLatin1String("PAYMENT_CARD")) return std::nullopt;
    // While the external flow is pending and no manual approval was given, there are no details to
    // ask for yet.
    if (in.supportsExternalPendingFlow && !in.manualCardApproved) return std::nullopt;
    if (in.transactionNumber.isEmpty()) return QStringLiteral("Enter Transaction Number");
    // In the sibling flavour an empty lastFourDigits is reported as a missing POS device.
    if (in.lastFourDigits.isEmpty())
        return in.siblingFlavour ? QStringLiteral("Select POS Device") : QStringLiteral("Enter Last 4 Digits");
    // The text "Card Type" counts as nothing chosen.
    if (in.cardType.isEmpty() || in.cardType == QLatin1String("Card Type")) return QStringLiteral("Select Card Type");
    return std::nullopt;
}

QString billingUserQuery(const QString& typed) { return typed.trimmed().toLower(); }

// `query` must already be lower-cased, as billingUserQuery returns it, since just the user name is
// lowered here: "An" would not find "Anna". An empty query keeps all users, in their order.
std::vector<zt_core::UserInfo> matchingBillingUsers(const std::vector<zt_core::UserInfo>& users,
                                                    const QString& query) {
    std::vector<zt_core::UserInfo> matching;
    for (const auto& user : users)
        if (query.isEmpty() || user.userName.toLower().contains(query)) matching.push_back(user);
    return matching;
}

QString billingUsersEmptyMessage(bool anyUsers, const QString& typed) {
    if (!anyUsers) return QStringLiteral("No billing users available");
    return QStringLiteral("No users match \"%1\"").arg(typed);
}

}  // namespace rodi::payment
