#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_request.h"

// Which of the store's modes a bill offers, which are enabled, how they are
// labelled and which shortcut taps which.
namespace rodi::payment {

// The credit note a sale may always take when the store has none.
zt_core::Payment builtInCreditNotePayment();

std::vector<zt_core::Payment> paymentModesForBill(const std::vector<zt_core::Payment>& modes,
                                                  const zt_core::PaymentRequest& request);

struct EnabledContext {
    bool isRefund = false;
    qint64 totalMinor = 0;
    qint64 refundCapMinor = 0;     // of the mode, given the chosen tenders
    bool hasConfiguration = false;  // the store configured a terminal for the mode
};
bool isPaymentEnabled(const zt_core::Payment& mode, const EnabledContext& context);

// `displayName` is the known display name of the key, or the key itself.
QString paymentLabel(const zt_core::Payment& mode, const QString& displayName);

// "pay_cash" taps "PAYMENT_CASH" and so on; any other id taps nothing.
std::optional<QString> shortcutPaymentKey(const QString& shortcutId);
// The shortcut whose label a mode's tile shows.
std::optional<QString> shortcutIdForKey(const QString& key);
// The first loaded mode of the key, before the bill's filter.
std::optional<zt_core::Payment> modeForShortcut(const std::vector<zt_core::Payment>& loaded,
                                                const QString& shortcutId);

}  // namespace rodi::payment
