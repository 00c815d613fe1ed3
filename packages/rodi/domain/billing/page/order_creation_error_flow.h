#pragma once

// The state machine behind the dialog shown when a paid sale could not be
// saved: retry, or give the sale up; giving up asks the terminal whether a
// card or UPI payment of the order went through and offers to void it.
// Giving up removes the order's local records, except when a payment's
// status could not be learnt (every check failed, or its terminal cannot be
// asked): those records are the only trace of money that may have been
// taken, so they stay for the recovery at the next billing start. Waits run
// on a TimerFactory; the screen follows `changed`.
//
// The failed sale waits in the outbox as a held task while the dialog shows.
// A give-up first asks the back office whether a post of it was booked after
// all (its answer lost): a booked sale is not given up but shown booked; a
// sale the back office could not be asked about is not given up either. A
// given-up sale's task goes in the same transaction as its local rows; an
// ending that keeps the sale (back, close, "Keep Sale") lets the outbox send it
// and empties the cart, which would otherwise charge the sale a second time;
// a kept or booked sale also leaves its table as its booking does.
// A booked sale the cashier still wants to give up is refunded whole: a
// refund of the booked invoice is posted under the device's next refund id.
// A refund the terminal took and has not ended is written down at once
// (openRefund): until the terminal says, no ending books the sale or drops
// it, and the recovery at the next billing start asks about it.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/order_payload/create_order.h"
#include "zt_core/utils/timer.h"
#include "zt_data_source/implementation/handlers/booked_order_lookup.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/domain/strategy/payment_strategy.h"
#include "zt_payment/domain/strategy/payment_type.h"
#include "zt_payment/domain/strategy/terminals/terminal_refund_check.h"

namespace rodi {

// `unverified` follows the others: a payment whose status is unknown;
// `booked`: the back office holds the sale; `bookingUnknown`: it could not be
// asked whether it does.
enum class DialogState {
    initial,
    checkingPayment,
    refundOption,
    refunding,
    refundSuccess,
    refundFailed,
    unverified,
    booked,
    bookingUnknown
};
// "DialogState.initial" and so on.
QString toString(DialogState state);

struct OrderCreationErrorServices {
    std::function<QCoro::Task<std::vector<zt_core::PaymentConfigurations>>()> paymentConfigs;
    std::function<std::shared_ptr<zt_payment::PaymentStrategy>(zt_payment::PaymentType,
                                                               zt_payment::PaymentProviderType)>
        strategy;
    // Deletes the order row, its items, its payments, its pending-payment
    // records and its outbox task in one transaction, and puts the held
    // order the sale was billed from (when given) back on hold in it; false
    // when it failed (then nothing changes).
    std::function<QCoro::Task<bool>(QString orderId, std::optional<zt_core::HoldOrder> heldOrder)> cleanup;
    // The given-up sale's vouchers, still held for it on the back office, are
    // released so the customer can spend them again.
    // Answers what to tell of the vouchers that stay held (empty: none).
    std::function<QCoro::Task<QString>(zt_core::CreateOrder order)> releaseVouchers;
    // What the back office holds under the order's id (none: not asked).
    std::function<QCoro::Task<zt_data_source::BookedOrder>(zt_core::CreateOrder order)> lookUpBooked;
    // The sale is kept: its held task is let go to the outbox.
    std::function<void(QString orderId)> keep;
    // The sale is booked: its task is marked sent and let go.
    std::function<QCoro::Task<void>(zt_core::CreateOrder order)> markBooked;
    // Posts the refund of the whole booked sale (its invoice number as
    // booked); empty when it is booked, else why it failed.
    std::function<QCoro::Task<QString>(zt_core::CreateOrder order, QString invoiceNumber)> refundBooked;
    // The terminal took the refund under a reference of its own and has not
    // ended it: a recovery row of the open refund is written and the sale's
    // task made unsendable, in one transaction, so neither a close nor a
    // stop of the till books the sale as paid or forgets the refund; the
    // recovery at the next billing start asks the terminal. False when it
    // failed.
    std::function<QCoro::Task<bool>(QString orderId, QString refundReference, QString paymentType, double amount)>
        openRefund;
    // The terminal refused the open refund: its row goes and the sale's task
    // is the paid sale again, unsent, in one transaction.
    std::function<QCoro::Task<void>(zt_core::CreateOrder order)> closeRefund;
    std::shared_ptr<zt_core::TimerFactory> timers;
    // The session's store, chain and device for a network or Worldline terminal.
    std::function<std::optional<qint64>()> storeId;
    std::function<std::optional<qint64>()> chainId;
    std::function<std::optional<QString>()> deviceId;

    static OrderCreationErrorServices fromLocator();
};

class OrderCreationErrorFlow : public QObject {
    Q_OBJECT
public:
    static constexpr int kStatusAttempts = 3;
    static constexpr int kStatusPauseMs = 2000;
    static constexpr int kVoidChecks = 15;
    static constexpr int kVoidPauseMs = 3000;
    // The cloud terminal's code of a transaction still waiting on the device.
    static constexpr qint64 kCloudTerminalUploaded = zt_payment::kCloudTerminalUploaded;

    OrderCreationErrorFlow(QString errorMessage, std::optional<zt_core::CreateOrder> order,
                           std::function<void()> retry, OrderCreationErrorServices services,
                           QObject* parent = nullptr);
    // A dialog that goes without deciding (its page closed) keeps the sale.
    ~OrderCreationErrorFlow() override;

    // What the dialog asks of its screen.
    std::function<void()> closeDialog;
    std::function<void()> clearCart;
    // The sale is sold, kept for the outbox or found booked: what its booking
    // leaves behind is done now (its dine-in table settled), so the table
    // cannot be charged a second time.
    std::function<void()> sold;
    // The held order the kept sale took off hold: a give-up puts it back,
    // then runs `heldOrderBack`.
    std::optional<zt_core::HoldOrder> heldOrder;
    std::function<void()> heldOrderBack;
    // Told when a given-up sale's voucher could not be released.
    std::function<void(QString text)> vouchersKept;

    DialogState state() const { return state_; }
    const QString& errorMessage() const { return errorMessage_; }
    const QString& statusMessage() const { return statusMessage_; }
    const QString& refundErrorMessage() const { return refundError_; }
    const std::optional<zt_core::OrderPayment>& collectedPayment() const { return collected_; }
    const std::optional<zt_core::CreateOrder>& order() const { return order_; }
    // The texts of the current state's card.
    QString title() const;
    QString body() const;
    // "Amount: INR 150.0".
    QString amountLine() const;
    // A back navigation may close the dialog (not while checking or refunding).
    bool canGoBack() const;
    bool isClosed() const { return closed_; }
    // The dialog went away (by a button or a back navigation).
    void markClosed() { closed_ = true; }
    // A back navigation: the sale is kept unless it was given up.
    void goBack();
    // The invoice number the back office booked the sale under.
    const QString& bookedInvoice() const { return bookedInvoice_; }

    // The buttons.
    void tapRetry();
    QCoro::Task<void> handleCancelTap();
    QCoro::Task<void> performRefund();
    QCoro::Task<void> performCancelWithoutRefund();
    void tapClose();
    // "Keep Sale" of `bookingUnknown`.
    void tapKeep();
    // "Refund Sale" of `booked`: the refund post; `refundSuccess` once it
    // is booked, `booked` again with the failure otherwise.
    QCoro::Task<void> performBookedRefund();
    // The booked sale's refund was posted.
    bool bookedRefunded() const { return bookedRefunded_; }

    // The payments the terminal may be asked about: card or UPI with a
    // reference id that is not blank, in order.
    static std::vector<zt_core::OrderPayment> candidatesOf(const std::optional<zt_core::CreateOrder>& order);
    // The cancellation of a whole booked sale: every line and tender given
    // back, nothing left on the order.
    static zt_core::VoidOrderRequest wholeRefundOf(const zt_core::CreateOrder& order, const QString& invoiceNumber,
                                                   const QString& refundId, const QString& now);
    // The terminal of a payment from its configuration; none for an
    // aggregator that cannot be asked.
    std::optional<zt_payment::ExternalTerminalProviderType> descriptorFor(const zt_core::PaymentConfigurations& config,
                                                                          const QString& paymentType) const;

signals:
    void changed();

private:
    void setState(DialogState next);
    QCoro::Task<void> pause(int ms);
    QCoro::Task<void> cleanupDatabase();
    // Before a give-up: false when the sale must not be given up (booked or
    // not known; that state is shown).
    QCoro::Task<bool> settleBooking();
    void keepSale();
    // One verification check of an accepted void: true success, false
    // failure (message set), none check again.
    std::optional<bool> judgeVoidCheck(const zt_payment::TxnResource& answer, QString& failure) const;
    // One check of a refund the terminal runs under a reference of its own:
    // its settling is the refund done.
    std::optional<bool> judgeRefundCheck(const zt_payment::TxnResource& answer, QString& failure) const;

    QString errorMessage_;
    std::optional<zt_core::CreateOrder> order_;
    std::function<void()> retry_;
    OrderCreationErrorServices services_;
    DialogState state_ = DialogState::initial;
    QString statusMessage_;
    QString refundError_;
    std::optional<zt_core::OrderPayment> collected_;
    std::shared_ptr<zt_payment::PaymentStrategy> strategy_;
    std::optional<zt_payment::ExternalTerminalProviderType> descriptor_;
    bool closed_ = false;
    // The reference of the refund the terminal took and has not ended yet.
    std::optional<QString> openRefund_;
    // The open refund is written down for the recovery: leaving the dialog
    // keeps it so, never lets the sale go to the outbox as paid.
    bool refundKept_ = false;
    // The sale's fate is decided: withdrawn, booked, kept or being retried.
    bool decided_ = false;
    QString bookedInvoice_;
    bool refundingBooked_ = false;
    bool bookedRefunded_ = false;
};

}  // namespace rodi
