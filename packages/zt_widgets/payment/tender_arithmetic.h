#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/models/sale/selected_payment.h"

namespace zt_widgets {

// The pay type of the payment page, shared by the tender grid and the
// payable-amount banner.
enum class PayType { full, split };

// What the tender panel is drawn from: the payment page's values, nothing
// of the panel's own.
struct TenderListInput {
    double totalAmount = 0;
    double remainingAmount = 0;  // total minus the tenders taken; may be 0 or negative
    std::vector<zt_core::Payment> paymentModes;
    bool isRefund = false;
    bool isCreditSettlement = false;
    bool isAddBalance = false;
    PayType payType = PayType::full;
    bool isPaymentComplete = false;
    std::vector<zt_core::SelectedPayment> selectedPayments;
    std::vector<zt_core::PaymentSplit> refundSplits;
    bool showCashSettlement = false;
    bool showIssueCreditNote = false;
    bool showNectorWalletSettlement = false;
    std::optional<zt_core::Payment> nectorPayment;
    std::function<bool(const zt_core::Payment&)> isPaymentEnabled;  // none enables every tender
};

// The tender panel's decisions as plain functions: which tenders show and
// take taps, which settlement buttons appear, and what is still open to
// refund per tender. Every "greater than 0" test is made on the amount
// rounded to two decimals: a binary residue such as 1e-13 left by the
// subtraction of the tenders taken is no money, and must neither keep a tile
// or a button nor show one for 0.00.
namespace tenders {

// The fixed tenders the payment page adds of its own.
const zt_core::Payment& cashPayment();        // 2 "Cash"
const zt_core::Payment& noChargePayment();    // 11 "No Charge"
const zt_core::Payment& creditNotePayment();  // 13 "Credit Note"

// An amount that is money: more than 0 at two decimals.
bool isPositiveAmount(double amount);

// Every mode while something is left to pay; else only the store's No
// Charge tenders, or the fixed one when the store has none.
std::vector<zt_core::Payment> visiblePaymentModes(const TenderListInput& in);
// No Charge is never offered in a split; otherwise the page's predicate.
bool isTileEnabled(const TenderListInput& in, const zt_core::Payment& payment);

bool isPaymentSplitMatch(const zt_core::PaymentSplit& split, const QString& key);
// The distinct known keys of the refunded order's positive shares, in order.
std::vector<zt_core::PaymentKeys> refundPaymentKeys(const TenderListInput& in);
std::map<zt_core::PaymentKeys, double> remainingRefundAmountsByMode(const TenderListInput& in);
double remainingRefundAmountForPaymentMode(const TenderListInput& in, const QString& key);
// The amount under a tile, when there is one.
std::optional<double> paymentAmountLabel(const TenderListInput& in, const QString& key);

double issueCreditNoteAmount(const TenderListInput& in);
double sourceLockedRefundAmount(const TenderListInput& in);
double cashSettlementAmount(const TenderListInput& in);

bool showAdditionalRefundOption(const TenderListInput& in, bool isCashSettlement = false);
bool showIssueCreditNote(const TenderListInput& in);
bool showCashSettlement(const TenderListInput& in);
bool showNectorWalletSettlement(const TenderListInput& in);
bool showDisabledTenderNote(const TenderListInput& in);

// A configured icon per payment key (a later entry of a key replaces an
// earlier one) and the tender's icon: configured, else the built-in one.
// Every path is a full asset path of this package.
struct PaymentIcon {
    QString paymentKey;
    QString path;
};
std::map<QString, QString> toMap(const std::vector<PaymentIcon>& icons);
QString icon(const QString& key, const std::map<QString, QString>& configured = {});
// The credit-note button's icon: the dirham one for "DH", "DHS", "AED".
bool usesDirhamIcon(const QString& currencyCode);

}  // namespace tenders
}  // namespace zt_widgets
