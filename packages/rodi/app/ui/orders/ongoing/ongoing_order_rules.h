#pragma once

// What the running-orders card and detail pane read off a running order:
// its kind, payment and preparation, the card's colour and footer, the
// pane's buttons and the bill's money. Without widgets, so each rule is
// checked on its own.

#include <optional>

#include <QColor>
#include <QString>

#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/sale/amount_detail.h"

namespace rodi {

// "Take Away" for an empty type, else the type's display text.
QString ongoingDisplayType(const QString& orderType);
bool ongoingIsQuickService(const QString& orderType);
bool ongoingIsPaid(const zt_core::OrderDTO& order);
// The customer text read as a customer; none when empty or unreadable.
std::optional<zt_core::SelectedCustomer> ongoingCustomerOf(const zt_core::OrderDTO& order);
// "X 2" for a whole quantity, "X 2.5" otherwise.
QString ongoingQuantityText(double qty);
// The creation time as the running orders read it; invalid when it does not.
QDateTime ongoingCreationTime(const QString& text);

struct OngoingCardLook {
    QColor colour;
    QString footer;
    // Take-away, home delivery or quick-service: no table shown.
    bool takeawayLike = false;
    bool paid = false;
};
OngoingCardLook ongoingCardLook(const zt_core::OngoingOrderDTO& order);

enum class OngoingBillButton { none, charge, savePrintSplit, saveAndPrint };
struct OngoingPaneFacts {
    zt_core::TableStatus tableStatus = zt_core::TableStatus::empty;
    zt_core::OrderMode mode = zt_core::OrderMode::dineIn;
    bool quickService = false;
    bool takeawayLike = false;
    bool billPrinted = false;
    bool allDelivered = true;
    bool paid = false;

    bool showsMarkComplete() const { return quickService; }
    bool showsAddMoreItems() const { return !quickService && !takeawayLike && !billPrinted; }
    bool showsKotDelivered() const { return paid && takeawayLike && !quickService && !allDelivered; }
};
OngoingPaneFacts ongoingPaneFacts(const zt_core::OngoingOrderDTO& order);
// The bill action the pane offers: none without lines, on a secondary
// terminal or once paid.
OngoingBillButton ongoingBillButton(const zt_core::OngoingOrderDTO& order, bool slaveTerminal,
                                    bool automaticPrintDisabled);

// The printed bill's money rebuilt from the stored order; the charge is
// what the total holds beyond subtotal, tax and discount (never below 0).
zt_core::AmountDetail ongoingBillAmount(const zt_core::OrderDTO& order);

}  // namespace rodi
