#pragma once

// The bridge from the sale's screens to the customer display: the display
// switch (the preference "customerDisplayEnabled"), the store's brand with
// its logo, the watcher that puts the logo on the display once the
// receipt-image download has written it, and the payment page's pushes.
// None of these throws to its caller; while the display is off the pushes
// still keep the service's state current and only nothing is sent.

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "rodi/domain/customer_display/customer_display_service.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/selected_payment.h"

namespace zt_core {
class TimerFactory;
}

namespace rodi {

// The preference "customerDisplayEnabled"; false when it is missing or the
// preferences cannot be read.
bool isCustomerDisplayDevEnabled();
// Writes the preference, then switches the display on (with its brand) or off.
QCoro::Task<void> setCustomerDisplayEnabled(bool on,
                                            CustomerDisplayService& display = CustomerDisplayService::instance());
// The session's store name, the symbol of its currency and the receipt
// image as the logo when the file exists; without one, the watcher starts.
void initializeCustomerDisplayBrand(CustomerDisplayService& display = CustomerDisplayService::instance());

// The watcher's timers (a test steps its own).
std::shared_ptr<zt_core::TimerFactory>& customerDisplayTimerFactory();
// Whether the watcher runs now.
bool customerDisplayBrandWatcherRunning();
// Stops the watcher (tests; a master logout).
void stopCustomerDisplayBrandWatcher();

void pushPaymentMethodsFromList(const std::vector<zt_core::Payment>& modes, double amountDue,
                                CustomerDisplayService& display = CustomerDisplayService::instance());
void pushSelectedPaymentFromKey(const zt_core::Payment& mode, double amountDue,
                                CustomerDisplayService& display = CustomerDisplayService::instance());
// The tenders taken, and the amount still due: the payable total less their
// sum, unrounded (negative when more was tendered).
void pushCollectedFromSelections(const std::vector<zt_core::SelectedPayment>& tenders, double sumAmount,
                                 double payableTotal,
                                 CustomerDisplayService& display = CustomerDisplayService::instance());
void notifyPaymentSuccess(double paidAmount, CustomerDisplayService& display = CustomerDisplayService::instance());

}  // namespace rodi
