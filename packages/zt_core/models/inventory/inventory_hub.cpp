/*
 * Builds one list of stock places, warehouses before stores, and finds an entry in it by id.
 */
#include "zt_core/models/inventory/inventory_hub.h"

#include "zt_core/utils/number_text.h"

namespace zt_core {

std::vector<InventoryHub> InventoryHub::hubList(const std::vector<std::pair<qint64, QString>>& warehouses,
                                                const std::vector<std::pair<QString, QString>>& stores) {
    std::vector<InventoryHub> hubs;
    hubs.reserve(warehouses.size() + stores.size());
    for (const auto& [id, name] : warehouses) hubs.push_back({id, name, QString::fromLatin1(kWarehouse)});
    for (const auto& [id, name] : stores) {
        // A store id arrives as text; one that parseIntegerText turns down becomes -1, and the
        // store stays in the list.
        hubs.push_back({parseIntegerText(id.toStdString()).value_or(-1), name, QString::fromLatin1(kStore)});
    }
    return hubs;
}

std::optional<InventoryHub> InventoryHub::preselect(const std::vector<InventoryHub>& hubs, qint64 id) {
    for (const InventoryHub& hub : hubs) {
        // The type is not compared, so of two hubs with the same id the earlier one wins.
        if (hub.id == id) return hub;
    }
    return std::nullopt;
}

}  // namespace zt_core
