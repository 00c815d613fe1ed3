/*
 * Turns the daily sales figures into the amounts, shares and title the window shows, with
 * fallbacks for empty totals and names.
 */
#include "rodi/domain/daily_sales/dsr_display_rules.h"

#include <algorithm>

#include "zt_core/utils/number_text.h"

namespace rodi {

QString dsrRupees(double amount, int decimals) {
    return QStringLiteral("₹") + QString::fromStdString(zt_core::toStringAsFixed(amount, decimals));
}

double dsrShare(double amount, double total) {
    // The negated comparisons also send NaN to 0. A tender of 150 against a total of 100 passes
    // them and is clamped to 1.
    if (!(total > 0) || !(amount > 0)) return 0;
    return std::clamp(amount / total, 0.0, 1.0);
}

QString dsrShareText(double share) {
    return QStringLiteral(" (") + QString::fromStdString(zt_core::toStringAsFixed(share * 100, 0)) +
           QStringLiteral("%)");
}

double dsrAverageOrderValue(const DsrWidgetState& state) {
    return state.transactionCount >= 1 ? state.netSales / static_cast<double>(state.transactionCount) : 0.0;
}

QString dsrTitle(const DsrWidgetState& state) {
    return state.storeName.isEmpty() ? QStringLiteral("DSR Dashboard") : state.storeName;
}

}  // namespace rodi
