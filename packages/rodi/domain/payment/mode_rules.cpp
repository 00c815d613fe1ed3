/*
 * Picks the payment modes a bill offers, tells which of them can be used, and maps shortcut ids to
 * mode keys and back. Modes are told apart by `key`, not by name. Being offered and being enabled
 * are separate questions, answered by paymentModesForBill and isPaymentEnabled; modeForShortcut
 * searches the list it is given and applies neither.
 */
#include "rodi/domain/payment/mode_rules.h"

#include "zt_core/models/sale/payment_keys.h"

namespace rodi::payment {

using zt_core::PaymentKeys;

// The key must stay the one paymentModesForBill searches for; otherwise a list passed through it
// twice would gain a second note.
zt_core::Payment builtInCreditNotePayment() {
    zt_core::Payment note;
    note.id = 13;
    note.name = QStringLiteral("Credit Note");
    note.printName = QStringLiteral("Credit Note");
    note.key = QStringLiteral("PAYMENT_CREDIT_NOTE");
    note.isSystemIntegrated = false;
    return note;
}

std::vector<zt_core::Payment> paymentModesForBill(const std::vector<zt_core::Payment>& modes,
                                                  const zt_core::PaymentRequest& request) {
    std::vector<zt_core::Payment> offered;
    for (const auto& mode : modes) {
        if (request.isCreditSettlementRequest() &&
            (mode.key == QLatin1String("PAYMENT_NECTOR") || mode.key == QLatin1String("PAYMENT_NECTOR_LOYALITY")))
            continue;
        offered.push_back(mode);
    }
    // A bill with preset payment ids, a refund, a credit settlement or an added balance gets the
    // store's modes without the built-in note.
    if (!request.paymentIds.isEmpty() || request.isRefundRequest() || request.isCreditSettlementRequest() ||
        request.isAddBalanceRequest())
        return offered;
    // The store's own credit note wins. Otherwise the built-in one goes last: cash and card on a
    // plain sale become cash, card, credit note.
    for (const auto& mode : offered)
        if (mode.key == QLatin1String("PAYMENT_CREDIT_NOTE")) return offered;
    offered.push_back(builtInCreditNotePayment());
    return offered;
}

bool isPaymentEnabled(const zt_core::Payment& mode, const EnabledContext& context) {
    const PaymentKeys key = zt_core::paymentKeysFromKey(mode.key);
    if (context.isRefund) {
        // A refund needs room under the mode's cap, except for no charge on a zero total: with
        // total 0 and cap 0, no charge is enabled and cash is not.
        if (context.totalMinor > 0 || key != PaymentKeys::noCharge) return context.refundCapMinor > 0;
        return true;
    }
    switch (key) {
        case PaymentKeys::aliPay:
        case PaymentKeys::aaniPay:
        case PaymentKeys::wechatPay:
        case PaymentKeys::npci:
        case PaymentKeys::upi:
            // These five are held back only when system integrated with no terminal configured; a
            // non-integrated one needs no configuration.
            return !(mode.isSystemIntegrated && !context.hasConfiguration);
        default:
            return true;
    }
}

QString paymentLabel(const zt_core::Payment& mode, const QString& displayName) {
    // A display name equal to the key means no name is known, so the mode's own name is used, or
    // the key when that is blank.
    if (displayName != mode.key) return displayName;
    const QString name = mode.name.trimmed();
    return name.isEmpty() ? mode.key : name;
}

std::optional<QString> shortcutPaymentKey(const QString& shortcutId) {
    if (shortcutId == QLatin1String("pay_cash")) return QStringLiteral("PAYMENT_CASH");
    if (shortcutId == QLatin1String("pay_card")) return QStringLiteral("PAYMENT_CARD");
    if (shortcutId == QLatin1String("pay_upi")) return QStringLiteral("PAYMENT_UPI");
    return std::nullopt;
}

// Mirrors shortcutPaymentKey; a new shortcut has to be added to both, or its tile and its tap
// would disagree.
std::optional<QString> shortcutIdForKey(const QString& key) {
    if (key == QLatin1String("PAYMENT_CASH")) return QStringLiteral("pay_cash");
    if (key == QLatin1String("PAYMENT_CARD")) return QStringLiteral("pay_card");
    if (key == QLatin1String("PAYMENT_UPI")) return QStringLiteral("pay_upi");
    return std::nullopt;
}

// Gives nothing both for an unknown shortcut and for a known one whose mode the store has not
// loaded.
std::optional<zt_core::Payment> modeForShortcut(const std::vector<zt_core::Payment>& loaded,
                                                const QString& shortcutId) {
    const auto key = shortcutPaymentKey(shortcutId);
    if (!key) return std::nullopt;
    for (const auto& mode : loaded)
        if (mode.key == *key) return mode;
    return std::nullopt;
}

}  // namespace rodi::payment
