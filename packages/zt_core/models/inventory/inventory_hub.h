#pragma once

#include <optional>
#include <utility>
#include <vector>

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

    // The hubs the inventory forms offer: every warehouse (id, name), then
    // every store (id as the store table holds it, text; one that does not
    // read as a whole number is -1, name).
    static std::vector<InventoryHub> hubList(const std::vector<std::pair<qint64, QString>>& warehouses,
                                             const std::vector<std::pair<QString, QString>>& stores);

    // The first listed hub with the id: with warehouses listed first, a
    // warehouse wins over a store of the same id.
    static std::optional<InventoryHub> preselect(const std::vector<InventoryHub>& hubs, qint64 id);

    bool operator==(const InventoryHub&) const = default;
};

}  // namespace zt_core
