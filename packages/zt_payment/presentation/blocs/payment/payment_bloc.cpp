/*
 * Wires each payment event type to the coroutine that carries it out. The constructor registers
 * one handler per event; most handlers pack what is special to their event into an Attempt and go
 * through one of five helpers, which look up a strategy for the payment type and hand it to a
 * PaymentFlows method. Status checks, cancels, cheques and recovery skip the helpers and call the
 * flows object directly. The handlers share that one flows object, and results come back as states
 * through the emitter.
 */
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"

#include "zt_payment/presentation/blocs/payment/payment_flows.h"

namespace zt_payment {

namespace {

using Flows = std::shared_ptr<PaymentFlows>;
using Attempt = PaymentFlows::Attempt;

// Each handler below is a named function of the event and the emitter; the
// flows object comes along in the handler's captures.

QCoro::Task<void> acceptWith(Flows flows, AcceptModelEvent event, PaymentType type, PaymentEmitter out,
                             Attempt attempt) {
    // Emitted before the strategy lookup, so the loading state goes out even if that lookup
    // throws. The event arrives by value as its AcceptModelEvent base, so fields of a derived
    // event are cut off; whatever the strategy needs from them must already be in the Attempt.
    out(PaymentLoading{});
    // Has to run before attempt is moved from below, because it reads attempt.provider.
    auto strategy = flows->strategy(type, attempt.provider);
    auto flow = flows->acceptPayment(event.acceptModel, event.paymentMode, std::move(strategy), std::move(out),
                                  std::move(attempt));
    // Awaiting here, rather than returning the flow's task, keeps event alive in this frame until
    // the flow has finished.
    co_await std::move(flow);
}

QCoro::Task<void> acceptQuietly(Flows flows, AcceptModelEvent event, PaymentType type, PaymentEmitter out,
                                Attempt attempt) {
    // Otherwise the same steps as acceptWith, so a change to one is usually due in the other.
    auto strategy = flows->strategy(type, attempt.provider);
    auto flow = flows->acceptPayment(event.acceptModel, event.paymentMode, std::move(strategy), std::move(out),
                                  std::move(attempt));
    co_await std::move(flow);
}

QCoro::Task<void> directWith(Flows flows, AcceptModelEvent event, PaymentType type, PaymentEmitter out,
                             Attempt attempt) {
    out(PaymentLoading{});
    auto strategy = flows->strategy(type, attempt.provider);
    // directRun takes the place of acceptPayment; bank transfer, USSD, pay-with-Duro and cloud
    // payments come this way.
    auto flow = flows->directRun(event.acceptModel, event.paymentMode, std::move(strategy), std::move(out),
                              std::move(attempt));
    co_await std::move(flow);
}

QCoro::Task<void> voidWithProvider(Flows flows, ProviderVoidEvent event, PaymentType type, PaymentEmitter out) {
    out(PaymentLoading{});
    auto strategy = flows->strategy(type, event.provider);
    // The slots of an Attempt are order id, meta, provider and payment type, in that order. A
    // provider void fills the last two, with the same provider that chose the strategy.
    auto flow = flows->voidPayment(event.acceptModel, event.paymentMode, std::move(strategy), event.transactionId,
                                std::move(out), Attempt{std::nullopt, std::nullopt, event.provider, type},
                                event.transactionNumber);
    co_await std::move(flow);
}

QCoro::Task<void> voidAtCounter(Flows flows, CounterVoidEvent event, PaymentType type, PaymentEmitter out) {
    out(PaymentLoading{});
    // No provider here: the strategy is chosen by the payment type alone, and the flow gets an
    // empty Attempt and no transaction number.
    auto strategy = flows->strategy(type);
    auto flow = flows->voidPayment(event.acceptModel, event.paymentMode, std::move(strategy), event.transactionId,
                                std::move(out), Attempt{}, std::nullopt);
    co_await std::move(flow);
}

}  // namespace

// The bloc starts in PaymentInitial. The services are moved into the flows object, so the bloc
// keeps no copy of them.
PaymentBloc::PaymentBloc(PaymentBlocServices services, QObject* parent)
    : Bloc(PaymentInitial{}, parent), flows_(std::make_shared<PaymentFlows>(std::move(services))) {
    // A local copy, so that the handlers capture the shared pointer and not `this`. The helpers
    // take it by value as well, which keeps the flows object alive in a running coroutine even
    // after the bloc is gone.
    const Flows flows = flows_;

    // Tenders paid through accept, by the strategy of their payment type;
    // the terminal ones carry their provider and type for the check-status
    // state and the pending-payment row.
    onAsync<CashPaymentEvent>([flows](CashPaymentEvent e, PaymentEmitter out) {
        // The lambda returns the helper's task and is no coroutine itself: a coroutine lambda
        // would reach its captures through the closure object, while acceptWith owns what it needs
        // as parameters. The event is copied, not moved, because the Attempt argument reads it as
        // well.
        return acceptWith(flows, e, PaymentType::cash, std::move(out), Attempt{e.orderId});
    });
    // Makes one handler per payment type. It takes the family base by reference, so one body fits
    // each ProviderPaymentEvent: terminal(PaymentType::upi) on an event with order id "A17" builds
    // Attempt{"A17", nullopt, provider, upi}.
    const auto terminal = [flows](PaymentType type) {
        return [flows, type](const ProviderPaymentEvent& e, PaymentEmitter out) {
            return acceptWith(flows, e, type, std::move(out), Attempt{e.orderId, std::nullopt, e.provider, type});
        };
    };
    onAsync<CardPaymentEvent>(terminal(PaymentType::card));
    // Here e and out belong to the lambda call and end once it has returned the task, so a flow
    // that suspends must hold its own copies. The same goes for the other handlers that call flows
    // directly.
    onAsync<PaymentStatusEvent>([flows](PaymentStatusEvent e, PaymentEmitter out) {
        out(PaymentLoading{});
        return flows->checkStatus(e, out);
    });
    onAsync<UpiPaymentEvent>(terminal(PaymentType::upi));
    onAsync<AlipayPaymentEvent>(terminal(PaymentType::alipay));
    onAsync<AaniPayPaymentEvent>(terminal(PaymentType::aaniPay));
    onAsync<WechatPayPaymentEvent>(terminal(PaymentType::wechatPay));
    onAsync<NpciPaymentEvent>(terminal(PaymentType::npci));
    // The reference id exists only in the derived event, so it is put into the meta before
    // acceptWith cuts the event down to its base.
    onAsync<CreditNotePaymentEvent>([flows](CreditNotePaymentEvent e, PaymentEmitter out) {
        return acceptWith(flows, e, PaymentType::creditNote, std::move(out),
                          Attempt{e.orderId, PaymentMeta{CreditNotePaymentMeta{e.creditNoteReferenceId}}});
    });

    // Nothing is lost when these void events are cut down to ProviderVoidEvent, since they add no
    // fields of their own.
    const auto providerVoid = [flows](PaymentType type) {
        return [flows, type](const ProviderVoidEvent& e, PaymentEmitter out) {
            return voidWithProvider(flows, e, type, std::move(out));
        };
    };
    onAsync<VoidUpiPaymentEvent>(providerVoid(PaymentType::upi));
    onAsync<VoidNpciPaymentEvent>(providerVoid(PaymentType::npci));
    onAsync<VoidAlipayPaymentEvent>(providerVoid(PaymentType::alipay));
    onAsync<VoidAaniPayPaymentEvent>(providerVoid(PaymentType::aaniPay));
    onAsync<VoidWechatPayPaymentEvent>(providerVoid(PaymentType::wechatPay));
    onAsync<VoidCardPaymentEvent>(providerVoid(PaymentType::card));

    // For tenders reversed without a terminal provider: the handler's payment type picks the
    // strategy and the event brings the transaction id.
    const auto counterVoid = [flows](PaymentType type) {
        return [flows, type](const CounterVoidEvent& e, PaymentEmitter out) {
            return voidAtCounter(flows, e, type, std::move(out));
        };
    };
    onAsync<VoidCashPaymentEvent>(counterVoid(PaymentType::cash));
    onAsync<VoidCreditNotePaymentEvent>(counterVoid(PaymentType::creditNote));
    onAsync<VoidVoucherPaymentEvent>(counterVoid(PaymentType::voucher));
    onAsync<VoidCreditSalesPaymentEvent>(counterVoid(PaymentType::creditSales));
    onAsync<VoidNoChargePaymentEvent>(counterVoid(PaymentType::noCharge));
    // The payment type alone selects the strategy; no provider or meta goes with it.
    onAsync<ZomatoPaymentEvent>([flows](ZomatoPaymentEvent e, PaymentEmitter out) {
        return acceptWith(flows, e, PaymentType::zomato, std::move(out), Attempt{});
    });
    onAsync<VoidZomatoPaymentEvent>(counterVoid(PaymentType::zomato));
    onAsync<SwiggyPaymentEvent>([flows](SwiggyPaymentEvent e, PaymentEmitter out) {
        return acceptWith(flows, e, PaymentType::swiggy, std::move(out), Attempt{});
    });
    onAsync<VoidSwiggyPaymentEvent>(counterVoid(PaymentType::swiggy));
    // No strategy is looked up, so the cheque bypasses acceptWith and has to emit PaymentLoading
    // itself.
    onAsync<ChequePaymentEvent>([flows](ChequePaymentEvent e, PaymentEmitter out) {
        out(PaymentLoading{});
        return flows->cheque(e, out);
    });
    // The voucher and the credit sale answer at once, without a loading state.
    onAsync<VoucherPaymentEvent>([flows](VoucherPaymentEvent e, PaymentEmitter out) {
        // The voucher's amount is the tender's amount. The code joins it in the meta, as the base
        // event passed on would lose it.
        return acceptQuietly(flows, e, PaymentType::voucher, std::move(out),
                             Attempt{std::nullopt, PaymentMeta{VoucherPaymentMeta{e.acceptModel.amount(), e.voucherCode}}});
    });
    onAsync<CreditSalesPaymentEvent>([flows](CreditSalesPaymentEvent e, PaymentEmitter out) {
        return acceptQuietly(flows, e, PaymentType::creditSales, std::move(out), Attempt{});
    });
    onAsync<WalletPaymentEvent>([flows](WalletPaymentEvent e, PaymentEmitter out) {
        // One event serves whatever wallet the model names: the wallet type goes into the meta and
        // does not change the strategy lookup.
        return acceptWith(flows, e, PaymentType::wallet, std::move(out),
                          Attempt{std::nullopt, PaymentMeta{WalletPaymentMeta{e.acceptModel.walletType()}}});
    });
    onAsync<VoidWalletPaymentEvent>(counterVoid(PaymentType::wallet));
    onAsync<NectorPaymentEvent>([flows](NectorPaymentEvent e, PaymentEmitter out) {
        // With loyalty set the type is "coins"; without it the type is left unset, which is not
        // the same as an empty string.
        const std::optional<QString> type =
            e.loyalty ? std::optional<QString>(QStringLiteral("coins")) : std::nullopt;
        return acceptWith(flows, e, PaymentType::nector, std::move(out),
                          Attempt{std::nullopt, PaymentMeta{NectorPaymentMeta{type}}, std::nullopt, PaymentType::nector});
    });
    onAsync<VoidNectorPaymentEvent>(counterVoid(PaymentType::nector));
    // There is no cheque strategy: a cheque refund is the wallet's refund,
    // booked under the cheque mode.
    onAsync<VoidChequePaymentEvent>(counterVoid(PaymentType::wallet));
    onAsync<LoyaltyPaymentEvent>([flows](LoyaltyPaymentEvent e, PaymentEmitter out) {
        // Absent loyalty fields get fixed defaults: a tender of 200 with none of them set gives id
        // -1, an empty name, points -1 and balance 0.
        const auto& m = e.acceptModel;
        // Empty type and discount type: taken as a tender, not as a discount.
        LoyaltyPaymentMeta meta{m.amount(), QString(), QString(), m.loyaltyId().value_or(-1),
                                m.loyaltyName().value_or(QString()), m.loyaltyPoints().value_or(-1),
                                m.loyaltyPointsBalance().value_or(0)};
        return acceptWith(flows, e, PaymentType::loyalty, std::move(out), Attempt{std::nullopt, PaymentMeta{meta}});
    });
    onAsync<NoChargePaymentEvent>([flows](NoChargePaymentEvent e, PaymentEmitter out) {
        return acceptWith(flows, e, PaymentType::noCharge, std::move(out), Attempt{});
    });
    // Goes through directRun, whereas DefaultBankTransferEvent, with the same payment type, goes
    // through acceptPayment.
    onAsync<BankTransferEvent>([flows](BankTransferEvent e, PaymentEmitter out) {
        return directWith(flows, e, PaymentType::bankXfer, std::move(out),
                          Attempt{std::nullopt, std::nullopt, e.provider, PaymentType::bankXfer});
    });
    onAsync<TavoroCheckPaymentStatusEvent>([flows](TavoroCheckPaymentStatusEvent e, PaymentEmitter out) {
        out(PaymentLoading{});
        return flows->checkStatus(e, out);
    });
    // Unlike the voids, a cancel names its payment by reference id and not by transaction id.
    onAsync<CancelPaymentEvent>([flows](CancelPaymentEvent e, PaymentEmitter out) {
        out(PaymentLoading{});
        return flows->cancel(e, out);
    });
    onAsync<UssdPaymentEvent>([flows](UssdPaymentEvent e, PaymentEmitter out) {
        // The bank id travels as a UssdBanksPaymentMeta, the kind that
        // TavoroUssdPaymentProvider::initiatePayment looks for; under another kind that start
        // would not find it.
        return directWith(flows, e, PaymentType::bankUSSD, std::move(out),
                          Attempt{std::nullopt, PaymentMeta{UssdBanksPaymentMeta{e.bankPublicId}}, e.provider,
                                  PaymentType::bankUSSD});
    });
    onAsync<PayWithDuroEvent>([flows](PayWithDuroEvent e, PaymentEmitter out) {
        // Same pattern for the payer: TavoroPayWithDuroProvider::initiatePayment reads the
        // identifier from this kind of meta only.
        return directWith(flows, e, PaymentType::payWithDuro, std::move(out),
                          Attempt{std::nullopt, PaymentMeta{PayWithDuroPaymentMeta{e.payerAccountIdentifier}},
                                  e.provider, PaymentType::payWithDuro});
    });
    onAsync<CloudPaymentEvent>([flows](CloudPaymentEvent e, PaymentEmitter out) {
        return directWith(flows, e, PaymentType::sendToPOS, std::move(out),
                          Attempt{std::nullopt, std::nullopt, e.provider, PaymentType::sendToPOS});
    });
    // Cloud cancels and checks have flow methods of their own; their events carry no payment type,
    // unlike CancelPaymentEvent.
    onAsync<CancelCloudPaymentEvent>([flows](CancelCloudPaymentEvent e, PaymentEmitter out) {
        out(PaymentLoading{});
        return flows->cancelCloud(e, out);
    });
    onAsync<CheckStatusCloudPaymentEvent>([flows](CheckStatusCloudPaymentEvent e, PaymentEmitter out) {
        out(PaymentLoading{});
        return flows->checkStatusCloud(e, out);
    });
    onAsync<DefaultBankTransferEvent>([flows](DefaultBankTransferEvent e, PaymentEmitter out) {
        return acceptWith(flows, e, PaymentType::bankXfer, std::move(out),
                          Attempt{std::nullopt, std::nullopt, e.provider, PaymentType::bankXfer});
    });
    // The event's content is unused. No PaymentLoading is emitted here, so whatever the screen
    // shows comes from the flow.
    onAsync<CheckPendingPaymentsEvent>([flows](CheckPendingPaymentsEvent, PaymentEmitter out) {
        return flows->checkPendingPayments(std::move(out));
    });
    // Only the saved row is passed on; the event's payment mode is not read here.
    onAsync<PollPendingPaymentStatusEvent>([flows](PollPendingPaymentStatusEvent e, PaymentEmitter out) {
        return flows->pollPendingPaymentStatus(e.record, std::move(out));
    });
    // Carries the order id, as the cash tender does, and no provider.
    onAsync<FallbackPaymentEvent>([flows](FallbackPaymentEvent e, PaymentEmitter out) {
        return acceptWith(flows, e, PaymentType::fallback, std::move(out), Attempt{e.orderId});
    });
}

// Drops only the bloc's own share of the flows object; handlers still running hold theirs.
PaymentBloc::~PaymentBloc() = default;

}  // namespace zt_payment
