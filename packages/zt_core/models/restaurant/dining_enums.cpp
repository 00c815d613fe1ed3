#include "zt_core/models/restaurant/dining_enums.h"

#include <cstddef>

namespace zt_core {

namespace {

constexpr std::array kTableStatusValues{"OPEN", "OCCUPIED", "ORDER_RUNNING", "BILL_PRINTED"};
constexpr std::array kTableStatusLabels{"Empty", "Occupied", "Order Running", "Bill Printed"};
constexpr std::array kOrderModeValues{"DINE_IN", "TAKE_AWAY", "ORDERS", "ONLINE_ORDERS", "HOME_DELIVERY", "QSR"};
static_assert(kTableStatusValues.size() == EnumNames<TableStatus>::values.size());
static_assert(kTableStatusLabels.size() == EnumNames<TableStatus>::values.size());
static_assert(kOrderModeValues.size() == EnumNames<OrderMode>::values.size());

template <typename E, std::size_t N>
E fromWireValue(const std::array<const char*, N>& values, const QString& text, E fallback) {
    QString normalised = text.trimmed().toUpper();
    normalised.replace(QLatin1Char(' '), QLatin1Char('_'));
    for (std::size_t i = 0; i < N; ++i) {
        if (normalised == QLatin1String(values[i])) return static_cast<E>(i);
    }
    return fallback;
}

}  // namespace

QString tableStatusValue(TableStatus status) {
    return QString::fromLatin1(kTableStatusValues[static_cast<std::size_t>(status)]);
}

QString tableStatusLabel(TableStatus status) {
    return QString::fromLatin1(kTableStatusLabels[static_cast<std::size_t>(status)]);
}

QString orderModeValue(OrderMode mode) { return QString::fromLatin1(kOrderModeValues[static_cast<std::size_t>(mode)]); }

TableStatus tableStatusFromValue(const QString& text) {
    return fromWireValue(kTableStatusValues, text, TableStatus::empty);
}

OrderMode orderModeFromValue(const QString& text) { return fromWireValue(kOrderModeValues, text, OrderMode::dineIn); }

}  // namespace zt_core
