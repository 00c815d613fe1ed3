#include "zt_payment/domain/strategy/payment_strategy.h"

#include <QDateTime>

#include "zt_core/network/error_response.h"
#include "zt_logging/console/developer_console.h"

namespace zt_payment {

QCoro::Task<TxnResource> wrapTxn(QCoro::Task<zt_core::Txn> operation) {
    QString message;
    int code = -1;
    try {
        zt_core::Txn outcome = co_await std::move(operation);
        co_return TxnResource(zt_core::Result<zt_core::Txn>{std::move(outcome)});
    } catch (const zt_core::ErrorResponse& e) {
        message = e.message;
        code = e.errorCode;
    } catch (...) {
        message = zt_logging::describeException(std::current_exception());
    }
    co_return TxnResource(zt_core::Error<zt_core::Txn>{message, code});
}

QString nowReference() { return QString::number(QDateTime::currentMSecsSinceEpoch()); }

}  // namespace zt_payment
