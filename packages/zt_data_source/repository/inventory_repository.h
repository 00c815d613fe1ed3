#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/inventory/vendor.h"
#include "zt_core/models/inventory/vendor_response.h"
#include "zt_core/models/inventory/warehouse_response.h"

namespace zt_data_source {

// Vendors, warehouses and the hubs (stores and warehouses) stock can move
// between. Server operations throw the call's error.
class InventoryRepository {
public:
    virtual ~InventoryRepository() = default;

    virtual QCoro::Task<zt_core::VendorResponse> getVendorsFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<zt_core::WarehouseResponse> fetchWarehousesFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<qint64> insertVendorsFromNetwork(std::vector<zt_core::VendorDTO> vendors) = 0;
    virtual QCoro::Task<qint64> insertWarehousesFromNetwork(std::vector<zt_core::WarehouseDTO> warehouses) = 0;
    virtual QCoro::Task<std::vector<zt_core::Vendor>> getVendors() = 0;
    // Warehouses first, then stores: every one without a user, else the
    // employee's own lists (failing with "User not found <id>" for an
    // unknown user); empty parts of a list are dropped.
    virtual QCoro::Task<std::vector<zt_core::InventoryHub>> getInventoryHubs(std::optional<qint64> userId) = 0;
};

}  // namespace zt_data_source
