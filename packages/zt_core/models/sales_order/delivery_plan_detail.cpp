/*
 * Turns a planned delivery into nested JSON: the plan's toJson calls that of each product line and
 * of the time window. The total is summed from the lines on each call and not stored, so it
 * follows any change to the list.
 */
#include "zt_core/models/sales_order/delivery_plan_detail.h"

#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

Json DeliverySlot::toJson() const {
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Both ends are converted to local time first: at UTC+2, a start of 08:00 UTC is written as
    // 10:00.
    return Json{{"deliveryStartTime", DateTimeUtils::formatDate(start.toLocalTime(), format)},
                {"deliveryEndTime", DateTimeUtils::formatDate(end.toLocalTime(), format)}};
}

Json DeliveryPlanProduct::toJson() const {
    return Json{{"orderSubID", orderSubID}, {"plannedQuantity", plannedQuantity}};
}

// Lines of 2 and 1.5 units give 3.5; an empty list gives 0.
double DeliveryPlanDetail::plannedQuantity() const {
    double sum = 0.0;
    for (const DeliveryPlanProduct& product : productsList) sum += product.plannedQuantity;
    return sum;
}

Json DeliveryPlanDetail::toJson(qint64 deliveryId, const QString& deliveryType) const {
    Json products = Json::array();
    for (const DeliveryPlanProduct& product : productsList) products.push_back(product.toJson());
    // The due date has no time of its own, so midnight is added to make the QDateTime passed to
    // formatDate.
    Json out = Json{{"deliveryType", deliveryType},
                    {"deliveryID", deliveryId},
                    {"deliveryDueDate", DateTimeUtils::formatDate(QDateTime(deliveryDueDate, QTime(0, 0)))},
                    {"plannedQuantity", plannedQuantity()},
                    {"productsList", std::move(products)},
                    {"deliverySlot", deliverySlot.toJson()}};
    if (planRemarks && !planRemarks->trimmed().isEmpty()) out["planRemarks"] = planRemarks->trimmed();
    return out;
}

}  // namespace zt_core
