#include "zt_database/daos/discount_daos.h"

#include <SQLiteCpp/Database.h>

#include <QHash>

#include "zt_database/daos/value_list_query.h"
#include "zt_database/entities/discount_entity_mapper.h"

namespace zt_database {

namespace {

const QString kActiveDiscount = QStringLiteral(
    "\"d\".\"is_active\" = 1 AND \"d\".\"start_date_utc\" <= ? AND \"d\".\"end_date_utc\" >= ?");

// The discounts the condition (over "d") selects, each with its product
// lists and slots, active or not, in key order: three reads, so a discount's
// columns are read once rather than once per list and slot pair.
std::vector<DiscountAggregateRow> readDiscountAggregates(SQLite::Database& db, const QString& where,
                                                         const std::vector<SqlValue>& values) {
    const QString from = QStringLiteral(" FROM \"discount_entity\" AS \"d\" WHERE ") + where;
    std::vector<DiscountAggregateRow> out;
    QHash<qint64, std::size_t> byDiscount;
    // Sized first: a discount row is a kilobyte, and growing the list by
    // doubling wrote twice that into fresh memory on every aggregation.
    const int count = selectCount(db, QStringLiteral("SELECT COUNT(*) AS c") + from, values);
    out.reserve(static_cast<std::size_t>(count));
    byDiscount.reserve(count);
    forEachRow<Discounts>(db, QStringLiteral("SELECT \"d\".*") + from + QStringLiteral(" ORDER BY \"d\".\"discount_id\""),
                          values, [&](Discounts&& d) {
                              byDiscount.insert(d.discountID, out.size());
                              out.push_back(DiscountAggregateRow{std::move(d), {}, {}});
                          });
    if (out.empty()) return out;
    const QString ofSelected = QStringLiteral(" IN (SELECT \"d\".\"discount_id\"") + from + QLatin1Char(')');
    forEachRow<DiscountProductMaps>(
        db,
        QStringLiteral("SELECT * FROM \"discount_product_map_entity\" WHERE \"discount_i_d\"") + ofSelected +
            QStringLiteral(" ORDER BY \"discount_product_list_i_d\""),
        values, [&](DiscountProductMaps&& m) { out[byDiscount.value(m.discountID)].productMaps.push_back(std::move(m)); });
    forEachRow<DiscountSlots>(
        db,
        QStringLiteral("SELECT * FROM \"discount_slot_entity\" WHERE \"discount_i_d\"") + ofSelected +
            QStringLiteral(" ORDER BY \"slot_i_d\""),
        values, [&](DiscountSlots&& s) { out[byDiscount.value(s.discountID)].slotRows.push_back(std::move(s)); });
    return out;
}

struct NameColumns {
    const char* table;
    const char* id;
    const char* name;
    bool textKey;
};

NameColumns nameColumnsOf(DiscountDao::NameTable table) {
    switch (table) {
        case DiscountDao::NameTable::category: return {"category_entity", "category_i_d", "category_name", false};
        case DiscountDao::NameTable::subCategory:
            return {"sub_category_entity", "sub_category_i_d", "sub_category_name", false};
        case DiscountDao::NameTable::brand: return {"brand_entity", "brand_i_d", "brand_name", false};
        case DiscountDao::NameTable::product: break;
    }
    return {"product_entity", "product_i_d", "product_name", true};
}

// The names of `keys` in the table, read in bound lists short enough for
// SQLite (a discount may list every product of a large store).
template <typename Key>
void readNamesInto(SQLite::Database& db, const NameColumns& c, std::vector<Key> keys, QHash<QString, QString>& names) {
    // Table and column names come from the switch above; every id is bound.
    const QString sql = QStringLiteral("SELECT \"%1\" AS k, \"%2\" AS n FROM \"%3\" WHERE \"%1\" IN ")
                            .arg(QLatin1String(c.id), QLatin1String(c.name), QLatin1String(c.table));
    forEachValueList(std::move(keys), {}, [&](const std::vector<SqlValue>& bound, std::size_t count) {
        for (const ResultRow& row : selectRows(db, sql + placeholderList(count), bound)) {
            const QString key = row.value(QStringLiteral("k")).toString();
            const SqlValue name = row.value(QStringLiteral("n"));
            if (!names.contains(key) && !name.isNull() && !name.toString().isEmpty()) names.insert(key, name.toString());
        }
    });
}

QStringList readEntityNames(SQLite::Database& db, DiscountDao::NameTable table, const QStringList& ids) {
    const NameColumns c = nameColumnsOf(table);
    std::vector<QString> textKeys;
    std::vector<qint64> numberKeys;
    for (const QString& id : ids) {
        if (id.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) continue;
        bool whole = false;
        const qint64 number = id.toLongLong(&whole);
        if (c.textKey) textKeys.push_back(id);
        else if (whole) numberKeys.push_back(number);
    }
    QHash<QString, QString> names;
    if (c.textKey) readNamesInto(db, c, std::move(textKeys), names);
    else readNamesInto(db, c, std::move(numberKeys), names);
    QStringList out;
    out.reserve(ids.size());
    for (const QString& id : ids) {
        bool whole = false;
        const qint64 number = id.toLongLong(&whole);
        const QString key = c.textKey || !whole ? id : QString::number(number);
        out << names.value(key, id);
    }
    return out;
}

struct DiscountDownload {
    std::vector<zt_core::DiscountDTO> discounts;
    std::vector<zt_core::DiscountProductMap> productLists;
    std::vector<zt_core::DiscountSlot> slotList;
};

QCoro::Task<qint64> replaceDiscountTables(std::shared_ptr<AppDatabase> db, std::shared_ptr<DiscountDownload> download) {
    DiscountDao discounts(db);
    DiscountProductMapDao lists(db);
    DiscountSlotDao slotDao(db);
    auto clearSlots = slotDao.clearTable();
    co_await std::move(clearSlots);
    auto clearLists = lists.clearTable();
    co_await std::move(clearLists);
    auto clearDiscounts = discounts.clearTable();
    co_await std::move(clearDiscounts);
    auto writeDiscounts = discounts.insertFromNetwork(std::move(download->discounts));
    qint64 sum = co_await std::move(writeDiscounts);
    auto writeLists = lists.insertFromNetwork(std::move(download->productLists));
    sum += co_await std::move(writeLists);
    auto writeSlots = slotDao.insertFromNetwork(std::move(download->slotList));
    sum += co_await std::move(writeSlots);
    co_return sum;
}

}  // namespace

zt_core::DiscountAggregate DiscountAggregateRow::toAggregate() const {
    const Discounts& d = discount;
    zt_core::DiscountAggregate a;
    a.discountID = d.discountID;
    a.discountName = d.discountName;
    a.accountID = d.accountID;
    a.accountName = d.accountName;
    a.discountType = d.discountType;
    a.discountValue = d.discountValue;
    a.discountLevel = d.discountLevel;
    a.isAutoApplied = d.isAutoApplied;
    a.maximumOff = d.maximumOff;
    a.minimumAmount = d.minimumAmount;
    a.startDateLocal = d.startDateLocal.value_or(QString());
    a.endDateLocal = d.endDateLocal.value_or(QString());
    a.timezone = d.timezone.value_or(QString());
    a.allowMergingWithOtherDiscounts = d.allowMergingWithOtherDiscounts;
    a.minimumProductsRequired = d.minimumProductsRequired;
    a.applyDiscToTargetProductList = d.applyDiscToTargetProductList;
    a.targetProductList = d.targetProductList;
    a.targetProductNum = d.targetProductNum;
    a.isVoucherEnabled = d.isVoucherEnabled;
    a.isSlotted = d.isSlotted;
    a.repeatDiscountType = d.repeatDiscountType;
    a.targetEntityType = d.targetEntityType;
    a.removeOtherDiscounts = d.removeOtherDiscounts;
    a.allowUsingMultipleCoupons = d.allowUsingMultipleCoupons;
    a.maxRepeatCount = d.maxRepeatCount;
    a.applyOnProductMRP = d.applyOnProductMRP;
    for (const DiscountProductMaps& m : productMaps) a.productMaps.push_back({m.baseEntityType, m.discountProductList, m.isActive});
    for (const DiscountSlots& s : slotRows) {
        a.slotRows.push_back({static_cast<int>(s.dayOfWeek), s.slotStartLocal, s.slotEndLocal, s.isActive ? 1 : 0});
    }
    return a;
}

std::vector<zt_core::DiscountAggregate> DiscountAggregateRow::toAggregates(const std::vector<DiscountAggregateRow>& rows) {
    std::vector<zt_core::DiscountAggregate> out;
    out.reserve(rows.size());
    for (const DiscountAggregateRow& r : rows) out.push_back(r.toAggregate());
    return out;
}

qint64 DiscountProductMapDao::writeOnWorker(SQLite::Database& db, const zt_core::DiscountProductMap& dto) {
    return upsertRow<DiscountProductMapEntityTable>(db, DiscountMapEntityMapper::toEntity(dto));
}

qint64 DiscountSlotDao::writeOnWorker(SQLite::Database& db, const zt_core::DiscountSlot& dto) {
    return upsertRow<DiscountSlotEntityTable>(db, DiscountSlotEntityMapper::toEntity(dto));
}

qint64 DiscountDao::writeOnWorker(SQLite::Database& db, const zt_core::DiscountDTO& dto) {
    return upsertRow<DiscountEntityTable>(db, DiscountEntityMapper::toEntity(dto));
}

QString DiscountDao::nowText() const {
    return zt_core::DateTimeUtils::formatDate(clock_().toUTC(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QCoro::Task<std::vector<Discounts>> DiscountDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        return readAll<Discounts>(db, QStringLiteral("SELECT * FROM \"discount_entity\" WHERE \"is_active\" = 1"));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::optional<Discounts>> DiscountDao::getByDiscountID(qint64 id) {
    auto statement = attachedDatabase().run([id](SQLite::Database& db) {
        auto rows = readAll<Discounts>(db, QStringLiteral("SELECT * FROM \"discount_entity\" WHERE \"discount_id\" = ?"), {id});
        return rows.empty() ? std::nullopt : std::optional<Discounts>(std::move(rows.front()));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<DiscountAggregateRow>> DiscountDao::aggregates(QString where, std::vector<SqlValue> values) {
    auto statement = attachedDatabase().run(
        [where, values](SQLite::Database& db) { return readDiscountAggregates(db, where, values); });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<DiscountAggregateRow>> DiscountDao::fetchActiveDiscountAggregates() {
    const QString now = nowText();
    auto read = aggregates(kActiveDiscount, {now, now});
    co_return co_await std::move(read);
}

QCoro::Task<std::optional<DiscountAggregateRow>> DiscountDao::fetchActiveDiscountAggregateById(qint64 id) {
    const QString now = nowText();
    auto read = aggregates(QStringLiteral("\"d\".\"discount_id\" = ? AND ") + kActiveDiscount, {id, now, now});
    auto rows = co_await std::move(read);
    co_return rows.empty() ? std::nullopt : std::optional<DiscountAggregateRow>(std::move(rows.front()));
}

QCoro::Task<std::optional<DiscountAggregateRow>> DiscountDao::fetchDiscountAggregateById(qint64 id) {
    auto read = aggregates(QStringLiteral("\"d\".\"discount_id\" = ?"), {id});
    auto rows = co_await std::move(read);
    co_return rows.empty() ? std::nullopt : std::optional<DiscountAggregateRow>(std::move(rows.front()));
}

QCoro::Task<QStringList> DiscountDao::entityNames(NameTable table, QStringList ids) {
    if (ids.isEmpty()) co_return QStringList();
    auto statement = attachedDatabase().run([table, ids](SQLite::Database& db) { return readEntityNames(db, table, ids); });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> DiscountDao::replaceFromNetwork(std::vector<zt_core::DiscountDTO> discounts,
                                                    std::vector<zt_core::DiscountProductMap> productLists,
                                                    std::vector<zt_core::DiscountSlot> slotList) {
    auto download = std::make_shared<DiscountDownload>(
        DiscountDownload{std::move(discounts), std::move(productLists), std::move(slotList)});
    std::shared_ptr<AppDatabase> db = database_;
    auto replace = database_->transaction<qint64>([db, download]() { return replaceDiscountTables(db, download); });
    co_return co_await std::move(replace);
}

}  // namespace zt_database
