#pragma once

#include <initializer_list>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/transaction.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"

namespace zt_payment {

// What the provider hands a terminal adapter; each carries the attempt's
// descriptor first.
struct TerminalPaymentRequest {
    ExternalTerminalProviderType provider;
    double amount = 0;  // currency units
};

struct TerminalStatusRequest {
    ExternalTerminalProviderType provider;
    QString referenceId;  // the service's reference from the initiation
    std::optional<double> amount;
};

struct TerminalCancelRequest {
    ExternalTerminalProviderType provider;
    QString referenceId;
    std::optional<double> amount;
    std::optional<QString> transactionType;
};

// A void's transaction number is "recovery_flow" when a recovery dialog
// refunds a terminal payment.
struct TerminalVoidRequest {
    ExternalTerminalProviderType provider;
    QString referenceId;  // the paid transaction's reference
    double amount = 0;
    std::optional<QString> transactionNumber;
};

// One counter-terminal service. Adapters keep nothing between calls, so
// overlapping attempts (a poll while a cancel is sent) share one safely.
// Every operation answers an outcome or raises.
class ExternalTerminalAdapter {
public:
    virtual ~ExternalTerminalAdapter() = default;

    virtual QCoro::Task<zt_core::Txn> initiatePayment(TerminalPaymentRequest request) = 0;
    virtual QCoro::Task<zt_core::Txn> checkStatus(TerminalStatusRequest request) = 0;
    virtual QCoro::Task<zt_core::Txn> cancelPayment(TerminalCancelRequest request) = 0;
    virtual QCoro::Task<zt_core::Txn> voidPayment(TerminalVoidRequest request) = 0;
};

// The helpers the adapters share.
namespace terminal {

// A request body on the developer console under its name, masked as the
// HTTP logs mask bodies: tokens, merchant ids, MID, TID and the aggregator
// ids never show.
void logRequest(const QString& name, const zt_core::Json& body);

// An absent store, device or chain id goes out as -1.
inline qint64 idOrNone(const std::optional<qint64>& id) { return id.value_or(-1); }
inline QString idText(const std::optional<qint64>& id) { return QString::number(id.value_or(-1)); }

// The amount in whole hundredths as decimal text (19.99 gives "1999").
QString minorUnitsText(double amount);

// The first text that is not empty, else "".
QString firstNonEmpty(std::initializer_list<QString> texts);

// Now in whole milliseconds since the epoch, as decimal text.
QString nowMillisText();

// The error a repository raised as (code, message): an ErrorResponse gives
// its own, anything else -1 and its text without "Exception:".
struct RaisedError {
    int code = -1;
    QString message;
};
RaisedError describeRaised(const std::exception_ptr& error);

}  // namespace terminal

}  // namespace zt_payment
