#include "zt_payment/domain/strategy/terminals/terminal_refund_check.h"

namespace zt_payment {

std::optional<bool> judgeOwnRefundCheck(const TxnResource& answer,
                                        std::optional<ExternalTerminalProviderKey> provider, QString& failure) {
    // A check that did not reach the terminal (the network gone, the cloud
    // down) says nothing of the refund, which may still be approved: ask
    // again, never read it as refused.
    if (std::holds_alternative<zt_core::Error<zt_core::Txn>>(answer)) return std::nullopt;
    const auto* result = std::get_if<zt_core::Result<zt_core::Txn>>(&answer);
    if (!result) return std::nullopt;
    // The refund's own transaction settled: the money went back.
    if (std::holds_alternative<zt_core::Transaction>(result->data)) return true;
    if (const auto* error = std::get_if<zt_core::TransactionError>(&result->data)) {
        failure = error->message;
        return false;
    }
    if (const auto* cancelled = std::get_if<zt_core::TransactionCancelled>(&result->data)) {
        if (cancelled->success) return true;
        failure = cancelled->message;
        return false;
    }
    if (const auto* open = std::get_if<zt_core::TransactionInitiated>(&result->data)) {
        // The cloud terminal says "uploaded" while the refund waits on the
        // device; its other codes end it (declined, failed, unknown). An
        // answer without a code (-1) says nothing: asked again, or a refund
        // the terminal may still approve reads as refused.
        const bool cloud = provider == ExternalTerminalProviderKey::pineLabs;
        if (cloud && cloudTerminalEndedUnpaid(open->resultCode)) {
            failure = open->message.isEmpty() ? QStringLiteral("Refund declined on the terminal.") : open->message;
            return false;
        }
    }
    return std::nullopt;
}

}  // namespace zt_payment
