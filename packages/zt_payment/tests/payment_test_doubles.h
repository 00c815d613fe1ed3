#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "zt_core/socket_engine/delay_timer.h"
#include "zt_payment/domain/strategy/payment_strategy.h"
#include "zt_payment/presentation/blocs/payment/payment_services.h"

namespace zt_payment::testing {

// A strategy of the test: it answers from a script and counts its calls.
class ScriptedStrategy : public PaymentStrategy {
public:
    // Used from the front, and the last answer is never removed: with {A, B} the calls get A, B, B
    // and so on. An empty script answers TransactionEmpty.
    std::deque<TxnResource> answers;
    int calls = 0;
    std::vector<QString> referencesAsked;

    QCoro::Task<TxnResource> pay(double, std::optional<PaymentMeta>) override { co_return next(); }
    QCoro::Task<TxnResource> checkStatus(QString referenceId, double) override {
        referencesAsked.push_back(referenceId);
        co_return next();
    }
    QCoro::Task<TxnResource> cancelPayment(QString, std::optional<double>, std::optional<QString>) override {
        co_return next();
    }
    QCoro::Task<TxnResource> voidPayment(QString, std::optional<QString>, double) override { co_return next(); }
    QString className() const override { return QStringLiteral("ScriptedStrategy"); }

private:
    TxnResource next() {
        ++calls;
        if (answers.empty()) return TxnResource(zt_core::Result<zt_core::Txn>{zt_core::Txn{zt_core::TransactionEmpty{}}});
        TxnResource answer = answers.front();
        if (answers.size() > 1) answers.pop_front();
        return answer;
    }
};

// Wraps any outcome as a result, so even a cancellation or a TransactionError arrives as an answer
// and not as an error resource.
inline TxnResource blocOutcome(zt_core::Txn outcome) { return TxnResource(zt_core::Result<zt_core::Txn>{std::move(outcome)}); }

// Waits that cost no time; each is recorded.
class RecordedDelay : public zt_core::DelayTimer {
public:
    std::vector<std::chrono::milliseconds> waits;
    // Runs after each wait is recorded (a test closes its screen there).
    std::function<void()> afterWait;
    // The hook runs before the wait returns, so whatever it does is in place when the waiting flow
    // resumes.
    QCoro::Task<void> wait(std::chrono::milliseconds duration) override {
        waits.push_back(duration);
        if (afterWait) afterWait();
        co_return;
    }
};

class StaticSession : public PaymentSessionIds {
public:
    std::optional<qint64> store = 11;
    std::optional<QString> device = QStringLiteral("7");
    std::optional<qint64> chain = 3;
    std::optional<qint64> storeID() const override { return store; }
    std::optional<QString> deviceId() const override { return device; }
    std::optional<qint64> chainID() const override { return chain; }
};

}  // namespace zt_payment::testing
