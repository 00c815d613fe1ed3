#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/models/discount/discount_aggregate.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/daos/dao_clock.h"
#include "zt_database/entities/discount_charge_rows.h"

namespace zt_database {

// One discount with every product list and slot joined to it, active or
// not, each once in order of first appearance.
struct DiscountAggregateRow {
    Discounts discount;
    std::vector<DiscountProductMaps> productMaps;
    std::vector<DiscountSlots> slotRows;  // `slots` is a Qt keyword

    // The discount engine's form (DiscountDbMapper::map takes it): a NULL
    // text becomes "", the slot's flag 1 or 0.
    zt_core::DiscountAggregate toAggregate() const;
    static std::vector<zt_core::DiscountAggregate> toAggregates(const std::vector<DiscountAggregateRow>& rows);
    bool operator==(const DiscountAggregateRow&) const = default;
};

// Product lists of the discounts; written by the discount download.
class DiscountProductMapDao
    : public BaseDao<DiscountProductMaps, zt_core::DiscountProductMap, DiscountProductMapEntityTable> {
public:
    using BaseDao::BaseDao;

    DiscountProductMapEntityTable& table() override { return attachedDatabase().discountProductMapEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::DiscountProductMap dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(DiscountProductMaps row) { return upsertOnWorker(std::move(row)); }

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::DiscountProductMap& dto) override;
};

// Weekday time slots of the discounts; written by the discount download. A
// slot with an empty time text is refused (1 to 256 characters).
class DiscountSlotDao : public BaseDao<DiscountSlots, zt_core::DiscountSlot, DiscountSlotEntityTable> {
public:
    using BaseDao::BaseDao;

    DiscountSlotEntityTable& table() override { return attachedDatabase().discountSlotEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::DiscountSlot dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(DiscountSlots row) { return upsertOnWorker(std::move(row)); }

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::DiscountSlot& dto) override;
};

// The store's discounts and the aggregation of those valid now.
class DiscountDao : public BaseDao<Discounts, zt_core::DiscountDTO, DiscountEntityTable> {
public:
    explicit DiscountDao(std::shared_ptr<AppDatabase> database, DaoClock clock = systemDaoClock())
        : BaseDao(database), database_(std::move(database)), clock_(std::move(clock)) {}

    DiscountEntityTable& table() override { return attachedDatabase().discountEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::DiscountDTO dto) override { return insertOnWorker(std::move(dto)); }
    // Upsert on discount_id; a mapped record replaces every column.
    QCoro::Task<qint64> insert(Discounts row) { return upsertOnWorker(std::move(row)); }

    // The discounts whose is_active is 1, whatever their dates.
    QCoro::Task<std::vector<Discounts>> getAll();
    QCoro::Task<std::optional<Discounts>> getByDiscountID(qint64 id);

    // By discount id, lists and slots by theirs. Active (is_active 1) and
    // valid now: start_date_utc <= now <= end_date_utc, compared as texts
    // against now in UTC as "yyyy-MM-dd HH:mm:ss", both ends included. An empty start passes, an
    // empty or NULL end fails; a date without time ends at that day's 00:00:00
    // and one with "T" lasts through the day. Slots are not tested here.
    QCoro::Task<std::vector<DiscountAggregateRow>> fetchActiveDiscountAggregates();
    QCoro::Task<std::optional<DiscountAggregateRow>> fetchActiveDiscountAggregateById(qint64 id);
    // Any stored discount, whatever its flag and dates.
    QCoro::Task<std::optional<DiscountAggregateRow>> fetchDiscountAggregateById(qint64 id);

    // The tables a discount's product lists name their entities in.
    enum class NameTable { product, category, subCategory, brand };
    // The names of `ids` in that table, in the order of `ids`, read by bound
    // statements of a few hundred ids each: an id the table no longer holds,
    // or "ALL", stays as it is. Ids that cannot be the table's (a text id of an integer key) are
    // not asked for.
    QCoro::Task<QStringList> entityNames(NameTable table, QStringList ids);

    // The discount download: the three tables emptied and refilled in one
    // transaction, so a refused record (a slot without time zone) keeps the
    // discounts that were stored. Returns the sum of the row ids written.
    QCoro::Task<qint64> replaceFromNetwork(std::vector<zt_core::DiscountDTO> discounts,
                                           std::vector<zt_core::DiscountProductMap> productLists,
                                           std::vector<zt_core::DiscountSlot> slotList);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::DiscountDTO& dto) override;

private:
    QCoro::Task<std::vector<DiscountAggregateRow>> aggregates(QString where, std::vector<SqlValue> values);
    QString nowText() const;

    std::shared_ptr<AppDatabase> database_;
    DaoClock clock_;
};

}  // namespace zt_database
