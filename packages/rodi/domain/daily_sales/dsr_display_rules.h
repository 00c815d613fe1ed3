#pragma once

// What the daily sales window writes for its figures, kept apart from the
// widgets so the rules are tested headless.

#include <QString>

#include "rodi/domain/daily_sales/dsr_widget_state.h"

namespace rodi {

// "₹" and the amount with `decimals` decimals, halves away from zero, its
// minus sign kept: 1234.6 with 0 is "₹1235", with 2 "₹1234.60".
QString dsrRupees(double amount, int decimals);
// A tender's part of the total, 0 to 1; 0 unless both are above 0.
double dsrShare(double amount, double total);
// " (25%)": the share in whole per cent.
QString dsrShareText(double share);
// Net sales per transaction, 0 without a transaction.
double dsrAverageOrderValue(const DsrWidgetState& state);
// The window's title: the store's name, or "DSR Dashboard" without one.
QString dsrTitle(const DsrWidgetState& state);

}  // namespace rodi
