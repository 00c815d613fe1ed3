#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/models/user/user_info.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_payment/presentation/blocs/payment/payment_event.h"
#include "zt_payment/presentation/cubits/selected_payment_cubit.h"

// The payment page's decisions, kept apart from its widgets so that each can
// be checked as a table. Money is counted in hundredths: summing the doubles
// of 58.07 and 180.48 gives 238.54999999999998, which never reaches 238.55.
namespace rodi::payment {

using Tenders = std::vector<zt_payment::SelectedPaymentRef>;

qint64 totalMinor(const zt_core::PaymentRequest& request);
// The customer the page fetched by phone, as the sale's customer: id, full
// name, phone, phone code, the company's GST number and the addresses; no
// e-mail, PAN or price list.
zt_core::SelectedCustomer paymentCustomerOf(const zt_core::CustomerDetail& detail);
qint64 collectedMinor(const Tenders& tenders);
qint64 remainingMinor(const zt_core::PaymentRequest& request, const Tenders& tenders);
double fromMinor(qint64 minor);

// What a tap on a mode is judged by.
struct TapContext {
    zt_core::Payment mode;
    bool isRefund = false;
    QStringList collectedKeys;  // the keys of the tenders collected so far
    bool networkFlavour = false;
    bool manualCardEnabled = false;
    std::optional<QString> firstCardAggregator;  // of the first card configuration
    bool customerSelected = false;
    bool mandateCustomer = false;
    bool billingUserRequired = false;  // shown, asked by the store, and a sale
    bool billingUserChosen = false;
    qint64 refundCapMinor = 0;
    qint64 totalMinor = 0;
};

// The permission checks a tap asks for between the first two refusals and
// the rest, in their order.
enum class TapGate { refundExceptCredit, noCharge };

std::optional<QString> refusalBeforeGates(const TapContext& tap);
std::vector<TapGate> tapGates(const TapContext& tap);
std::optional<QString> refusalAfterGates(const TapContext& tap);
// The first refusal of a tap whose gates were granted.
std::optional<QString> tapRefusal(const TapContext& tap);
// A refund through a credit note is settled by the tap itself.
bool settlesAtTap(const TapContext& tap);

bool isNectorKey(const QString& key);
// Card taken by hand: no card configuration of the three cloud terminals.
bool isManualCard(const std::optional<QString>& firstCardAggregator);

bool isPanRequired(bool validatePan, bool indiaMarket, zt_core::PaymentKeys mode, qint64 totalMinor);
// USSD and bank transfers start from 23.
bool meetsRailMinimum(qint64 amountMinor);
inline const char* railMinimumMessage() { return "Minimum Amount should be 23"; }

// A credit note pays at most what is still due; a voucher worth more than
// what is left pays what is left.
double creditNoteTenderAmount(double noteAmount, qint64 remainingMinor);
double voucherTenderAmount(double voucherAmount, qint64 remainingMinor);

// The model made from a credit note, voucher, loyalty or Nector result.
zt_core::AcceptPaymentModel proceedModel(double amount, double total, zt_core::AcceptPaymentModel::Details details);

// The event a sale tender sends; none for the modes paid elsewhere. The
// provider is asked for only by the modes that need one.
struct SaleEventInput {
    zt_core::Payment mode;
    zt_core::AcceptPaymentModel model;
    std::optional<QString> orderId;
    std::optional<QString> referenceId;  // the credit note's id
    zt_payment::PaymentProviderType provider = zt_payment::ZTDefaultProvider{};
};
std::optional<zt_payment::PaymentEvent> saleEventFor(const SaleEventInput& input);
bool needsProvider(zt_core::PaymentKeys key);

// The tender listener's decisions.
bool isComplete(qint64 remainingMinor, std::size_t tenderCount);
bool closesAtOnce(qint64 remainingMinor, const Tenders& tenders);
inline const char* clearBeforeBackMessage() { return "Clear selected payments to go back"; }

// The hand-back: the tenders' payments numbered from 1 in collection order,
// their change, the billing user, the remark and the last loyalty tender.
zt_payment::ZTPaymentSuccess buildSuccess(const Tenders& tenders, const std::optional<zt_core::UserInfo>& billingUser,
                                          const std::optional<QString>& remark);

}  // namespace rodi::payment
