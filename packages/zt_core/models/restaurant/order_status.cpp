#include "zt_core/models/restaurant/order_status.h"

#include <array>

namespace zt_core {

namespace {

struct StatusRow {
    OrderStatus status;
    const char* value;
    const char* label;
    const char* name;
};

constexpr std::array<StatusRow, 3> kStatuses = {{
    {OrderStatus::orderRunning, "ORDER_RUNNING", "Order Running", "orderRunning"},
    {OrderStatus::preparing, "PREPARING", "Preparing", "preparing"},
    {OrderStatus::billed, "BILLED", "Billed", "billed"},
}};

const StatusRow& rowOf(OrderStatus status) {
    for (const StatusRow& row : kStatuses) {
        if (row.status == status) return row;
    }
    return kStatuses.front();
}

}  // namespace

QString orderStatusValue(OrderStatus status) {
    return QString::fromLatin1(rowOf(status).value);
}

QString orderStatusLabel(OrderStatus status) {
    return QString::fromLatin1(rowOf(status).label);
}

OrderStatus orderStatusFromValue(const QString& text) {
    QString key = text.trimmed().toUpper();
    key.replace(QLatin1Char(' '), QLatin1Char('_'));
    for (const StatusRow& row : kStatuses) {
        if (key == QLatin1String(row.value)) return row.status;
    }
    return OrderStatus::orderRunning;
}

QString orderStatusText(OrderStatus status) {
    return QStringLiteral("OrderStatus.") + QString::fromLatin1(rowOf(status).name);
}

}  // namespace zt_core
