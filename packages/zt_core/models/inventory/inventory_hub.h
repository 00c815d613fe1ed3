#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A place that holds stock: a store or a warehouse, as the inventory
// documents name their source and destination. The receiving flow starts from
// id -1 with empty texts, which stands for the signed-in store.
struct InventoryHub {
    qint64 id = -1;
    QString name;
    QString type;  // "STORE" or "WAREHOUSE"

    static constexpr const char* kStore = "STORE";
    static constexpr const char* kWarehouse = "WAREHOUSE";

    bool operator==(const InventoryHub&) const = default;
};

}  // namespace zt_core
