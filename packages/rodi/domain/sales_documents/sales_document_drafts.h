#pragma once

// What the sales-document forms of the cart need without widgets: the order
// lines of a cart, the delivery-plan switch of the store, the draft a sales
// order or quotation leaves with, and the planned drops turned into the
// delivery plan the sales order carries.

#include <functional>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QTime>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/use_case_params.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sales_order/delivery_plan_detail.h"
#include "zt_core/order_payload/new_order_item.h"
#include "zt_core/sales_order_config/resolved_operation_config.h"
#include "zt_core/sales_order_config/sales_order_config_scope.h"

namespace rodi {

// The cart's lines as order lines, priced by the cart's line amounts; fails
// (OrderCreationError) as the order's own build does.
using OrderLinesBuilder = std::function<QCoro::Task<std::vector<zt_core::NewOrderItem>>(
    std::vector<zt_core::CartItem>, zt_core::LineAmounts, zt_core::BundleChildAmounts)>;

// The session's catalogue and order-line numbering.
OrderLinesBuilder orderLinesOfSession();

struct SalesTransactionDetailsSources {
    std::function<QCoro::Task<zt_core::ResolvedOperationConfig>(QString service, zt_core::SalesOrderConfigEventCode,
                                                                zt_core::SalesOrderConfigScope)>
        config;
    std::function<std::optional<qint64>()> storeId;
    OrderLinesBuilder orderLines;

    static SalesTransactionDetailsSources fromLocator();
};

struct SalesDocumentDrafts {
    // Every source and classification; the session's store when it has one.
    static zt_core::SalesOrderConfigScope deliveryPlanScope(std::optional<qint64> storeId);
    // "DELIVERY_PLAN_POLICY" / "enabled" of the sales order's generation. A
    // configuration that cannot be read plans nothing (the generation gate
    // before this has already refused a document it could not read).
    static QCoro::Task<bool> isDeliveryPlanEnabled(SalesTransactionDetailsSources sources);
    // The draft of a planned sales order: none for an empty plan.
    static std::optional<SalesTransactionDraft> deliveryPlanOnlyDraft(std::vector<zt_core::NewOrderItem> lines,
                                                                      zt_core::AmountDetail amountDetail,
                                                                      std::vector<zt_core::DeliveryPlanDetail> plan);
    // The draft of the details form; the plan is empty.
    static SalesTransactionDraft detailsDraft(std::vector<zt_core::NewOrderItem> lines,
                                              zt_core::AmountDetail amountDetail, std::optional<QDate> referenceDate,
                                              const QString& notes);
};

// One order line inside a planning unit, and how many of it one unit holds.
struct DeliveryPlanUnitLine {
    double orderSubId = 0;
    double quantityPerUnit = 1;
};

// What the cashier counts on the plan page: a plain line, or the lines of
// one bundle taken together.
struct DeliveryPlanUnit {
    QString name;
    double available = 0;  // units the order holds
    std::vector<DeliveryPlanUnitLine> lines;
};

// One planned drop as entered.
struct DeliveryPlanDrop {
    QDate date;
    std::optional<QTime> start;
    std::optional<QTime> end;
    QString remark;
    std::vector<double> counts;  // by unit, as DeliveryPlanRules::unitsOf lists them
};

struct DeliveryPlanRules {
    // One unit per plain line and one per bundle instance, in line order.
    static std::vector<DeliveryPlanUnit> unitsOf(const std::vector<zt_core::NewOrderItem>& lines);
    // One plan per drop in order: the slot from the chosen times, else
    // 00:00 to 23:00 of the drop's day; the remark trimmed, none when blank;
    // per unit counted above 0 each of its lines at quantity × count.
    static std::vector<zt_core::DeliveryPlanDetail> buildPlan(const std::vector<DeliveryPlanDrop>& drops,
                                                              const std::vector<DeliveryPlanUnit>& units);
    // The drops an earlier plan gives back when the page opens on it.
    static std::vector<DeliveryPlanDrop> dropsOf(const std::vector<zt_core::DeliveryPlanDetail>& plan,
                                                 const std::vector<DeliveryPlanUnit>& units);
};

}  // namespace rodi
