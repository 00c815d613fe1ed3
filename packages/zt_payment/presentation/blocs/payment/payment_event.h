/*
 * Defines the messages that a screen sends to the payment bloc: one struct per action, gathered in
 * the PaymentEvent variant. Small base structs add the shared fields step by step, and most
 * concrete events add nothing, because their type alone tells the bloc which handler to run. A
 * handler written for a base accepts the events derived from it, so moving an event to another
 * base also changes which handlers fit. A new event needs an entry in the variant and a handler
 * registered in PaymentBloc's constructor.
 */
#pragma once

#include <optional>
#include <variant>

#include <QString>

#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/payment.h"
#include "zt_database/entities/offline_work_rows.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/domain/strategy/payment_type.h"

namespace zt_payment {

// What every event carries: the payment mode of the tender and, where the
// page has one, the order id.
struct PaymentEventBase {
    zt_core::Payment paymentMode;
    // Copied into the Attempt by the handlers of cash, terminal, credit-note and fallback
    // payments.
    std::optional<QString> orderId;
};

// The event families by what they add; each event below is one of them.
struct AcceptModelEvent : PaymentEventBase {
    // Also the source of tender details such as the wallet type and the loyalty fields, which the
    // bloc reads from here when it builds the meta.
    zt_core::AcceptPaymentModel acceptModel;
};
struct ProviderPaymentEvent : AcceptModelEvent {
    // Needed twice: to pick the strategy, and to fill the check-status state of a started payment.
    PaymentProviderType provider;
};
struct ReferencedProviderEvent : AcceptModelEvent {
    // Names the payment to check or cancel, as opposed to the transactionId of the void events.
    QString referenceId;
    PaymentProviderType provider;
};
struct StatusCheckEvent : ReferencedProviderEvent {
    // Defaults to card, so a sender that checks another tender has to set it.
    PaymentType paymentType = PaymentType::card;
};
struct ProviderVoidEvent : AcceptModelEvent {
    QString transactionId;
    PaymentProviderType provider;
    // Handed to voidPayment along with the transaction id; counter voids pass none in its place.
    std::optional<QString> transactionNumber;
};
struct CounterVoidEvent : AcceptModelEvent {
    // Enough without a provider, since the strategy of a counter void follows from the payment
    // type its handler was made for.
    QString transactionId;
};

// Adds no field, yet has to be a type of its own: handlers are registered by type, and that is how
// cash is told from another AcceptModelEvent.
struct CashPaymentEvent : AcceptModelEvent {};
struct CardPaymentEvent : ProviderPaymentEvent {};
struct PaymentStatusEvent : StatusCheckEvent {};
struct UpiPaymentEvent : ProviderPaymentEvent {};
struct AlipayPaymentEvent : ProviderPaymentEvent {};
struct AaniPayPaymentEvent : ProviderPaymentEvent {};
struct WechatPayPaymentEvent : ProviderPaymentEvent {};
struct NpciPaymentEvent : ProviderPaymentEvent {};
struct CreditNotePaymentEvent : AcceptModelEvent {
    // Reaches the strategy as a CreditNotePaymentMeta, not through the event.
    QString creditNoteReferenceId;
};
struct VoidUpiPaymentEvent : ProviderVoidEvent {};
struct VoidNpciPaymentEvent : ProviderVoidEvent {};
struct VoidAlipayPaymentEvent : ProviderVoidEvent {};
struct VoidAaniPayPaymentEvent : ProviderVoidEvent {};
struct VoidWechatPayPaymentEvent : ProviderVoidEvent {};
struct VoidCardPaymentEvent : ProviderVoidEvent {};
struct VoidCashPaymentEvent : CounterVoidEvent {};
struct VoidCreditNotePaymentEvent : CounterVoidEvent {};
struct VoidVoucherPaymentEvent : CounterVoidEvent {};
struct VoidCreditSalesPaymentEvent : CounterVoidEvent {};
struct VoidNoChargePaymentEvent : CounterVoidEvent {};
struct ZomatoPaymentEvent : AcceptModelEvent {};
struct VoidZomatoPaymentEvent : CounterVoidEvent {};
struct SwiggyPaymentEvent : AcceptModelEvent {};
struct VoidSwiggyPaymentEvent : CounterVoidEvent {};
struct ChequePaymentEvent : AcceptModelEvent {};
struct VoucherPaymentEvent : AcceptModelEvent {
    // Becomes a VoucherPaymentMeta together with the accept model's amount.
    QString voucherCode;
};
struct CreditSalesPaymentEvent : AcceptModelEvent {};
struct WalletPaymentEvent : AcceptModelEvent {};
struct VoidWalletPaymentEvent : CounterVoidEvent {};
struct NectorPaymentEvent : AcceptModelEvent {
    // True asks for the type "coins"; false sends no type at all.
    bool loyalty = false;
};
struct VoidNectorPaymentEvent : CounterVoidEvent {};
struct VoidChequePaymentEvent : CounterVoidEvent {};
struct LoyaltyPaymentEvent : AcceptModelEvent {};
struct NoChargePaymentEvent : AcceptModelEvent {};
struct BankTransferEvent : ProviderPaymentEvent {};
struct TavoroCheckPaymentStatusEvent : StatusCheckEvent {};
struct CancelPaymentEvent : StatusCheckEvent {
    std::optional<QString> transactionType;  // "Void" or "Sale" where the page says
};
struct UssdPaymentEvent : ProviderPaymentEvent {
    QString bankPublicId;
};
struct PayWithDuroEvent : ProviderPaymentEvent {
    QString payerAccountIdentifier;
};
struct CloudPaymentEvent : ProviderPaymentEvent {};
// Carries no payment type, so a cloud cancel works from the reference, the provider and the accept
// model.
struct CancelCloudPaymentEvent : ReferencedProviderEvent {};
struct CheckStatusCloudPaymentEvent : ReferencedProviderEvent {};
struct DefaultBankTransferEvent : ProviderPaymentEvent {};
// Derives from the bare base because there is no tender at hand: recovery starts from saved rows,
// not from an accept model.
struct CheckPendingPaymentsEvent : PaymentEventBase {};
struct PollPendingPaymentStatusEvent : PaymentEventBase {
    // The saved row to verify, held by value so that the event does not depend on where it was
    // read.
    zt_database::PendingPaymentEntityData record;
};
struct FallbackPaymentEvent : AcceptModelEvent {};

using PaymentEvent =
    std::variant<CashPaymentEvent, CardPaymentEvent, PaymentStatusEvent, UpiPaymentEvent, AlipayPaymentEvent,
                 AaniPayPaymentEvent, WechatPayPaymentEvent, NpciPaymentEvent, CreditNotePaymentEvent,
                 VoidUpiPaymentEvent, VoidNpciPaymentEvent, VoidAlipayPaymentEvent, VoidAaniPayPaymentEvent,
                 VoidWechatPayPaymentEvent, VoidCardPaymentEvent, VoidCashPaymentEvent, VoidCreditNotePaymentEvent,
                 VoidVoucherPaymentEvent, VoidCreditSalesPaymentEvent, VoidNoChargePaymentEvent, ZomatoPaymentEvent,
                 VoidZomatoPaymentEvent, SwiggyPaymentEvent, VoidSwiggyPaymentEvent, ChequePaymentEvent,
                 VoucherPaymentEvent, CreditSalesPaymentEvent, WalletPaymentEvent, VoidWalletPaymentEvent,
                 NectorPaymentEvent, VoidNectorPaymentEvent, VoidChequePaymentEvent, LoyaltyPaymentEvent,
                 NoChargePaymentEvent, BankTransferEvent, TavoroCheckPaymentStatusEvent, CancelPaymentEvent,
                 UssdPaymentEvent, PayWithDuroEvent, CloudPaymentEvent, CancelCloudPaymentEvent,
                 CheckStatusCloudPaymentEvent, DefaultBankTransferEvent, CheckPendingPaymentsEvent,
                 PollPendingPaymentStatusEvent, FallbackPaymentEvent>;

// The payment mode the recovery events carry: the pending-recovery account.
zt_core::Payment recoveryPaymentMode();

}  // namespace zt_payment
