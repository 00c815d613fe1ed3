#pragma once

#include <qcoro/qcorotask.h>

namespace rodi {

class BillingPageState;

// The checks a sale passes after the page's first frame: the mandatory
// sync, the counter (started, not awaited), the business day and shift;
// only then is the cart initialised with the prefilled lines.
class BillingStartChecks {
public:
    explicit BillingStartChecks(BillingPageState& page) : page_(page) {}

    QCoro::Task<void> run();
    // No counter chosen: "Counter is not selected", and the page closes.
    QCoro::Task<bool> ensureCounterSelection();

private:
    BillingPageState& page_;
};

}  // namespace rodi
