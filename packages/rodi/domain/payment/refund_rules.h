#pragma once

#include <map>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/models/sale/payment_request.h"
#include "rodi/domain/payment/payment_page_rules.h"

// How much of a refund may still go back through each tender, in hundredths.
namespace rodi::payment {

using RefundByMode = std::map<zt_core::PaymentKeys, qint64>;

// What the order's tenders took, less what this refund already chose; an
// issued credit note eats into the order's other tenders in the order they
// were paid, never into credit sales or credit notes.
RefundByMode remainingRefundByMode(const zt_core::PaymentRequest& request, const Tenders& chosen);
// What may still go back through tenders other than the Nector loyalty one.
qint64 settleableRefundTotal(const zt_core::PaymentRequest& request, const Tenders& chosen);
qint64 refundCap(const zt_core::PaymentRequest& request, const Tenders& chosen, zt_core::PaymentKeys key);
// A tender may be chosen for a refund when its cap is above 0, or the
// refund is of nothing and the tender is No Charge.
bool mayRefundThrough(qint64 capMinor, qint64 totalMinor, zt_core::PaymentKeys key);

struct VoidIds {
    QString voidId;
    QString transactionNumber;
};
VoidIds voidIdsFor(const zt_core::PaymentRequest& request, const QString& tenderKey);

// "yyyy-MM-dd HH:mm:ss" of today's local date; a missing or unreadable time
// is not today.
bool isCreatedToday(const std::optional<QString>& creationTimeLocal, const QDate& today);

struct SettlementContext {
    bool isRefund = true;
    bool cashRefundSettlement = false;       // "enableCashRefundSettlement"
    bool crossStoreCreditNote = false;       // "enableCrossStoreCreditNoteRedemption"
    bool previousDateCreditNote = false;     // "enablePreviousDateVoidThroughCreditNote"
    bool nectorEnabled = false;
    bool nectorWalletFound = false;
    std::optional<qint64> signedInStoreId;
    QDate today;
};
bool showCashSettlement(const zt_core::PaymentRequest& request, const SettlementContext& context);
bool showIssueCreditNote(const zt_core::PaymentRequest& request, const SettlementContext& context);
bool showNectorWalletSettlement(const zt_core::PaymentRequest& request, const SettlementContext& context);

// The void a refund through a tender sends (a bank transfer starts a new
// transfer on the rail); none for the USSD bank choice and the tenders that
// are never paid back. A credit note's caller makes sure of a customer first.
struct VoidEventInput {
    zt_core::Payment mode;
    zt_core::AcceptPaymentModel model;
    QString voidId;
    std::optional<QString> transactionNumber;
    zt_payment::PaymentProviderType provider = zt_payment::ZTDefaultProvider{};
};
std::optional<zt_payment::PaymentEvent> voidEventFor(const VoidEventInput& input);

}  // namespace rodi::payment
