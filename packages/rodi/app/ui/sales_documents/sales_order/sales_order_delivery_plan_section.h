#pragma once

// The delivery plans of a saved sales order as a timeline: one card per plan
// (due date, status, slot, items grouped by bundle, remarks) and, where the
// order may still be fulfilled, "Fulfil Delivery". Plans go out in order: a
// plan's button is held back while an earlier one still has units to
// deliver, and every button while a return of the order is active.

#include <functional>
#include <vector>

#include <QWidget>

#include "rodi/domain/sales_documents/sales_order/delivery_plan_section_rules.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"

namespace rodi {

struct SalesOrderDeliveryPlanSectionInput {
    std::vector<zt_core::SalesOrderDeliveryPlan> plans;
    qint64 deliveredPlanCount = 0;
    // Plans enabled for the order's store and the order not fully returned.
    bool mayFulfil = false;
    bool returnActive = false;
    // Run by a tap on a held-back button while a return is active.
    std::function<void()> onBlocked;
    std::function<void(const zt_core::SalesOrderDeliveryPlan&)> onFulfil;
    PlanLineLookup lineFor;
};

class SalesOrderDeliveryPlanSection : public QWidget {
    Q_OBJECT
public:
    explicit SalesOrderDeliveryPlanSection(SalesOrderDeliveryPlanSectionInput input, QWidget* parent = nullptr);

private:
    QWidget* planCard(const zt_core::SalesOrderDeliveryPlan& plan, int index, bool earlierPending);

    SalesOrderDeliveryPlanSectionInput input_;
};

}  // namespace rodi
