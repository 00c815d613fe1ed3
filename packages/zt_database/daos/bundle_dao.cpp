/*
 * Keeps downloaded bundles in three tables (headers, groups and members) and reads one bundle back
 * as a configuration with its catalogue products. Group and member rows carry both the bundle id
 * and the bundle product id of their header, and the reader selects them by that pair. A full
 * replacement clears the three tables and refills them in two worker jobs inside one transaction.
 * The static mappers turn download records into rows, and the free functions run the statements on
 * the worker.
 */
#include "zt_database/daos/bundle_dao.h"

#include <SQLiteCpp/Database.h>

#include <QHash>

#include "zt_database/daos/value_list_query.h"
#include "zt_database/entities/product_row_mappers.h"

namespace zt_database {

namespace {

// Returns the sum of the row ids the upserts report, not a count: ids 5 and 6 give 11. The lambda
// may capture the companion by reference because the text form is asked for, if at all, during the
// call.
qint64 writeBundleMembers(SQLite::Database& db, const std::vector<zt_core::BundleProductDTO>& members, qint64 bundleId,
                          qint64 bundleProductId) {
    qint64 sum = 0;
    for (const auto& m : members) {
        const BundleProductMapEntityCompanion c = BundleDao::toMemberCompanion(m, bundleId, bundleProductId);
        sum += upsertColumns(db, declarationOf<BundleProductMapEntityTable>(), c.toColumns(), [&c] { return c.toString(); });
    }
    return sum;
}

qint64 writeBundleGroups(SQLite::Database& db, const std::vector<zt_core::BundleGroupDTO>& groups, qint64 bundleId,
                         qint64 bundleProductId) {
    qint64 sum = 0;
    for (const auto& g : groups) sum += upsertRow<BundleGroupsEntityTable>(db, BundleDao::toGroupRow(g, bundleId, bundleProductId));
    return sum;
}

// The result is the number of headers deleted; the group and member counts are dropped. A caller
// that needs the total of all three tables cannot get it from here.
int clearBundleTables(SQLite::Database& db) {
    execute(db, QStringLiteral("DELETE FROM \"bundle_product_map_entity\""));
    execute(db, QStringLiteral("DELETE FROM \"bundle_groups_entity\""));
    return execute(db, QStringLiteral("DELETE FROM \"bundles_entity\""));
}

// Has to run inside a transaction, which replaceFromNetwork opens: clearing and writing are
// separate jobs, and a failure in the second would otherwise leave the tables empty. The shared
// pointers are taken by value so that the coroutine keeps the database and the list alive across
// both awaits. An empty list leaves the tables empty and returns 0.
QCoro::Task<qint64> replaceBundleTables(std::shared_ptr<AppDatabase> database,
                                        std::shared_ptr<const std::vector<zt_core::BundleDTO>> bundles) {
    auto clear = database->run([](SQLite::Database& db) { return clearBundleTables(db); });
    co_await std::move(clear);
    auto write = database->run([bundles](SQLite::Database& db) {
        qint64 sum = 0;
        for (const zt_core::BundleDTO& b : *bundles) {
            sum += upsertRow<BundlesEntityTable>(db, BundleDao::toEntity(b));
            // A bundle without a group list gets no group rows, and readBundleConfig later
            // presents its members as one implicit group.
            if (b.bundleGroups) sum += writeBundleGroups(db, *b.bundleGroups, b.bundleID, b.bundleProductID);
            sum += writeBundleMembers(db, b.childProducts(), b.bundleID, b.bundleProductID);
        }
        return sum;
    });
    co_return co_await std::move(write);
}

// Leaves out the bundle product id, which readBundleConfig puts on the bundle itself.
zt_core::BundleInfo bundleHeaderInfo(const Bundles& h) {
    zt_core::BundleInfo info;
    info.bundleId = h.bundleID;
    info.bundleName = h.bundleName;
    info.bundlePrice = h.bundlePrice;
    info.isDynamicPrice = h.enableDynamicPricing;
    info.bundleQty = h.totalBundleQuantity;
    info.minimumPrice = h.minBundlePrice;
    info.maximumPrice = h.maxBundlePrice;
    info.isDynamicTax = h.enableDynamicTaxes;
    info.setAsDefault = h.setAsDefault;
    info.displayBundleItemsOnInvoice = h.displayBundleItemsOnInvoice;
    return info;
}

// Filled by position, so the order here has to follow the struct: the default flag comes before
// the group id, and minimum before maximum.
zt_core::BundleProductConfig bundleMemberConfig(const BundleProductMap& m) {
    return zt_core::BundleProductConfig{m.bundleID,       m.productID,       m.setAsDefault, m.bundleGroupID,
                                        m.minimumQuantity, m.maximumQuantity, m.price};
}

// The members of `group` (every member for the implicit group -1), in
// stored order, each with its catalogue product; members without one are
// left out.
std::vector<zt_core::BundleProduct> bundleGroupMembers(const std::vector<BundleProductMap>& members,
                                                       const QHash<qint64, zt_core::Product>& products,
                                                       std::optional<qint64> group) {
    std::vector<zt_core::BundleProduct> out;
    for (const BundleProductMap& m : members) {
        // An empty `group` switches the filter off and keeps every member. Otherwise a member of
        // group 7 passes only for group 7, so one whose group id matches no stored group appears
        // in none.
        if (group && m.bundleGroupID != *group) continue;
        const auto product = products.constFind(m.productID);
        if (product == products.cend()) continue;
        out.push_back(zt_core::BundleProduct{bundleMemberConfig(m), *product});
    }
    return out;
}

// Reads the header first, because its bundle id is half of the key for the group and member
// queries. No header gives nullopt, while a header without groups or members still gives a bundle.
std::optional<zt_core::Bundle> readBundleConfig(SQLite::Database& db, qint64 bundleProductId) {
    const auto headers = readAll<Bundles>(
        db, QStringLiteral("SELECT * FROM \"bundles_entity\" WHERE \"bundle_product_i_d\" = ?"), {bundleProductId});
    if (headers.empty()) return std::nullopt;
    // Two headers for one product would make the bundle id below depend on row order, so this
    // fails instead of picking one.
    if (headers.size() > 1) {
        throw DatabaseError(QStringLiteral("%1 bundle headers name bundle product %2; expected at most one.")
                                .arg(headers.size())
                                .arg(bundleProductId)
                                .toStdString());
    }
    const Bundles& header = headers.front();
    // Shared by the next two queries, whose placeholders both expect the bundle id first and the
    // bundle product id second.
    const std::vector<SqlValue> keys{header.bundleID, bundleProductId};
    const auto groups = readAll<BundleGroups>(
        db, QStringLiteral("SELECT * FROM \"bundle_groups_entity\" WHERE \"bundle_i_d\" = ? AND \"bundle_product_i_d\" = ?"),
        keys);
    const auto members = readAll<BundleProductMap>(
        db,
        QStringLiteral("SELECT * FROM \"bundle_product_map_entity\" WHERE \"bundle_i_d\" = ? AND \"bundle_product_i_d\" = ?"),
        keys);
    // The catalogue keeps product ids as decimal text, its key.
    std::vector<QString> productIds;
    productIds.reserve(members.size());
    for (const BundleProductMap& m : members) productIds.push_back(QString::number(m.productID));
    // Products are fetched for all members together and keyed by numeric id, so bundleGroupMembers
    // looks up a member's productID directly instead of running a query per member. Ids go into
    // the query as text: member 42 asks for "42".
    QHash<qint64, zt_core::Product> products;
    for (const Products& row :
         readAllWhereIn<Products>(db, QStringLiteral("SELECT * FROM \"product_entity\" WHERE \"product_i_d\" IN "), productIds)) {
        zt_core::Product product = toProduct(row);
        products.insert(product.id, std::move(product));
    }

    zt_core::Bundle bundle;
    bundle.productId = bundleProductId;
    bundle.bundle = bundleHeaderInfo(header);
    // Without stored groups, all members go into a single group that takes the header's total
    // quantity; stored groups below use their own quantity.
    if (groups.empty()) {
        bundle.groups.push_back(zt_core::BundleGroup::none(header.bundleID, bundleProductId,
                                                           bundleGroupMembers(members, products, std::nullopt),
                                                           header.totalBundleQuantity));
        return bundle;
    }
    for (const BundleGroups& g : groups) {
        zt_core::BundleGroup group;
        group.groupId = g.bundleGroupID;
        group.groupName = g.bundleGroupName;
        group.productId = bundleProductId;
        group.bundleId = header.bundleID;
        group.qty = g.quantity;
        // Each group filters the full member list again. A group that matches no member is still
        // added, with an empty product list.
        group.products = bundleGroupMembers(members, products, g.bundleGroupID);
        bundle.groups.push_back(std::move(group));
    }
    return bundle;
}

}  // namespace

QCoro::Task<std::optional<zt_core::Bundle>> BundleDao::getBundleConfigByProduct(qint64 bundleProductId) {
    table();
    auto read = attachedDatabase().run([bundleProductId](SQLite::Database& db) { return readBundleConfig(db, bundleProductId); });
    co_return co_await std::move(read);
}

// The numeric switches become true only above zero, so 1 is true and 0 is false. Active and
// default are constants here, not taken from the record.
Bundles BundleDao::toEntity(const zt_core::BundleDTO& dto) {
    Bundles row;
    row.bundleID = dto.bundleID;
    row.bundleProductID = dto.bundleProductID;
    row.bundleName = dto.bundleName;
    row.totalBundleQuantity = dto.totalBundleQuantity;
    row.bundlePrice = dto.bundlePrice;
    row.enableDynamicPricing = dto.enableDynamicPricing > 0;
    row.minBundlePrice = dto.minBundlePrice;
    row.maxBundlePrice = dto.maxBundlePrice;
    row.isActive = true;
    // True also for a group list that is present but empty, since only its presence is tested.
    row.isProductListAvailable = !dto.productList.empty() || dto.bundleGroups.has_value();
    row.setAsDefault = false;
    row.enableDynamicTaxes = dto.enableDynamicTaxes > 0;
    row.displayBundleItemsOnInvoice = dto.displayBundleItemsOnInvoice > 0;
    return row;
}

BundleGroups BundleDao::toGroupRow(const zt_core::BundleGroupDTO& dto, qint64 bundleId, qint64 bundleProductId) {
    // Positional as well: the two ids from the header come first, then the group's own values, and
    // the closing true is the same for every row.
    return BundleGroups{bundleId, bundleProductId, dto.bundleGroupID, dto.bundleGroupName, dto.quantity, dto.price, true};
}

// Columns not set here stay out of the statement: a new row gets the table's default for them, and
// an upsert over a stored row keeps their old value. A new column therefore has to be added here
// to be written.
BundleProductMapEntityCompanion BundleDao::toMemberCompanion(const zt_core::BundleProductDTO& dto, qint64 bundleId,
                                                             qint64 bundleProductId) {
    BundleProductMapEntityCompanion c;
    c.set(QStringLiteral("bundle_i_d"), bundleId);
    c.set(QStringLiteral("product_i_d"), dto.productID);
    c.set(QStringLiteral("bundle_product_i_d"), bundleProductId);
    c.set(QStringLiteral("product_label"), dto.productLabel);
    c.set(QStringLiteral("price"), dto.price);
    c.set(QStringLiteral("sort_sequence"), dto.sortSequence);
    c.set(QStringLiteral("set_as_default"), dto.setAsDefault > 0);
    c.set(QStringLiteral("bundle_group_i_d"), dto.bundleGroupID);
    c.set(QStringLiteral("minimum_quantity"), dto.minimumQuantity);
    c.set(QStringLiteral("maximum_quantity"), dto.maximumQuantity);
    return c;
}

// Adds or updates the given members only; stored members missing from the list stay. The vector is
// moved into the lambda so that it lives until the worker has run the job.
QCoro::Task<qint64> BundleDao::insertBundleProductMap(std::vector<zt_core::BundleProductDTO> members, qint64 bundleId,
                                                      qint64 bundleProductId) {
    auto write = attachedDatabase().run([members = std::move(members), bundleId, bundleProductId](SQLite::Database& db) {
        return writeBundleMembers(db, members, bundleId, bundleProductId);
    });
    co_return co_await std::move(write);
}

// As with the members, stored groups that are not in the list are kept.
QCoro::Task<qint64> BundleDao::insertBundleGroup(std::vector<zt_core::BundleGroupDTO> groups, qint64 bundleId,
                                                 qint64 bundleProductId) {
    auto write = attachedDatabase().run([groups = std::move(groups), bundleId, bundleProductId](SQLite::Database& db) {
        return writeBundleGroups(db, groups, bundleId, bundleProductId);
    });
    co_return co_await std::move(write);
}

// Groups and members go together with the headers; left behind, they would attach themselves to a
// later bundle with the same pair of ids.
QCoro::Task<int> BundleDao::clearTable() {
    auto clear = attachedDatabase().run([](SQLite::Database& db) { return clearBundleTables(db); });
    co_return co_await std::move(clear);
}

QCoro::Task<qint64> BundleDao::replaceFromNetwork(std::vector<zt_core::BundleDTO> bundles) {
    auto list = std::make_shared<const std::vector<zt_core::BundleDTO>>(std::move(bundles));
    // The transaction body captures this copy and the list, not the accessor, so it holds the
    // database itself while both jobs run.
    std::shared_ptr<AppDatabase> db = database_;
    auto replace = database_->transaction<qint64>([db, list]() { return replaceBundleTables(db, list); });
    co_return co_await std::move(replace);
}

}  // namespace zt_database
