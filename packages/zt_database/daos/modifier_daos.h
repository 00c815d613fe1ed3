#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/modifier_group_map_response.h"
#include "zt_core/models/catalogue/modifier_group_response.h"
#include "zt_core/models/catalogue/modifier_product_group.h"
#include "zt_core/models/catalogue/modifier_product_map_response.h"
#include "zt_core/models/catalogue/modifier_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/modifier_bundle_rows.h"

// The four modifier tables. Each download replaces its table's list with
// replaceAllFromNetwork, so a refused record keeps the stored rows. Integer
// flags of the records are true when greater than 0.

namespace zt_database {

class ModifierDao : public BaseDao<Modifiers, zt_core::ModifierDTO, ModifierEntityTable> {
public:
    using BaseDao::BaseDao;

    ModifierEntityTable& table() override { return attachedDatabase().modifierEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::ModifierDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Modifiers row) { return upsertOnWorker(std::move(row)); }

    // The price is 0.0 and direct billing off whatever the record says: the
    // add-on is priced by its offer or its own product row.
    static Modifiers toEntity(const zt_core::ModifierDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ModifierDTO& dto) override {
        return upsertRow<ModifierEntityTable>(db, toEntity(dto));
    }
};

class ModifierGroupDao : public BaseDao<ModifierGroups, zt_core::ModifierGroupDTO, ModifierGroupEntityTable> {
public:
    using BaseDao::BaseDao;

    ModifierGroupEntityTable& table() override { return attachedDatabase().modifierGroupEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::ModifierGroupDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(ModifierGroups row) { return upsertOnWorker(std::move(row)); }

    static ModifierGroups toEntity(const zt_core::ModifierGroupDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ModifierGroupDTO& dto) override {
        return upsertRow<ModifierGroupEntityTable>(db, toEntity(dto));
    }
};

class ModifierGroupMapDao : public BaseDao<ModifierGroupMap, zt_core::ModifierGroupMapDto, ModifierGroupMapEntityTable> {
public:
    using BaseDao::BaseDao;

    ModifierGroupMapEntityTable& table() override { return attachedDatabase().modifierGroupMapEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::ModifierGroupMapDto dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(ModifierGroupMap row) { return upsertOnWorker(std::move(row)); }

    static ModifierGroupMap toEntity(const zt_core::ModifierGroupMapDto& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ModifierGroupMapDto& dto) override {
        return upsertRow<ModifierGroupMapEntityTable>(db, toEntity(dto));
    }
};

// Offers of modifiers on products, one per modifier and product: a second
// offer (another variant or batch variant) updates the first.
class ModifierProductMapDao
    : public BaseDao<ModifierProductMap, zt_core::ModifierProductMapDto, ModifierProductMapEntityTable> {
public:
    using BaseDao::BaseDao;

    ModifierProductMapEntityTable& table() override { return attachedDatabase().modifierProductMapEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::ModifierProductMapDto dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(ModifierProductMap row) { return upsertOnWorker(std::move(row)); }

    // A record without a price leaves the column NULL (kept on update).
    static ModifierProductMap toEntity(const zt_core::ModifierProductMapDto& dto);

    // The add-ons offered on a product, by modifier group in the order the
    // groups first occur, each modifier once per group. A modifier without a
    // stored group is in group -1 "Non Groups" (0/0), as is one whose group
    // row has no name, under its own id. An offer whose modifier or whose
    // modifier's product row is not stored is left out. The add-on's product
    // carries the offer's price, or its own when the offer has none. No flag,
    // variant or batch variant filters; one joined statement, and the product
    // join compares the key text with the modifier's product id as decimal
    // text, so the product table's key serves it.
    QCoro::Task<std::vector<zt_core::ModifierProductGroup>> getAddonsOnProduct(qint64 productId);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ModifierProductMapDto& dto) override {
        return upsertRow<ModifierProductMapEntityTable>(db, toEntity(dto));
    }
};

}  // namespace zt_database
