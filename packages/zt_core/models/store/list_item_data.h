#pragma once

#include <QString>

namespace zt_core {

// A row of the online proforma-order list: what the row shows, and the record
// it stands for.
template <typename T>
struct ListItemData {
    QString id;  // the proforma invoice id
    double amount = 0;
    QString status;
    T data{};
    QString createdAt;  // local creation time
    QString platform;   // the delivery platform

    bool operator==(const ListItemData&) const = default;
};

}  // namespace zt_core
