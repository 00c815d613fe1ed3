#pragma once

// What the billing header shows and where its pills lead: the held-order
// pill's count ("07"), the strip's count line, which pills a store shows,
// and the last bill (its detail, or the transactions after "No previous bill
// found" when there is none).

#include <optional>

#include <QString>

#include "zt_core/models/catalogue/industry.h"

namespace rodi {

class BillingPageState;

class BillingHeader {
public:
    explicit BillingHeader(BillingPageState& page) : page_(page) {}

    // At least two digits: 3 is "03", 12 is "12".
    static QString holdCountBadge(int count);
    // "No Order On Hold", "1 Order On Hold", "3 Orders On Hold".
    static QString holdOrderCountText(int count);
    // No pills in a fine-dine store; the ongoing-orders pill only in a
    // quick-service store with the captain app.
    static bool showsPills(zt_core::IndustrySubType subType);
    static bool showsOngoingOrders(zt_core::IndustrySubType subType, bool captainApp);
    // The stored last order id, none for "" or "-".
    static std::optional<QString> lastBillId(const QString& stored);

    // The last-bill pill's tap.
    void openLastBill();

private:
    BillingPageState& page_;
};

}  // namespace rodi
