/*
 * Turns the held-order count, the store's sub-type and the stored last order id into what the
 * header displays, and carries out the last-bill tap. The static functions depend only on their
 * arguments; openLastBill alone reaches the page, through its host.
 */
#include "rodi/domain/billing/page/billing_header.h"

#include "rodi/domain/billing/page/billing_page_state.h"
#include "zt_core/preference/setting_helper.h"

namespace rodi {

QString BillingHeader::holdCountBadge(int count) {
    // Two is a minimum width, so 123 keeps its three digits.
    return QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0'));
}

QString BillingHeader::holdOrderCountText(int count) {
    if (count == 0) return QStringLiteral("No Order On Hold");
    if (count == 1) return QStringLiteral("1 Order On Hold");
    return QStringLiteral("%1 Orders On Hold").arg(count);
}

bool BillingHeader::showsPills(zt_core::IndustrySubType subType) {
    return subType != zt_core::IndustrySubType::dedododi;
}

bool BillingHeader::showsOngoingOrders(zt_core::IndustrySubType subType, bool captainApp) {
    return subType == zt_core::IndustrySubType::qsr && captainApp;
}

std::optional<QString> BillingHeader::lastBillId(const QString& stored) {
    if (stored.isEmpty() || stored == QLatin1String("-")) return std::nullopt;
    return stored;
}

void BillingHeader::openLastBill() {
    // The id is read again at each tap, so the latest stored one decides.
    if (const std::optional<QString> id = lastBillId(zt_core::SettingHelper::getLastOrderID())) {
        page_.host().openOrderDetail(*id);
        return;
    }
    page_.host().showSnackBar(QStringLiteral("No previous bill found"));
    page_.host().openTransactions();
}

}  // namespace rodi
