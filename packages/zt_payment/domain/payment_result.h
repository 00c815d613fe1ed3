#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QStringList>
#include <QtGlobal>

#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/models/sale/worldline_records.h"
#include "zt_core/models/user/user_info.h"

namespace zt_payment {

// What the payment page hands back once the sale is paid: one line per tender
// in the order taken, and the figures the order needs. The billing user is
// the whole staff record, since the order and the page both show its name.
struct ZTPaymentSuccess {
    std::vector<zt_core::OrderPayment> payments;
    double changeBack = 0;
    zt_core::UserInfo billingUser;
    std::optional<QString> remark;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;

    // The sum of the lines' amounts; 0 without lines.
    double amount() const;
};

// Which payment modes a flow may offer.
class PaymentModePolicy {
public:
    PaymentModePolicy() = delete;

    // Every tender key in its declared order but credit, credit note and no
    // charge: a customer's balance is topped up with money only.
    static QStringList forAddCustomerBalance();

private:
    static QStringList exclude(const std::set<zt_core::PaymentKeys>& keys);
};

// The reply object of a Worldline terminal sale: the same twelve keys, read
// strictly, as the terminal's cancel and void replies.
using TransactionResponse = zt_core::WorldlineTransactionResponse;

}  // namespace zt_payment
