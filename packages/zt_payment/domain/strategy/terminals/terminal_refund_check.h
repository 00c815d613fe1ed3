#pragma once

#include <optional>

#include <QString>

#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/domain/strategy/payment_strategy.h"

namespace zt_payment {

// The cloud terminal's code of a transaction still waiting on the device.
inline constexpr qint64 kCloudTerminalUploaded = 1001;

// A status code of the cloud terminal that ends its transaction unpaid:
// declined, failed or not known to the terminal. 0 is approved, 1001 still
// waits on the device, and a code the answer lacks (-1) says nothing, so
// the transaction is asked after again.
inline bool cloudTerminalEndedUnpaid(qint64 resultCode) {
    return resultCode > 0 && resultCode != kCloudTerminalUploaded;
}

// The provider text of a recovery row that is an open refund: the terminal
// took a refund of the order's payment under the row's reference and had
// not ended it when the till last heard. The recovery asks after that
// refund, never refunds the order again while it may be approved.
inline const QString kOpenRefundProvider = QStringLiteral("OpenRefund");

// One status check of a refund the terminal runs as a transaction of its
// own (a void answered "started" under a new reference): true when it
// settled (the money went back), false when it was refused (failure set to
// the terminal's words), none while it is still open. Without a known
// terminal only a settled or refused answer decides. Both the failed-post
// flow and the recovery at the next start judge it by this one rule.
std::optional<bool> judgeOwnRefundCheck(const TxnResource& answer,
                                        std::optional<ExternalTerminalProviderKey> provider, QString& failure);

}  // namespace zt_payment
