#pragma once

// The delivery plan of a sales order being made from the cart, without
// widgets: the order lines become plan units (a plain line, or one bundle
// counted in bundles), each planned delivery holds a quantity per unit, and
// the holder keeps every delivery within what was ordered. Nothing is sent
// from here; the plan travels with the sales order once it is paid.

#include <optional>
#include <utility>
#include <vector>

#include <QDate>
#include <QString>
#include <QTime>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sales_order/delivery_plan_detail.h"
#include "zt_core/order_payload/new_order_item.h"

namespace rodi {

// A quantity on the plan screens: 3.0 is "3", 2.5 "2.5", -2 "-2"; sums are
// taken to at most 4 decimals so 1.5 - 1.2 reads "0.3".
QString deliveryQtyText(double quantity);

// One order line inside a unit, and how much of it one unit holds.
struct DeliveryPlanUnitChild {
    double orderSubId = 0;
    QString name;
    double perUnitQuantity = 1;
};

// What the cashier plans: an order line ("i:" + its sub-id), or a bundle
// ("b:" + the bundle's sub-id) counted in bundles.
struct DeliveryPlanUnit {
    QString key;
    QString label;
    double orderedQuantity = 0;
    bool isBundle = false;
    std::vector<DeliveryPlanUnitChild> children;

    static std::vector<DeliveryPlanUnit> fromOrderItems(const std::vector<zt_core::NewOrderItem>& lines);
};

// One planned delivery. Quantities keep only values above 0, in the order
// they were first set (the plan's products follow it).
struct PlannedDelivery {
    std::optional<QDate> date;
    std::optional<QTime> startTime;
    std::optional<QTime> endTime;
    QString remarks;
    std::vector<std::pair<QString, double>> quantities;

    double quantityOf(const QString& key) const;
    double totalQuantity() const;
    // Both times absent, or both present with the start strictly earlier.
    bool isSlotValid() const;
    bool isValid() const;
    bool hasRemarks() const { return !remarks.trimmed().isEmpty(); }
};

struct DeliveryPlanState {
    std::vector<DeliveryPlanUnit> units;
    std::vector<PlannedDelivery> deliveries;

    // The saved plan restored delivery by delivery, or one empty delivery.
    static DeliveryPlanState initial(const std::vector<zt_core::NewOrderItem>& lines,
                                     const std::vector<zt_core::DeliveryPlanDetail>& savedPlan);

    // Throws std::logic_error("unknown unit " + key) for a key of no unit.
    const DeliveryPlanUnit& unitByKey(const QString& key) const;
    double orderedFor(const QString& key) const;
    double plannedFor(const QString& key) const;
    // Negative when more is planned than ordered (a restored plan of a cart
    // that changed since).
    double remainingFor(const QString& key) const;
    bool isUnitFullyAllocated(const QString& key) const;
    bool allUnitsAllocated() const;
    // Over-planned units count 0 here.
    double totalRemaining() const;
    bool everyDeliveryValid() const;
    bool canSave() const { return everyDeliveryValid() && allUnitsAllocated(); }
};

class DeliveryPlanCubit : public zt_core::Cubit<DeliveryPlanState> {
public:
    DeliveryPlanCubit(const std::vector<zt_core::NewOrderItem>& lines,
                      const std::vector<zt_core::DeliveryPlanDetail>& savedPlan, QObject* parent = nullptr);

    // Each emits one state with a changed copy of the deliveries; an index
    // out of range changes nothing and emits nothing.
    void addDelivery();
    void removeDelivery(int index);
    void setDate(int index, QDate date);
    // Times are kept to the minute; an end before the start is kept and
    // shows as an invalid slot.
    void setStartTime(int index, QTime time);
    void setEndTime(int index, QTime time);
    void setRemarks(int index, const QString& remarks);
    // A bundle is rounded to whole bundles (halves away from zero); below 0
    // is 0; never more than this delivery can take without planning more
    // than was ordered. 0 takes the unit out of the delivery.
    void setQuantity(int index, const QString& key, double value);
    // Everything of the unit not planned elsewhere; an over-planned unit is
    // lowered here by its excess.
    void fillRemaining(int index, const QString& key);
    // One record per delivery in order; each delivery needs its date (the
    // page builds only when canSave holds). Emits nothing.
    std::vector<zt_core::DeliveryPlanDetail> buildPlan() const;

private:
    bool has(int index) const { return index >= 0 && index < static_cast<int>(state().deliveries.size()); }
    void replace(int index, PlannedDelivery delivery);
};

// The last day the plan's and the details' date pickers offer: 31 December
// 2030, or five years from today once that is later.
QDate salesDocumentLastDate(QDate today);

}  // namespace rodi
