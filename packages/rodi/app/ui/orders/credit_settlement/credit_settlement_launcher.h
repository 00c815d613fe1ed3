#pragma once

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/credit_settlement/credit_settlement_posting.h"

class QWidget;

namespace rodi {

// The one way to settle a customer's credit: the amount dialog, the payment
// page, the kept and posted settlement, the success display.
class CreditSettlementLauncher {
public:
    // True when the settlement was posted and acknowledged. False, with
    // nothing shown, for a context without ids or due amount, or while
    // another run is on; false, with nothing posted, when the dialog was
    // closed or the payment page left without a payment. A taken payment is
    // always kept and posted, even when the caller's screen went meanwhile;
    // a post not acknowledged leaves it waiting in the outbox (said on
    // screen) and answers false. A refusal no resend can change is shown
    // with its reason and offers giving the money back (which removes the
    // stopped task); false.
    static QCoro::Task<bool> start(QWidget* context, CreditSettlementContext settlement,
                                   CreditSettlementSuccessDisplay success = CreditSettlementSuccessDisplay::successScreen,
                                   CreditSettlementPostingServices services = CreditSettlementPostingServices::fromLocator());
    static bool isRunning();
};

}  // namespace rodi
