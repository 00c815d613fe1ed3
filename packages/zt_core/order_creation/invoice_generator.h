#pragma once

#include <memory>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/preference/app_preference.h"

namespace zt_core {

// Numbers the invoice of each paid sale over the stored counter. The store
// writes through to its file before a number is handed out, so a number is
// never handed out twice, not even across a crash.
class InvoiceGenerator {
public:
    explicit InvoiceGenerator(std::shared_ptr<AppPreference> prefs) : prefs_(std::move(prefs)) {}

    // "0" for a no-charge sale (nothing read or stored); otherwise the next
    // number, prefixed with the device number and "-" when the store asks
    // for unique invoice numbers. A counter with no next number is refused
    // (CounterExhaustedError) and left as it was.
    QCoro::Task<QString> generateInvoiceNumber(bool isNoCharge);

private:
    std::shared_ptr<AppPreference> prefs_;
};

}  // namespace zt_core
