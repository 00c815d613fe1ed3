#include "zt_core/models/restaurant/order_status.h"

namespace zt_core {

QString orderStatusLabel(OrderStatus status) {
    switch (status) {
        case OrderStatus::orderRunning:
            return QStringLiteral("Order Running");
        case OrderStatus::preparing:
            return QStringLiteral("Preparing");
        case OrderStatus::billed:
            return QStringLiteral("Billed");
    }
    return QStringLiteral("Order Running");
}

OrderStatus orderStatusFromValue(const QString& text) {
    QString key = text.trimmed().toUpper();
    key.replace(QLatin1Char(' '), QLatin1Char('_'));
    return enumFromKey<OrderStatus>(key).value_or(OrderStatus::orderRunning);
}

}  // namespace zt_core
