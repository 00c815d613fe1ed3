/*
 * Splits the ordered quantities of a cart over deliveries and turns the result into plan records
 * and back. Order lines become units first, and saved records are then restored against those
 * units, so the units have to exist before any delivery is read. Remainders are not stored: they
 * are summed from the deliveries on each request. An edit checks the index, changes a copy of the
 * state and emits that copy. buildPlan reverses the restore, multiplying unit quantities back into
 * quantities per order line.
 */
#include "rodi/domain/sales_documents/delivery_plan_cubit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "zt_core/utils/number_text.h"

namespace rodi {

namespace {

// Below this a unit's remainder is taken for nothing left: sums of
// fractional quantities leave binary noise.
constexpr double kAllocatedEpsilon = 0.0001;

// What a delivery without a slot is written as, and so read back as none.
const QTime kNoSlotStart(0, 0);
// Both ends have to match before a slot is read as none, so a delivery from 00:00 to 10:00 keeps
// its times.
const QTime kNoSlotEnd(23, 0);

// Builds the sub-id part of a unit key. Keys are compared as text, so equal sub-ids have to go
// through this one conversion to match.
QString subIdText(double subId) { return zt_core::doubleToQString(subId); }

// Drops seconds and milliseconds, so that a stored 23:00:30 still compares equal to kNoSlotEnd.
QTime toMinute(QTime time) { return QTime(time.hour(), time.minute()); }

int minuteOfDay(QTime time) { return time.hour() * 60 + time.minute(); }

// Keeps the rule that the list holds values above 0 alone. A known key is overwritten in place and
// so keeps its position, a new one goes to the end, and 0 or less removes the entry or, if there
// is none, does nothing.
void storeQuantity(std::vector<std::pair<QString, double>>& quantities, const QString& key, double value) {
    auto found = std::find_if(quantities.begin(), quantities.end(), [&key](const auto& e) { return e.first == key; });
    if (value > 0) {
        if (found != quantities.end()) {
            found->second = value;
        } else {
            quantities.emplace_back(key, value);
        }
    } else if (found != quantities.end()) {
        quantities.erase(found);
    }
}

// Restores one saved record against the current units. Quantities come out in unit order, not in
// the record's product order, and products that match no unit are dropped. Nothing is capped at
// the ordered quantity here, which is how a remainder can become negative.
PlannedDelivery fromDetail(const zt_core::DeliveryPlanDetail& detail, const std::vector<DeliveryPlanUnit>& units) {
    PlannedDelivery delivery;
    const QDateTime start = detail.deliverySlot.start;
    const QDateTime end = detail.deliverySlot.end;
    // An invalid date-time gives an invalid QTime, which the checks below leave out, so the
    // optional stays empty.
    const QTime startTime = start.isValid() ? toMinute(start.time()) : QTime();
    const QTime endTime = end.isValid() ? toMinute(end.time()) : QTime();
    const bool noSlot = startTime == kNoSlotStart && endTime == kNoSlotEnd;
    if (!noSlot && startTime.isValid()) delivery.startTime = startTime;
    if (!noSlot && endTime.isValid()) delivery.endTime = endTime;
    if (detail.deliveryDueDate.isValid()) delivery.date = detail.deliveryDueDate;
    delivery.remarks = detail.planRemarks.value_or(QString());
    for (const DeliveryPlanUnit& unit : units) {
        for (const DeliveryPlanUnitChild& child : unit.children) {
            const auto product = std::find_if(detail.productsList.begin(), detail.productsList.end(),
                                              [&child](const auto& p) { return p.orderSubID == child.orderSubId; });
            // A child without a saved product is skipped and the next child of the same unit is
            // tried; a unit with no match gets no entry.
            if (product == detail.productsList.end()) continue;
            // The first child found tells the unit's quantity; a bundle's
            // components move together.
            double quantity = product->plannedQuantity;
            // The record counts pieces while the unit counts bundles: 6 planned pieces at 2 per
            // bundle are 3 bundles. A child with 0 per bundle gives 0, which avoids the division
            // and leaves the unit out.
            if (unit.isBundle) quantity = child.perUnitQuantity == 0 ? 0 : product->plannedQuantity / child.perUnitQuantity;
            storeQuantity(delivery.quantities, unit.key, quantity);
            break;
        }
    }
    return delivery;
}

}  // namespace

// Whole results go through an integer, so 3.0 has no decimal part and -0.00001, rounded to minus
// zero, reads "0". The first check has to come before that cast, since infinities, NaN and huge
// values may not fit a qint64.
QString deliveryQtyText(double quantity) {
    if (!std::isfinite(quantity) || std::fabs(quantity) >= 1e15) return zt_core::doubleToQString(quantity);
    const double units = std::round(quantity * 1e4) / 1e4;
    if (units == std::trunc(units)) return QString::number(static_cast<qint64>(units));
    return zt_core::doubleToQString(units);
}

// Units keep the order in which their first line appears. Plain lines become one unit each, while
// lines sharing a bundle sub-id are gathered into one unit even when other lines stand between
// them.
std::vector<DeliveryPlanUnit> DeliveryPlanUnit::fromOrderItems(const std::vector<zt_core::NewOrderItem>& lines) {
    std::vector<DeliveryPlanUnit> units;
    // Holds positions rather than pointers, because the vector may move its elements as it grows.
    std::map<QString, std::size_t> bundleUnit;
    for (const zt_core::NewOrderItem& line : lines) {
        if (!line.bundle) {
            units.push_back({QStringLiteral("i:") + subIdText(line.orderSubID), line.productName, line.quantity, false,
                             {{line.orderSubID, line.productName, 1}}});
            continue;
        }
        const zt_core::OrderItemBundle& b = *line.bundle;
        const double applied = b.bundleAppliedQuantity;
        // The share of one bundle: a line of 6 pieces in a bundle applied 3 times holds 2 per
        // bundle. With nothing applied the share is 0 instead of a division by zero.
        DeliveryPlanUnitChild child{line.orderSubID, line.productName, applied == 0 ? 0 : line.quantity / applied};
        const QString key = QStringLiteral("b:") + subIdText(b.bundleSubID);
        const auto found = bundleUnit.find(key);
        if (found == bundleUnit.end()) {
            bundleUnit.emplace(key, units.size());
            // The bundle's name and ordered count are taken from its first line; later lines add
            // just a child.
            units.push_back({key, b.bundleName, applied, true, {std::move(child)}});
        } else {
            units[found->second].children.push_back(std::move(child));
        }
    }
    return units;
}

// A missing key means 0, matching the way storeQuantity removes entries instead of storing zeros.
double PlannedDelivery::quantityOf(const QString& key) const {
    for (const auto& [k, v] : quantities) {
        if (k == key) return v;
    }
    return 0;
}

// Adds pieces and bundles together, so the sum serves to tell whether anything is planned, not as
// a piece count.
double PlannedDelivery::totalQuantity() const {
    double sum = 0;
    for (const auto& entry : quantities) sum += entry.second;
    return sum;
}

bool PlannedDelivery::isSlotValid() const {
    if (!startTime && !endTime) return true;
    if (!startTime || !endTime) return false;
    return minuteOfDay(*startTime) < minuteOfDay(*endTime);
}

bool PlannedDelivery::isValid() const { return date.has_value() && totalQuantity() > 0 && isSlotValid(); }

DeliveryPlanState DeliveryPlanState::initial(const std::vector<zt_core::NewOrderItem>& lines,
                                             const std::vector<zt_core::DeliveryPlanDetail>& savedPlan) {
    DeliveryPlanState state;
    state.units = DeliveryPlanUnit::fromOrderItems(lines);
    if (savedPlan.empty()) {
        state.deliveries.emplace_back();
    } else {
        for (const zt_core::DeliveryPlanDetail& detail : savedPlan) state.deliveries.push_back(fromDetail(detail, state.units));
    }
    return state;
}

const DeliveryPlanUnit& DeliveryPlanState::unitByKey(const QString& key) const {
    for (const DeliveryPlanUnit& unit : units) {
        if (unit.key == key) return unit;
    }
    throw std::logic_error(("unknown unit " + key).toStdString());
}

double DeliveryPlanState::orderedFor(const QString& key) const { return unitByKey(key).orderedQuantity; }

double DeliveryPlanState::plannedFor(const QString& key) const {
    double sum = 0;
    for (const PlannedDelivery& delivery : deliveries) sum += delivery.quantityOf(key);
    return sum;
}

// An unknown key throws here through orderedFor, although plannedFor alone would answer 0 for it.
double DeliveryPlanState::remainingFor(const QString& key) const { return orderedFor(key) - plannedFor(key); }

// The absolute value makes an over-planned unit count as not allocated: ordered 5 and planned 7
// leaves -2, which fails, as does a remainder of 2.
bool DeliveryPlanState::isUnitFullyAllocated(const QString& key) const {
    return std::fabs(remainingFor(key)) < kAllocatedEpsilon;
}

bool DeliveryPlanState::allUnitsAllocated() const {
    return std::all_of(units.begin(), units.end(), [this](const auto& u) { return isUnitFullyAllocated(u.key); });
}

double DeliveryPlanState::totalRemaining() const {
    double sum = 0;
    // Clamped per unit so that an excess cannot hide a shortage: remainders of 3 and -2 give 3,
    // not 1.
    for (const DeliveryPlanUnit& unit : units) sum += std::max(0.0, remainingFor(unit.key));
    return sum;
}

bool DeliveryPlanState::everyDeliveryValid() const {
    // std::all_of is true for an empty list, so a plan whose deliveries were all removed has to be
    // refused separately.
    return !deliveries.empty() &&
           std::all_of(deliveries.begin(), deliveries.end(), [](const auto& d) { return d.isValid(); });
}

DeliveryPlanCubit::DeliveryPlanCubit(const std::vector<zt_core::NewOrderItem>& lines,
                                     const std::vector<zt_core::DeliveryPlanDetail>& savedPlan, QObject* parent)
    : Cubit(DeliveryPlanState::initial(lines, savedPlan), parent) {}

// Does not check the index; callers must have passed has(index) first.
void DeliveryPlanCubit::replace(int index, PlannedDelivery delivery) {
    DeliveryPlanState next = state();
    next.deliveries[static_cast<std::size_t>(index)] = std::move(delivery);
    emitState(std::move(next));
}

void DeliveryPlanCubit::addDelivery() {
    DeliveryPlanState next = state();
    next.deliveries.emplace_back();
    emitState(std::move(next));
}

// The last delivery can be removed too, leaving an empty list that everyDeliveryValid rejects.
void DeliveryPlanCubit::removeDelivery(int index) {
    if (!has(index)) return;
    DeliveryPlanState next = state();
    next.deliveries.erase(next.deliveries.begin() + index);
    emitState(std::move(next));
}

void DeliveryPlanCubit::setDate(int index, QDate date) {
    if (!has(index)) return;
    PlannedDelivery d = state().deliveries[static_cast<std::size_t>(index)];
    d.date = date;
    replace(index, std::move(d));
}

void DeliveryPlanCubit::setStartTime(int index, QTime time) {
    if (!has(index)) return;
    PlannedDelivery d = state().deliveries[static_cast<std::size_t>(index)];
    d.startTime = toMinute(time);
    replace(index, std::move(d));
}

void DeliveryPlanCubit::setEndTime(int index, QTime time) {
    if (!has(index)) return;
    PlannedDelivery d = state().deliveries[static_cast<std::size_t>(index)];
    d.endTime = toMinute(time);
    replace(index, std::move(d));
}

void DeliveryPlanCubit::setRemarks(int index, const QString& remarks) {
    if (!has(index)) return;
    PlannedDelivery d = state().deliveries[static_cast<std::size_t>(index)];
    d.remarks = remarks;
    replace(index, std::move(d));
}

// The limit is what is left plus what this delivery already holds. With 10 ordered, 4 here and 5
// elsewhere, 1 remains, so a request for 8 is stored as 5. An unknown key throws before anything
// is emitted.
void DeliveryPlanCubit::setQuantity(int index, const QString& key, double value) {
    if (!has(index)) return;
    const DeliveryPlanUnit& unit = state().unitByKey(key);
    PlannedDelivery d = state().deliveries[static_cast<std::size_t>(index)];
    const double current = d.quantityOf(key);
    const double remaining = state().remainingFor(key);
    if (unit.isBundle) value = std::round(value);
    // The limit can be negative: with 5 ordered, 7 elsewhere and 2 here it is -4 + 2 = -2, and
    // storeQuantity then removes the entry.
    value = value < 0 ? 0 : std::min(value, remaining + current);
    storeQuantity(d.quantities, key, value);
    replace(index, std::move(d));
}

void DeliveryPlanCubit::fillRemaining(int index, const QString& key) {
    if (!has(index)) return;
    const double current = state().deliveries[static_cast<std::size_t>(index)].quantityOf(key);
    // With 5 ordered, 4 here and 3 elsewhere the remainder is -2, so this delivery goes down to 2.
    // Rounding and limits are left to setQuantity.
    setQuantity(index, key, current + state().remainingFor(key));
}

std::vector<zt_core::DeliveryPlanDetail> DeliveryPlanCubit::buildPlan() const {
    std::vector<zt_core::DeliveryPlanDetail> plan;
    for (const PlannedDelivery& delivery : state().deliveries) {
        zt_core::DeliveryPlanDetail detail;
        const QDate date = delivery.date.value_or(QDate());
        detail.deliveryDueDate = date;
        // A missing time is written as the no-slot value for its end, so a delivery without times
        // is restored without them by fromDetail.
        detail.deliverySlot.start = QDateTime(date, delivery.startTime.value_or(kNoSlotStart));
        detail.deliverySlot.end = QDateTime(date, delivery.endTime.value_or(kNoSlotEnd));
        const QString remarks = delivery.remarks.trimmed();
        // Blank remarks leave the field unset.
        if (!remarks.isEmpty()) detail.planRemarks = remarks;
        for (const auto& [key, quantity] : delivery.quantities) {
            if (quantity <= 0) continue;
            for (const DeliveryPlanUnitChild& child : state().unitByKey(key).children) {
                // Turns units back into order lines: 2 bundles at 3 pieces each write 6. A plain
                // line has a share of 1 and passes unchanged.
                detail.productsList.push_back({child.orderSubId, child.perUnitQuantity * quantity});
            }
        }
        plan.push_back(std::move(detail));
    }
    return plan;
}

// For a today of 10 March 2026 the five years reach 10 March 2031 and win; for 10 March 2025 the
// fixed day is later.
QDate salesDocumentLastDate(QDate today) { return std::max(QDate(2030, 12, 31), today.addYears(5)); }

}  // namespace rodi
