/*
 * Decides which tenders a payment or refund offers, what amount each one carries and which
 * settlement actions appear. The functions keep no state: each works from the TenderListInput it
 * is given, so callers should use one snapshot for figures that must agree. Refund splits and
 * payments already taken are folded into open amounts per tender, and the settlement amounts and
 * visibility checks build on those. Key strings are mostly compared through PaymentKeys, with
 * unknown standing for no particular tender.
 */
#include "zt_widgets/payment/tender_arithmetic.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zt_widgets::tenders {

using zt_core::Payment;
using zt_core::PaymentKeys;

namespace {

PaymentKeys tenderKeyOf(const QString& key) { return zt_core::paymentKeysFromKey(key); }

// Splits that round to zero are treated as absent, so they neither name a tender nor open an
// amount.
bool positiveShare(const zt_core::PaymentSplit& split) { return isPositiveAmount(split.amount); }

}  // namespace

// Built on first use and kept until the program ends, so the reference may be held. The other two
// built-in payments work the same way.
const Payment& cashPayment() {
    static const Payment payment{2, QStringLiteral("Cash"), QStringLiteral("PAYMENT_CASH"), QStringLiteral("Cash"), false};
    return payment;
}

const Payment& noChargePayment() {
    static const Payment payment{11, QStringLiteral("No Charge"), QStringLiteral("PAYMENT_NO_CHARGE"),
                                 QStringLiteral("No Charge"), false};
    return payment;
}

const Payment& creditNotePayment() {
    static const Payment payment{13, QStringLiteral("Credit Note"), QStringLiteral("PAYMENT_CREDIT_NOTE"),
                                 QStringLiteral("Credit Note"), false};
    return payment;
}

// Rounds to cents before comparing, so the remains of floating-point subtraction do not keep a
// tender or button on screen: 0.004 is not positive, 0.006 becomes 0.01 and is. Zero and negative
// amounts are not positive either.
bool isPositiveAmount(double amount) { return std::round(amount * 100.0) / 100.0 > 0; }

// With nothing left to pay, only No Charge is offered. The configured entries are preferred and
// the built-in one stands in when there are none, so this case does not return an empty list.
std::vector<Payment> visiblePaymentModes(const TenderListInput& in) {
    if (isPositiveAmount(in.remainingAmount)) return in.paymentModes;
    std::vector<Payment> noCharge;
    for (const Payment& p : in.paymentModes) {
        if (p.key == QLatin1String("PAYMENT_NO_CHARGE")) noCharge.push_back(p);
    }
    if (noCharge.empty()) noCharge.push_back(noChargePayment());
    return noCharge;
}

// The split rule is tested first, so the caller's check cannot switch No Charge back on. Without a
// check, the other tenders are all enabled.
bool isTileEnabled(const TenderListInput& in, const Payment& payment) {
    if (payment.key == QLatin1String("PAYMENT_NO_CHARGE") && in.payType == PayType::split) return false;
    return in.isPaymentEnabled ? in.isPaymentEnabled(payment) : true;
}

// Equal text matches even for keys the enum does not know. Otherwise both must map to the same
// known tender; without the unknown test, two unrelated unmapped keys would count as a match.
bool isPaymentSplitMatch(const zt_core::PaymentSplit& split, const QString& key) {
    if (split.paymentId == key) return true;
    const PaymentKeys a = tenderKeyOf(split.paymentId);
    return a != PaymentKeys::unknown && a == tenderKeyOf(key);
}

// Lists each known tender with a positive share once, in the order of its first split.
std::vector<PaymentKeys> refundPaymentKeys(const TenderListInput& in) {
    std::vector<PaymentKeys> keys;
    for (const auto& split : in.refundSplits) {
        if (!positiveShare(split)) continue;
        const PaymentKeys k = tenderKeyOf(split.paymentId);
        if (k == PaymentKeys::unknown || std::find(keys.begin(), keys.end(), k) != keys.end()) continue;
        keys.push_back(k);
    }
    return keys;
}

// Works out what can still be refunded per tender in three steps: add up the shares, take off the
// payments already selected, then spread issued credit notes over what is left. Unknown keys are
// skipped throughout, so the map has no entry for them.
std::map<PaymentKeys, double> remainingRefundAmountsByMode(const TenderListInput& in) {
    std::map<PaymentKeys, double> open;
    for (const auto& split : in.refundSplits) {
        const PaymentKeys k = tenderKeyOf(split.paymentId);
        if (positiveShare(split) && k != PaymentKeys::unknown) open[k] += split.amount;
    }
    double issued = 0;
    for (const auto& selected : in.selectedPayments) {
        const PaymentKeys k = tenderKeyOf(selected.payment.key);
        if (k == PaymentKeys::unknown) continue;
        const double amount = selected.acceptModel.amount();
        // A note issued for this refund is not a tender the order was paid with, so it is pooled
        // for the last step. Any other credit note payment reduces its own entry.
        if (k == PaymentKeys::creditNote && selected.acceptModel.isIssueCreditNote()) {
            issued += amount;
            continue;
        }
        // Stops at zero: an excess on one tender is not carried over to another. A tender without
        // a share gets an entry of 0.
        open[k] = std::max(0.0, open[k] - amount);
    }
    if (!isPositiveAmount(issued)) return open;
    // A credit note issued for the refund takes what is open on the tenders
    // that can be paid back, in the order the order was paid.
    for (const auto& split : in.refundSplits) {
        // With 60 open on cash, 40 on card and 70 issued, cash drops to 0 and leaves 10 of the
        // note, which brings card down to 30.
        if (!positiveShare(split)) continue;
        const PaymentKeys k = tenderKeyOf(split.paymentId);
        // Sales on credit and credit notes are passed over here, so an issued note leaves their
        // open amounts as they are.
        if (k == PaymentKeys::unknown || k == PaymentKeys::credit || k == PaymentKeys::creditNote) continue;
        // A reference into the map, so the changes below are kept. The entry already holds the sum
        // of a tender's splits, and a second split of the same tender finds only what the first
        // visit left.
        double& entry = open[k];
        if (!isPositiveAmount(entry)) continue;
        if (issued >= entry) {
            issued -= entry;
            entry = 0;
        } else {
            entry -= issued;
            issued = 0;
        }
        if (!isPositiveAmount(issued)) break;
    }
    return open;
}

// Gives 0 for a tender that has no entry, which includes every key that maps to unknown.
double remainingRefundAmountForPaymentMode(const TenderListInput& in, const QString& key) {
    const auto open = remainingRefundAmountsByMode(in);
    const auto it = open.find(tenderKeyOf(key));
    return it == open.end() ? 0 : it->second;
}

// Outside a refund the label is the sum of the matching splits. In a refund that sum only tells
// whether the tender took part, and the label is what is still open on it. No label is given when
// the deciding amount rounds to zero.
std::optional<double> paymentAmountLabel(const TenderListInput& in, const QString& key) {
    if (in.refundSplits.empty()) return std::nullopt;
    double sum = 0;
    for (const auto& split : in.refundSplits) {
        if (isPaymentSplitMatch(split, key)) sum += split.amount;
    }
    if (!isPositiveAmount(sum)) return std::nullopt;
    if (!in.isRefund) return sum;
    const double open = remainingRefundAmountForPaymentMode(in, key);
    if (!isPositiveAmount(open)) return std::nullopt;
    return open;
}

// The part sold on credit is left out of what a note may cover. With 100 remaining and 30 of it on
// credit the result is 70; nothing or less gives 0.
double issueCreditNoteAmount(const TenderListInput& in) {
    double onCredit = 0;
    for (const auto& split : in.refundSplits) {
        if (positiveShare(split) && tenderKeyOf(split.paymentId) == PaymentKeys::credit) onCredit += split.amount;
    }
    const double amount = in.remainingAmount - onCredit;
    return isPositiveAmount(amount) ? amount : 0;
}

// The amount still open on nectorLoyalty, after selected payments and issued notes have been taken
// off.
double sourceLockedRefundAmount(const TenderListInput& in) {
    const auto open = remainingRefundAmountsByMode(in);
    const auto it = open.find(PaymentKeys::nectorLoyalty);
    return it == open.end() ? 0 : it->second;
}

// Continuing with 70 available for a credit note, 20 open on loyalty leaves 50 for cash. The
// wallet settlement uses this figure as well.
double cashSettlementAmount(const TenderListInput& in) {
    const double amount = issueCreditNoteAmount(in) - sourceLockedRefundAmount(in);
    return isPositiveAmount(amount) ? amount : 0;
}

// Shared gate of the settlement buttons. The flag only skips the test of showIssueCreditNote; the
// cash and wallet checks pass true and test their own switches themselves.
bool showAdditionalRefundOption(const TenderListInput& in, bool isCashSettlement) {
    if (!isCashSettlement && !in.showIssueCreditNote) return false;
    if (!in.isRefund || in.isPaymentComplete) return false;
    // A list holding nothing but No Charge offers no settlement.
    if (in.paymentModes.size() == 1 && in.paymentModes.front().key == QLatin1String("PAYMENT_NO_CHARGE")) return false;
    const auto keys = refundPaymentKeys(in);
    const std::set<PaymentKeys> distinct(keys.begin(), keys.end());
    const std::set<PaymentKeys> creditOnly{PaymentKeys::credit};
    const std::set<PaymentKeys> noteOnly{PaymentKeys::creditNote};
    const std::set<PaymentKeys> both{PaymentKeys::credit, PaymentKeys::creditNote};
    // An order paid only by credit, credit note or the two together gets no extra option. With no
    // known positive split the set is empty, matches none of the three and passes on to the amount
    // test.
    if (distinct == creditOnly || distinct == noteOnly || distinct == both) return false;
    return isPositiveAmount(issueCreditNoteAmount(in));
}

bool showIssueCreditNote(const TenderListInput& in) { return showAdditionalRefundOption(in, false); }

// The cash amount needs its own test: when all that is left is open on loyalty, the credit note
// amount is positive while cash is 0.
bool showCashSettlement(const TenderListInput& in) {
    return in.showCashSettlement && showAdditionalRefundOption(in, true) && isPositiveAmount(cashSettlementAmount(in));
}

// Does not depend on showCashSettlement. A true result guarantees that nectorPayment is set, and
// PaymentWidget dereferences it on that ground.
bool showNectorWalletSettlement(const TenderListInput& in) {
    return in.showNectorWalletSettlement && in.nectorPayment && showAdditionalRefundOption(in, true) &&
           isPositiveAmount(cashSettlementAmount(in));
}

// Asks the caller's check directly and not isTileEnabled(), so a No Charge tile turned off only by
// split payment does not bring up the note. Without a check there is no note.
bool showDisabledTenderNote(const TenderListInput& in) {
    if (!in.isRefund || !in.isPaymentEnabled) return false;
    const auto visible = visiblePaymentModes(in);
    return std::any_of(visible.begin(), visible.end(), [&](const Payment& p) { return !in.isPaymentEnabled(p); });
}

// When a key is listed twice, the later path wins.
std::map<QString, QString> toMap(const std::vector<PaymentIcon>& icons) {
    std::map<QString, QString> map;
    for (const auto& icon : icons) map[icon.paymentKey] = icon.path;
    return map;
}

// A configured path comes first, even for keys the enum does not know. The switch has no default,
// so compilers can warn when a new tender is added without a choice here; unknown and the two
// nector tenders leave it for the general currency icon.
QString icon(const QString& key, const std::map<QString, QString>& configured) {
    if (const auto it = configured.find(key); it != configured.end()) return it->second;
    switch (tenderKeyOf(key)) {
        case PaymentKeys::cash:
        case PaymentKeys::bharatQr:
        case PaymentKeys::bankXFER:
        case PaymentKeys::tds: return QStringLiteral("assets/svg/cash_icon.svg");
        case PaymentKeys::card: return QStringLiteral("assets/svg/card_icon.svg");
        case PaymentKeys::wallet:
        case PaymentKeys::ztWallet:
        case PaymentKeys::voucher: return QStringLiteral("assets/svg/wallet_icon.svg");
        case PaymentKeys::credit: return QStringLiteral("assets/svg/credit_sale_icon.svg");
        case PaymentKeys::cheque: return QStringLiteral("assets/svg/cheque_icon.svg");
        case PaymentKeys::upi: return QStringLiteral("assets/svg/upi_icon.svg");
        case PaymentKeys::creditNote:
        case PaymentKeys::loyalty:
        case PaymentKeys::noCharge: return QStringLiteral("assets/svg/credit_note_icon.svg");
        case PaymentKeys::bankUSSD: return QStringLiteral("assets/svg/bank_ussd.svg");
        case PaymentKeys::payWithDuro: return QStringLiteral("assets/svg/pay_with_duro.svg");
        case PaymentKeys::sendToPOS:
        case PaymentKeys::scanToPay: return QStringLiteral("assets/tavoro/send_to_pos.svg");
        case PaymentKeys::aliPay:
        case PaymentKeys::aaniPay: return QStringLiteral("assets/svg/alipay.svg");
        case PaymentKeys::wechatPay: return QStringLiteral("assets/svg/wechatpay.svg");
        case PaymentKeys::npci: return QStringLiteral("assets/svg/npci.svg");
        case PaymentKeys::zomato: return QStringLiteral("assets/svg/zomato.svg");
        case PaymentKeys::swiggy: return QStringLiteral("assets/svg/swiggy.svg");
        case PaymentKeys::unknown:
        case PaymentKeys::nector:
        case PaymentKeys::nectorLoyalty: break;
    }
    return QStringLiteral("assets/svg/universal_currency.svg");
}

// Spaces around the code and its case do not matter: " aed " becomes "AED" and matches. An empty
// code gives false.
bool usesDirhamIcon(const QString& currencyCode) {
    const QString code = currencyCode.trimmed().toUpper();
    return code == QLatin1String("DH") || code == QLatin1String("DHS") || code == QLatin1String("AED");
}

}  // namespace zt_widgets::tenders
