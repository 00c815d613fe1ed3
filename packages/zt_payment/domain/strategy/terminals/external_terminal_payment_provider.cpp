#include "zt_payment/domain/strategy/terminals/external_terminal_payment_provider.h"

#include "zt_payment/domain/strategy/terminals/external_terminal_adapter_registry.h"

namespace zt_payment {

using zt_core::Txn;

ExternalTerminalPaymentProvider::ExternalTerminalPaymentProvider(ExternalTerminalProviderType descriptor,
                                                                 const ExternalTerminalAdapterRegistry* registry)
    : descriptor_(std::move(descriptor)),
      registry_(registry ? registry : &ExternalTerminalAdapterRegistry::shared()) {}

// Each operation resolves inside its coroutine, so a missing adapter reaches
// whoever awaits the operation, as the adapter's own failure would.

QCoro::Task<Txn> ExternalTerminalPaymentProvider::pay(double amount) {
    auto started = initiatePayment(std::nullopt, amount);
    co_return co_await std::move(started);
}

QCoro::Task<Txn> ExternalTerminalPaymentProvider::initiatePayment(std::optional<PaymentMeta>, double amount) {
    auto adapter = registry_->resolve(descriptor_);
    auto call = adapter->initiatePayment(TerminalPaymentRequest{descriptor_, amount});
    co_return co_await std::move(call);
}

QCoro::Task<Txn> ExternalTerminalPaymentProvider::checkStatus(QString referenceId) {
    auto asking = checkPaymentStatus(std::move(referenceId), std::nullopt);
    co_return co_await std::move(asking);
}

QCoro::Task<Txn> ExternalTerminalPaymentProvider::checkPaymentStatus(QString referenceId, std::optional<double> amount) {
    auto adapter = registry_->resolve(descriptor_);
    auto call = adapter->checkStatus(TerminalStatusRequest{descriptor_, std::move(referenceId), amount});
    co_return co_await std::move(call);
}

QCoro::Task<Txn> ExternalTerminalPaymentProvider::cancelPayment(QString referenceId, std::optional<double> amount,
                                                                std::optional<QString> transactionType) {
    auto adapter = registry_->resolve(descriptor_);
    auto call = adapter->cancelPayment(
        TerminalCancelRequest{descriptor_, std::move(referenceId), amount, std::move(transactionType)});
    co_return co_await std::move(call);
}

QCoro::Task<Txn> ExternalTerminalPaymentProvider::voidPayment(QString transactionId,
                                                              std::optional<QString> transactionNumber, double amount) {
    auto adapter = registry_->resolve(descriptor_);
    auto call = adapter->voidPayment(
        TerminalVoidRequest{descriptor_, std::move(transactionId), amount, std::move(transactionNumber)});
    co_return co_await std::move(call);
}

}  // namespace zt_payment
