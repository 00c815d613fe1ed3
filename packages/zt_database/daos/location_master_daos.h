#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/customer/state_response.h"
#include "zt_core/models/inventory/vendor_response.h"
#include "zt_core/models/inventory/warehouse_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/master_location_rows.h"

// The states, warehouses and vendors the back office lists. Downloads upsert
// by the back office's id and delete nothing; reads ask for no order.

namespace zt_database {

class StateDao : public BaseDao<States, zt_core::StateDTO, StateEntityTable> {
public:
    using BaseDao::BaseDao;

    StateEntityTable& table() override { return attachedDatabase().stateEntity(); }
    QCoro::Task<std::vector<States>> getAll();
    // The states whose country is exactly the text (case and blanks count).
    QCoro::Task<std::vector<States>> getByCountry(QString country);
    QCoro::Task<qint64> insert(States row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(zt_core::StateDTO dto) override { return insertOnWorker(std::move(dto)); }

    static States toEntity(const zt_core::StateDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::StateDTO& dto) override {
        return upsertRow<StateEntityTable>(db, toEntity(dto));
    }
};

class WarehouseDao : public BaseDao<Warehouses, zt_core::WarehouseDTO, WarehousesEntityTable> {
public:
    using BaseDao::BaseDao;

    WarehousesEntityTable& table() override { return attachedDatabase().warehousesEntity(); }
    QCoro::Task<std::vector<Warehouses>> getAll();
    // The warehouses of the ids, each once; no statement for no ids.
    QCoro::Task<std::vector<Warehouses>> getWarehouseByIds(std::vector<qint64> ids);
    QCoro::Task<qint64> insert(Warehouses row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(zt_core::WarehouseDTO dto) override { return insertOnWorker(std::move(dto)); }

    // Line 2, tags and remarks are not taken from the download, so what
    // another writer stored there stays.
    static Warehouses toEntity(const zt_core::WarehouseDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::WarehouseDTO& dto) override {
        return upsertRow<WarehousesEntityTable>(db, toEntity(dto));
    }
};

class VendorDao : public BaseDao<Vendors, zt_core::VendorDTO, VendorEntityTable> {
public:
    using BaseDao::BaseDao;

    VendorEntityTable& table() override { return attachedDatabase().vendorEntity(); }
    // Every vendor, inactive ones too.
    QCoro::Task<std::vector<Vendors>> getAll();
    QCoro::Task<qint64> insert(Vendors row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto(zt_core::VendorDTO dto) override { return insertOnWorker(std::move(dto)); }

    // Active when the record's isActive is above 0; the tax numbers,
    // manager, dates and time zone are not taken, so they stay as stored.
    static Vendors toEntity(const zt_core::VendorDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::VendorDTO& dto) override {
        return upsertRow<VendorEntityTable>(db, toEntity(dto));
    }
};

}  // namespace zt_database
