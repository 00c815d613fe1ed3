/*
 * Answers the payment page's questions about a tender: whether a tapped mode may be used, how much
 * it can pay, which event starts it and when the sale is done. A tap passes refusalBeforeGates,
 * then the permissions from tapGates, then refusalAfterGates, all reading one TapContext. For a
 * sale, saleEventFor turns the mode and its model into an event. As tenders come in, the remaining
 * amount drives isComplete and closesAtOnce, and buildSuccess makes the result. Sums and
 * comparisons run on whole hundredths.
 */
#include "rodi/domain/payment/payment_page_rules.h"

#include <algorithm>

#include "zt_core/utils/minor_units.h"

namespace rodi::payment {

using zt_core::PaymentKeys;

zt_core::SelectedCustomer paymentCustomerOf(const zt_core::CustomerDetail& detail) {
    zt_core::SelectedCustomer customer = zt_core::SelectedCustomer::fromCustomerDetail(detail);
    customer.email.reset();
    customer.panNumber.reset();
    customer.priceListId.reset();
    return customer;
}

qint64 totalMinor(const zt_core::PaymentRequest& request) {
    return zt_core::toMinorUnits(request.amountDetail.total());
}

// Converts each tender before adding, so 58.07 and 180.48 become 5807 + 18048 = 23855. No tenders
// give 0.
qint64 collectedMinor(const Tenders& tenders) {
    qint64 sum = 0;
    for (const auto& tender : tenders) sum += zt_core::toMinorUnits(tender->acceptModel.amount());
    return sum;
}

// Goes below zero when too much was collected: 10000 due and 12000 collected leaves -2000. That is
// why isComplete and closesAtOnce test for <= 0.
qint64 remainingMinor(const zt_core::PaymentRequest& request, const Tenders& tenders) {
    return totalMinor(request) - collectedMinor(tenders);
}

// The cast comes before the division; dividing as integers would turn 23855 into 238.
double fromMinor(qint64 minor) { return static_cast<double>(minor) / 100.0; }

bool isNectorKey(const QString& key) {
    const PaymentKeys value = zt_core::paymentKeysFromKey(key);
    return value == PaymentKeys::nector || value == PaymentKeys::nectorLoyalty;
}

// No aggregator counts as manual, and so does a name that differs only in letter case, since the
// comparison is exact.
bool isManualCard(const std::optional<QString>& aggregator) {
    if (!aggregator) return true;
    return *aggregator != QLatin1String("PINELABS-CLOUD") && *aggregator != QLatin1String("NETWORK_CLOUD") &&
           *aggregator != QLatin1String("WORLDLINE_CLOUD");
}

std::optional<QString> refusalBeforeGates(const TapContext& tap) {
    const PaymentKeys key = zt_core::paymentKeysFromKey(tap.mode.key);
    if (tap.isRefund && key == PaymentKeys::loyalty)
        return QStringLiteral("Loyalty points cannot be refunded. Please select another payment method.");
    const bool nectorMode = key == PaymentKeys::nector || key == PaymentKeys::nectorLoyalty;
    const bool creditCollected = tap.collectedKeys.contains(QStringLiteral("PAYMENT_CREDIT"));
    // collectedKeys is searched by raw text, so these literals, LOYALITY included, must match the
    // stored keys letter for letter. A changed spelling here would let Nector and credit be
    // combined.
    const bool nectorCollected = tap.collectedKeys.contains(QStringLiteral("PAYMENT_NECTOR")) ||
                                 tap.collectedKeys.contains(QStringLiteral("PAYMENT_NECTOR_LOYALITY"));
    if ((nectorMode && creditCollected) || (key == PaymentKeys::credit && nectorCollected))
        return QStringLiteral("Nector cannot be used together with a Credit Sales payment");
    return std::nullopt;
}

// A refund by noCharge asks for both gates, refundExceptCredit first; a credit note refund asks
// for none.
std::vector<TapGate> tapGates(const TapContext& tap) {
    const PaymentKeys key = zt_core::paymentKeysFromKey(tap.mode.key);
    std::vector<TapGate> gates;
    if (tap.isRefund && key != PaymentKeys::creditNote) gates.push_back(TapGate::refundExceptCredit);
    if (key == PaymentKeys::noCharge) gates.push_back(TapGate::noCharge);
    return gates;
}

// The first failing check decides the message, so the order sets what the user reads: card
// settings, customer, billing user, refund balance.
std::optional<QString> refusalAfterGates(const TapContext& tap) {
    const PaymentKeys key = zt_core::paymentKeysFromKey(tap.mode.key);
    if (key == PaymentKeys::card && isManualCard(tap.firstCardAggregator) && tap.networkFlavour &&
        !tap.manualCardEnabled)
        return QStringLiteral("Manual Card Payment is disabled in settings.");
    // These modes need a customer even when mandateCustomer is false. They are matched by key
    // text, not by enum value.
    static const QStringList customerKeys{QStringLiteral("PAYMENT_CREDIT"), QStringLiteral("PAYMENT_CREDIT_NOTE"),
                                          QStringLiteral("PAYMENT_LOYALTY"), QStringLiteral("PAYMENT_NECTOR"),
                                          QStringLiteral("PAYMENT_NECTOR_LOYALITY")};
    if (!tap.customerSelected && (tap.mandateCustomer || customerKeys.contains(tap.mode.key)))
        return tap.mandateCustomer
                   ? QStringLiteral("Customer information is mandatory. Please add customer to proceed.")
                   : QStringLiteral("Please add customer to proceed.");
    if (tap.billingUserRequired && !tap.billingUserChosen) return QStringLiteral("Please select billing user to proceed");
    // A refund needs a positive cap, except for noCharge on a total of zero or less. With a cap of
    // 0, noCharge passes for a total of 0 but is refused for a total of 500.
    if (tap.isRefund && !(tap.refundCapMinor > 0 || (tap.totalMinor <= 0 && key == PaymentKeys::noCharge)))
        return QStringLiteral("No refundable payment balance available");
    return std::nullopt;
}

std::optional<QString> tapRefusal(const TapContext& tap) {
    if (auto refusal = refusalBeforeGates(tap)) return refusal;
    return refusalAfterGates(tap);
}

// tapGates gives nothing for a credit note refund, so the two refusal steps are the whole check
// and no permission is left to ask for.
bool settlesAtTap(const TapContext& tap) {
    return tap.isRefund && zt_core::paymentKeysFromKey(tap.mode.key) == PaymentKeys::creditNote &&
           !tapRefusal(tap);
}

// Both limits are exclusive. Cash of exactly 50000.00 (5000000 hundredths) needs no PAN and
// 50000.01 does; other modes need it from 200000.01.
bool isPanRequired(bool validatePan, bool indiaMarket, PaymentKeys mode, qint64 total) {
    if (!validatePan || !indiaMarket) return false;
    return (mode == PaymentKeys::cash && total > 50000 * 100) || total > 200000 * 100;
}

bool meetsRailMinimum(qint64 amountMinor) { return amountMinor >= 23 * 100; }

// The inner max treats an overpaid sale as nothing due. A note of 500.00 with 32000 remaining pays
// 320.00; with -500 remaining it pays 0.
double creditNoteTenderAmount(double noteAmount, qint64 remaining) {
    const qint64 note = zt_core::toMinorUnits(noteAmount);
    return fromMinor(std::min(note, std::max<qint64>(remaining, 0)));
}

// A voucher of 500.00 with 32000 remaining pays 320.00, and one of 200.00 pays in full. A voucher
// of zero or less is passed back as it is.
double voucherTenderAmount(double voucherAmount, qint64 remaining) {
    const qint64 voucher = zt_core::toMinorUnits(voucherAmount);
    return fromMinor(voucher > 0 && voucher > remaining ? remaining : voucher);
}

zt_core::AcceptPaymentModel proceedModel(double amount, double total, zt_core::AcceptPaymentModel::Details details) {
    return zt_core::AcceptPaymentModel(amount, 0, total, std::move(details));
}

// Lists the same keys that saleEventFor sends through providerEvent. A key added there but not
// here could leave its event with the default provider of SaleEventInput.
bool needsProvider(PaymentKeys key) {
    switch (key) {
        case PaymentKeys::card:
        case PaymentKeys::upi:
        case PaymentKeys::bankXFER:
        case PaymentKeys::aliPay:
        case PaymentKeys::aaniPay:
        case PaymentKeys::wechatPay:
        case PaymentKeys::npci:
            return true;
        default:
            return false;
    }
}

namespace {
template <typename Event>
zt_payment::PaymentEvent counterEvent(const SaleEventInput& in) {
    Event event;
    event.paymentMode = in.mode;
    event.acceptModel = in.model;
    return event;
}
// withOrderId is tested at run time, so each Event used here must have an orderId member, even
// where false leaves it at its default.
template <typename Event>
zt_payment::PaymentEvent providerEvent(const SaleEventInput& in, bool withOrderId) {
    Event event;
    event.paymentMode = in.mode;
    event.acceptModel = in.model;
    event.provider = in.provider;
    if (withOrderId) event.orderId = in.orderId;
    return event;
}
}  // namespace

// The switch has no default label, so a compiler that warns on unhandled enum values can point out
// a new key.
std::optional<zt_payment::PaymentEvent> saleEventFor(const SaleEventInput& in) {
    using namespace zt_payment;
    switch (zt_core::paymentKeysFromKey(in.mode.key)) {
        case PaymentKeys::cash: return counterEvent<CashPaymentEvent>(in);
        case PaymentKeys::card: return providerEvent<CardPaymentEvent>(in, true);
        case PaymentKeys::wallet: return counterEvent<WalletPaymentEvent>(in);
        case PaymentKeys::credit: return counterEvent<CreditSalesPaymentEvent>(in);
        case PaymentKeys::cheque: return counterEvent<ChequePaymentEvent>(in);
        case PaymentKeys::upi: return providerEvent<UpiPaymentEvent>(in, true);
        case PaymentKeys::creditNote: {
            CreditNotePaymentEvent event;
            event.paymentMode = in.mode;
            event.acceptModel = in.model;
            event.creditNoteReferenceId = in.referenceId.value_or(QString());
            return event;
        }
        case PaymentKeys::bankXFER: return providerEvent<DefaultBankTransferEvent>(in, false);
        case PaymentKeys::voucher: {
            VoucherPaymentEvent event;
            event.paymentMode = in.mode;
            event.acceptModel = in.model;
            event.voucherCode = in.model.voucherCode().value_or(QString());
            return event;
        }
        case PaymentKeys::loyalty: return counterEvent<LoyaltyPaymentEvent>(in);
        case PaymentKeys::noCharge: return counterEvent<NoChargePaymentEvent>(in);
        case PaymentKeys::aliPay: return providerEvent<AlipayPaymentEvent>(in, false);
        case PaymentKeys::aaniPay: return providerEvent<AaniPayPaymentEvent>(in, false);
        case PaymentKeys::wechatPay: return providerEvent<WechatPayPaymentEvent>(in, false);
        case PaymentKeys::npci: return providerEvent<NpciPaymentEvent>(in, false);
        case PaymentKeys::unknown: return counterEvent<FallbackPaymentEvent>(in);
        case PaymentKeys::zomato: return counterEvent<ZomatoPaymentEvent>(in);
        case PaymentKeys::swiggy: return counterEvent<SwiggyPaymentEvent>(in);
        // Both Nector keys share one event type, and the loyalty flag tells them apart.
        case PaymentKeys::nector:
        case PaymentKeys::nectorLoyalty: {
            NectorPaymentEvent event;
            event.paymentMode = in.mode;
            event.acceptModel = in.model;
            event.loyalty = zt_core::paymentKeysFromKey(in.mode.key) == PaymentKeys::nectorLoyalty;
            return event;
        }
        case PaymentKeys::bharatQr:
        case PaymentKeys::ztWallet:
        case PaymentKeys::tds:
        case PaymentKeys::bankUSSD:
        case PaymentKeys::payWithDuro:
        case PaymentKeys::sendToPOS:
        case PaymentKeys::scanToPay:
            return std::nullopt;
    }
    return std::nullopt;
}

// Asks for at least one tender, so a sale with a total of zero does not complete before anything
// was collected.
bool isComplete(qint64 remaining, std::size_t tenderCount) { return remaining <= 0 && tenderCount > 0; }

// The size test must stay before front(), which is undefined on an empty vector. A single Nector
// tender does not close at once even when it covers the total.
bool closesAtOnce(qint64 remaining, const Tenders& tenders) {
    return remaining <= 0 && tenders.size() == 1 && !isNectorKey(tenders.front()->payment.key);
}

zt_payment::ZTPaymentSuccess buildSuccess(const Tenders& tenders, const std::optional<zt_core::UserInfo>& billingUser,
                                          const std::optional<QString>& remark) {
    zt_payment::ZTPaymentSuccess success;
    qint64 changeMinor = 0;
    qint64 position = 0;
    for (const auto& tender : tenders) {
        const zt_core::OrderPayment& paid = tender->orderPayment;
        // Starts from a blank line and copies field by field, so a new OrderPayment field is lost
        // here until it is added. paymentSubID comes from the position, whatever the tender held.
        zt_core::OrderPayment line;
        line.paymentSubID = ++position;
        line.accountName = paid.accountName;
        line.accountType = paid.accountType;
        line.amount = paid.amount;
        line.accountId = paid.accountId;
        line.referenceId = paid.referenceId;
        line.uniqueReferenceID = paid.uniqueReferenceID;
        line.manualEntry = paid.manualEntry;
        line.cardType = paid.cardType;
        line.shortAmount = paid.shortAmount;
        line.creditNoteID = paid.creditNoteID;
        line.loyaltyName = paid.loyaltyName;
        line.transactionID = paid.transactionID;
        line.lastFourDigits = paid.lastFourDigits;
        line.paymentType = paid.paymentType;
        line.paymentName = paid.paymentName;
        line.cardHolderName = paid.cardHolderName;
        line.expDate = paid.expDate;
        line.partyName = paid.partyName;
        line.bankRRN = paid.bankRRN;
        line.posDate = paid.posDate;
        line.paymentTerminal = paid.paymentTerminal;
        success.payments.push_back(std::move(line));
        changeMinor += zt_core::toMinorUnits(tender->acceptModel.changeBack());
        const auto loyaltyId = tender->acceptModel.loyaltyId();
        // An id of -1 counts as no loyalty. Id and points are set together, so a later loyalty
        // tender replaces both.
        if (loyaltyId && *loyaltyId != -1) {
            success.loyaltyId = loyaltyId;
            success.loyaltyPoints = tender->acceptModel.loyaltyPoints();
        }
    }
    success.changeBack = fromMinor(changeMinor);
    if (billingUser) success.billingUser = *billingUser;
    success.remark = remark;
    return success;
}

}  // namespace rodi::payment
