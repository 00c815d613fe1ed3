/*
 * Works out how much of a refund each payment mode can still take, which ids and event a void
 * needs, and which settlement choices to show. The amount rules share one base:
 * remainingRefundByMode builds a per-mode map from the order's splits and the tenders already
 * chosen, and refundCap and settleableRefundTotal limit it by what is still open on the whole
 * refund. Amounts are whole hundredths in qint64, so sums and comparisons are exact. The functions
 * keep no state, so a caller asks again after the chosen tenders change.
 */
#include "rodi/domain/payment/refund_rules.h"

#include <algorithm>

#include "zt_core/utils/minor_units.h"

namespace rodi::payment {

using zt_core::PaymentKeys;

// Works in three passes: add up the splits, subtract the chosen tenders, then spread issued credit
// notes over what is left. With cash 6000 and card 4000 paid and a credit note of 7000 issued,
// cash drops to 0 and card to 3000. Entries in chosen are dereferenced unchecked, so they must not
// be null.
RefundByMode remainingRefundByMode(const zt_core::PaymentRequest& request, const Tenders& chosen) {
    RefundByMode remaining;
    const std::vector<zt_core::PaymentSplit> splits = request.paymentSplits.value_or(std::vector<zt_core::PaymentSplit>{});
    for (const auto& split : splits) {
        const qint64 amount = zt_core::toMinorUnits(split.amount);
        const PaymentKeys key = zt_core::paymentKeysFromKey(split.paymentId);
        if (amount > 0 && key != PaymentKeys::unknown) remaining[key] += amount;
    }
    qint64 issued = 0;
    for (const auto& tender : chosen) {
        const PaymentKeys key = zt_core::paymentKeysFromKey(tender->payment.key);
        if (key == PaymentKeys::unknown) continue;
        const qint64 amount = zt_core::toMinorUnits(tender->acceptModel.amount());
        // An issued note is held back here because it has no paid split of its own to reduce. A
        // creditNote tender that is not an issue falls through and lowers the creditNote entry
        // like other modes.
        if (key == PaymentKeys::creditNote && tender->acceptModel.isIssueCreditNote()) {
            issued += amount;
            continue;
        }
        // Clamping at 0 keeps an over-chosen mode from going negative. A mode the order never used
        // gets an entry of 0 here, which lookup reads the same as no entry.
        remaining[key] = std::max<qint64>(0, remaining[key] - amount);
    }
    if (issued <= 0) return remaining;
    for (const auto& split : splits) {
        if (issued <= 0) break;
        const PaymentKeys key = zt_core::paymentKeysFromKey(split.paymentId);
        if (zt_core::toMinorUnits(split.amount) <= 0 || key == PaymentKeys::unknown || key == PaymentKeys::credit ||
            key == PaymentKeys::creditNote)
            continue;
        // This is the balance of the whole mode, not of this one split. When two splits share a
        // mode, the first visit may use up both, and the second then finds 0 and is skipped.
        const qint64 left = remaining[key];
        if (left <= 0) continue;
        const qint64 taken = std::min(left, issued);
        remaining[key] = left - taken;
        issued -= taken;
    }
    return remaining;
}

namespace {
qint64 openAmount(const zt_core::PaymentRequest& request, const Tenders& chosen, qint64 locked) {
    return std::max<qint64>(0, totalMinor(request) - collectedMinor(chosen) - locked);
}
qint64 lookup(const RefundByMode& map, PaymentKeys key) {
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}
}  // namespace

qint64 settleableRefundTotal(const zt_core::PaymentRequest& request, const Tenders& chosen) {
    return openAmount(request, chosen, lookup(remainingRefundByMode(request, chosen), PaymentKeys::nectorLoyalty));
}

qint64 refundCap(const zt_core::PaymentRequest& request, const Tenders& chosen, PaymentKeys key) {
    const RefundByMode remaining = remainingRefundByMode(request, chosen);
    // Loyalty money can go back only through its own mode, so its remainder is kept out of the
    // other caps. With 10000 open, 2000 of it loyalty, cash is capped at 8000 even if more cash
    // was paid, while the loyalty cap itself is taken against the full 10000.
    const qint64 locked = key == PaymentKeys::nectorLoyalty ? 0 : lookup(remaining, PaymentKeys::nectorLoyalty);
    return std::min(lookup(remaining, key), openAmount(request, chosen, locked));
}

bool mayRefundThrough(qint64 cap, qint64 total, PaymentKeys key) {
    return cap > 0 || (total <= 0 && key == PaymentKeys::noCharge);
}

VoidIds voidIdsFor(const zt_core::PaymentRequest& request, const QString& tenderKey) {
    const zt_core::PaymentSplit* split = nullptr;
    if (request.paymentSplits)
        for (const auto& candidate : *request.paymentSplits)
            if (candidate.paymentId == tenderKey) {
                // The first split with exactly this key text wins. The pointer refers into
                // request, so it is good only while request is unchanged.
                split = &candidate;
                break;
            }
    VoidIds ids;
    if (split && !split->referenceId.isEmpty())
        ids.voidId = split->referenceId;
    else if (request.referenceID && !request.referenceID->isEmpty())
        ids.voidId = *request.referenceID;
    else
        ids.voidId = request.transactionId.value_or(QString());
    // The transaction number falls back separately from voidId, so one id may come from the split
    // and the other from the request.
    ids.transactionNumber = split && !split->transactionNumber.isEmpty() ? split->transactionNumber
                                                                         : request.transactionNumber.value_or(QString());
    return ids;
}

bool isCreatedToday(const std::optional<QString>& creationTimeLocal, const QDate& today) {
    if (!creationTimeLocal) return false;
    // The text must fit this pattern exactly. A "T" between date and time, for example, gives an
    // invalid value and so false.
    const QDateTime created = QDateTime::fromString(*creationTimeLocal, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return created.isValid() && created.date() == today;
}

namespace {
// Both ids must be present, since comparing two empty optionals directly would count as equal and
// make an order without a store look like the signed-in one's.
bool ownStore(const zt_core::PaymentRequest& request, const SettlementContext& context) {
    return request.orderStoreId && context.signedInStoreId && *request.orderStoreId == *context.signedInStoreId;
}
}  // namespace

bool showCashSettlement(const zt_core::PaymentRequest& request, const SettlementContext& context) {
    return context.cashRefundSettlement && ownStore(request, context);
}

bool showIssueCreditNote(const zt_core::PaymentRequest& request, const SettlementContext& context) {
    return !context.nectorEnabled && request.isRefundRequest() &&
           (ownStore(request, context) || context.crossStoreCreditNote) &&
           (isCreatedToday(request.orderCreationTimeLocal, context.today) || context.previousDateCreditNote);
}

bool showNectorWalletSettlement(const zt_core::PaymentRequest& request, const SettlementContext& context) {
    return context.nectorEnabled && context.nectorWalletFound && ownStore(request, context);
}

namespace {
template <typename Event>
zt_payment::PaymentEvent counterVoid(const VoidEventInput& in) {
    Event event;
    event.paymentMode = in.mode;
    event.acceptModel = in.model;
    event.transactionId = in.voidId;
    return event;
}
// Differs from counterVoid in also passing on the provider and transaction number, so the event
// type must have both fields.
template <typename Event>
zt_payment::PaymentEvent providerVoid(const VoidEventInput& in) {
    Event event;
    event.paymentMode = in.mode;
    event.acceptModel = in.model;
    event.transactionId = in.voidId;
    event.provider = in.provider;
    event.transactionNumber = in.transactionNumber;
    return event;
}
}  // namespace

std::optional<zt_payment::PaymentEvent> voidEventFor(const VoidEventInput& in) {
    using namespace zt_payment;
    switch (zt_core::paymentKeysFromKey(in.mode.key)) {
        case PaymentKeys::cash: return counterVoid<VoidCashPaymentEvent>(in);
        case PaymentKeys::card: return providerVoid<VoidCardPaymentEvent>(in);
        case PaymentKeys::wallet: return counterVoid<VoidWalletPaymentEvent>(in);
        case PaymentKeys::credit: return counterVoid<VoidCreditSalesPaymentEvent>(in);
        case PaymentKeys::cheque: return counterVoid<VoidChequePaymentEvent>(in);
        case PaymentKeys::upi: return providerVoid<VoidUpiPaymentEvent>(in);
        case PaymentKeys::creditNote: return counterVoid<VoidCreditNotePaymentEvent>(in);
        case PaymentKeys::bankXFER: {
            // Carries neither voidId nor transaction number, because it starts a transfer instead
            // of naming an earlier payment.
            BankTransferEvent event;
            event.paymentMode = in.mode;
            event.acceptModel = in.model;
            event.provider = in.provider;
            return event;
        }
        case PaymentKeys::voucher: return counterVoid<VoidVoucherPaymentEvent>(in);
        case PaymentKeys::noCharge: return counterVoid<VoidNoChargePaymentEvent>(in);
        case PaymentKeys::aliPay: return providerVoid<VoidAlipayPaymentEvent>(in);
        case PaymentKeys::aaniPay: return providerVoid<VoidAaniPayPaymentEvent>(in);
        case PaymentKeys::wechatPay: return providerVoid<VoidWechatPayPaymentEvent>(in);
        case PaymentKeys::npci: return providerVoid<VoidNpciPaymentEvent>(in);
        case PaymentKeys::zomato: return counterVoid<VoidZomatoPaymentEvent>(in);
        case PaymentKeys::swiggy: return counterVoid<VoidSwiggyPaymentEvent>(in);
        case PaymentKeys::nector:
        case PaymentKeys::nectorLoyalty: return counterVoid<VoidNectorPaymentEvent>(in);
        default: return std::nullopt;
    }
}

}  // namespace rodi::payment
