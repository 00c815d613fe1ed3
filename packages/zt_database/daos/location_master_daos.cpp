/*
 * Maps downloaded states, warehouses and vendors to table rows and reads those tables back. The
 * toEntity functions are pure conversions that the header's writeOnWorker overrides call just
 * before the upsert. The reads each run one SELECT as a database job and return whole rows,
 * leaving order to the caller.
 */
#include "zt_database/daos/location_master_daos.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/daos/value_list_query.h"

namespace zt_database {

// ---- states ----

States StateDao::toEntity(const zt_core::StateDTO& dto) {
    // The values are matched by position, so they must follow the member order of States; two
    // swapped texts would still compile.
    return States{dto.id, dto.stateName, dto.country, dto.shortCode, dto.isActive};
}

QCoro::Task<std::vector<States>> StateDao::getAll() {
    auto read = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<States>(db, QStringLiteral("SELECT * FROM \"state_entity\"")); });
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<States>> StateDao::getByCountry(QString country) {
    // The text is moved into the lambda, which then owns it for as long as the job needs it, and
    // it is bound as a value, so quotes in a country name do no harm.
    auto read = attachedDatabase().run([country = std::move(country)](SQLite::Database& db) {
        return readAll<States>(db, QStringLiteral("SELECT * FROM \"state_entity\" WHERE \"country\" = ?"), {country});
    });
    co_return co_await std::move(read);
}

// ---- warehouses ----

Warehouses WarehouseDao::toEntity(const zt_core::WarehouseDTO& d) {
    // Copied field by field: a member not assigned here keeps the default of a fresh row, and a
    // new download field reaches the table only once it gets a line here.
    Warehouses row;
    row.warehouseID = d.warehouseID;
    row.warehouseName = d.warehouseName;
    row.warehouseAddLine1 = d.warehouseAddLine1;
    row.warehouseAddCity = d.warehouseAddCity;
    row.warehouseAddState = d.warehouseAddState;
    row.warehouseAddCountry = d.warehouseAddCountry;
    row.warehouseAddPincode = d.warehouseAddPincode;
    row.warehousePhone = d.warehousePhone;
    row.warehouseEmail = d.warehouseEmail;
    row.startDate = d.startDate;
    row.endDate = d.endDate;
    row.timezone = d.timezone;
    return row;
}

QCoro::Task<std::vector<Warehouses>> WarehouseDao::getAll() {
    auto read = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<Warehouses>(db, QStringLiteral("SELECT * FROM \"warehouses_entity\"")); });
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<Warehouses>> WarehouseDao::getWarehouseByIds(std::vector<qint64> ids) {
    // Returns before a job is started, as there is nothing to put in the IN list that
    // readAllWhereIn adds to the SQL, which is why that text ends right after IN.
    if (ids.empty()) co_return std::vector<Warehouses>{};
    auto read = attachedDatabase().run([ids = std::move(ids)](SQLite::Database& db) {
        return readAllWhereIn<Warehouses>(
            db, QStringLiteral("SELECT * FROM \"warehouses_entity\" WHERE \"warehouse_i_d\" IN "), ids);
    });
    co_return co_await std::move(read);
}

// ---- vendors ----

Vendors VendorDao::toEntity(const zt_core::VendorDTO& d) {
    Vendors row;
    row.vendorID = d.vendorID;
    row.vendorName = d.vendorName;
    row.vendorCompany = d.vendorCompany;
    row.vendorShortCode = d.vendorShortCode;
    row.phone = d.phone;
    row.phoneCode = d.phoneCode;
    row.email = d.email;
    row.addressLine1 = d.addressLine1;
    row.addressLine2 = d.addressLine2;
    row.city = d.city;
    row.gstNumber = d.GSTNumber;
    row.vendorMargin = d.vendorMargin;
    row.state = d.state;
    row.country = d.country;
    row.pincode = d.pincode;
    // The download sends a number and the row holds a flag: 1 becomes true, 0 and -1 become false.
    row.isActive = d.isActive > 0;
    return row;
}

QCoro::Task<std::vector<Vendors>> VendorDao::getAll() {
    auto read = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<Vendors>(db, QStringLiteral("SELECT * FROM \"vendor_entity\"")); });
    co_return co_await std::move(read);
}

}  // namespace zt_database
