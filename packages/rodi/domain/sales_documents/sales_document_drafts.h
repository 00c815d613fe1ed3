#pragma once

// What the sales-document forms of the cart need without widgets: the order
// lines of a cart, the delivery-plan switch of the store, the draft a sales
// order or quotation leaves with (the plan itself is DeliveryPlanCubit's).

#include <functional>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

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

}  // namespace rodi
