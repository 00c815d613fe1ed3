#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A predefined remark the cashier can pick for an order, an item or a void;
// the lists are fetched by `type`.
struct GlobalRemark {
    qint64 id = -1;
    QString remark;
    QString type;

    // A remark typed on the device: its id is the current time in
    // milliseconds since the epoch (from the replaceable clock).
    static GlobalRemark addedOnDevice(QString remark, QString type);

    bool operator==(const GlobalRemark&) const = default;
};

}  // namespace zt_core
