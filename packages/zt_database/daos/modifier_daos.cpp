/*
 * Builds the add-on choices of a product and converts downloaded modifiers, modifier groups and
 * their two mapping tables into rows. getAddonsOnProduct runs one wide join, whose flat rows
 * groupAddons folds into groups, each with its modifiers and the products sold for them. The
 * toEntity functions fill the tables that this join reads.
 */
#include "zt_database/daos/modifier_daos.h"

#include <SQLiteCpp/Database.h>

#include <algorithm>

#include <QHash>

#include "zt_database/entities/product_row_mappers.h"

namespace zt_database {

namespace {

// Each table's columns are selected under its alias, which lets the read calls in groupAddons pick
// their part out of a row by prefix even where tables share column names. The outer joins keep a
// modifier that belongs to no group. The modifier's product id is cast to text for the comparison
// with the product table's key.
QString addonsQuerySql() {
    const QStringList columns = declarationOf<ModifierProductMapEntityTable>().prefixedSelectList(QStringLiteral("o")) +
                                declarationOf<ModifierEntityTable>().prefixedSelectList(QStringLiteral("mo")) +
                                declarationOf<ModifierGroupMapEntityTable>().prefixedSelectList(QStringLiteral("gm")) +
                                declarationOf<ModifierGroupEntityTable>().prefixedSelectList(QStringLiteral("g")) +
                                declarationOf<ProductEntityTable>().prefixedSelectList(QStringLiteral("p"));
    return QStringLiteral("SELECT DISTINCT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM \"modifier_product_map_entity\" AS \"o\""
               " LEFT OUTER JOIN \"modifier_entity\" AS \"mo\" ON \"mo\".\"modifier_i_d\" = \"o\".\"modifier_i_d\""
               " LEFT OUTER JOIN \"modifier_group_map_entity\" AS \"gm\" ON \"gm\".\"modifier_i_d\" = \"o\".\"modifier_i_d\""
               " LEFT OUTER JOIN \"modifier_group_entity\" AS \"g\""
               " ON \"g\".\"modifier_group_i_d\" = \"gm\".\"modifier_group_i_d\""
               " LEFT OUTER JOIN \"product_entity\" AS \"p\" ON \"p\".\"product_i_d\" = CAST(\"mo\".\"product_i_d\" AS TEXT)"
               " WHERE \"o\".\"product_i_d\" = ?");
}

// True when the joined row holds the table part under `keyColumn`.
bool addonsRowHas(const ResultRow& row, const QString& keyColumn) {
    // An outer join without a match leaves that table's columns NULL, so a filled key column shows
    // that the part was found.
    const SqlValue v = row.value(keyColumn);
    return v.isValid() && !v.isNull();
}

// Rows (modifier 7, group 2), (7, 2), (7, 3) and (8, no group) give group 2 with 7, group 3 with 7
// and group -1 with 8. Groups and add-ons keep the order in which rows first bring them, and the
// query asks for none.
std::vector<zt_core::ModifierProductGroup> groupAddons(const std::vector<ResultRow>& rows) {
    std::vector<zt_core::ModifierProductGroup> groups;
    // Maps a group id to its index in groups. An index stays valid when push_back moves the
    // vector's elements, which a pointer would not.
    QHash<qint64, std::size_t> byGroup;
    for (const ResultRow& row : rows) {
        // An add-on needs both its modifier and the product sold for it, so a row lacking either
        // is dropped, while a missing group is allowed.
        if (!addonsRowHas(row, QStringLiteral("mo.modifier_i_d")) || !addonsRowHas(row, QStringLiteral("p.product_i_d"))) {
            continue;
        }
        const ModifierProductMap offer = ModifierProductMap::read(row, QStringLiteral("o"));
        const Modifiers modifier = Modifiers::read(row, QStringLiteral("mo"));
        const Products product = Products::read(row, QStringLiteral("p"));

        // Ungrouped modifiers are gathered under id -1 with both selection limits 0.
        zt_core::ModifierGroup group{-1, QStringLiteral("Non Groups"), 0, 0};
        if (addonsRowHas(row, QStringLiteral("g.modifier_group_i_d"))) {
            const ModifierGroups g = ModifierGroups::read(row, QStringLiteral("g"));
            // A stored group without a name gets the same label but keeps its own id, so it is not
            // merged with the ungrouped modifiers.
            group = {g.modifierGroupID, g.modifierGroupName.value_or(QStringLiteral("Non Groups")), g.minSelectable,
                     g.maxSelectable};
        }
        zt_core::ModifierInfo info;
        info.id = modifier.modifierID;
        info.name = modifier.modifierName;
        info.isVeg = modifier.isVeg;
        info.type = modifier.modifierType.value_or(QString());
        if (modifier.description) info.description = *modifier.description;

        auto at = byGroup.find(group.groupId);
        if (at == byGroup.end()) {
            // The size is taken before the push_back, which makes it the index of the group about
            // to be added.
            at = byGroup.insert(group.groupId, groups.size());
            groups.push_back(zt_core::ModifierProductGroup{group, {}});
        }
        auto& addons = groups[*at].modifierProducts;
        // DISTINCT drops only rows equal in every column, so a modifier can return in the same
        // group, for instance with another variant. The first row wins, along with its price and
        // batch variant.
        const bool listed = std::any_of(addons.begin(), addons.end(),
                                        [&](const zt_core::ModifierProduct& a) { return a.modifier.id == info.id; });
        if (listed) continue;
        // A price on the product mapping replaces the product's own; without one the product keeps
        // its price. The price in the modifier row is not used.
        zt_core::Product sold = offer.modifierPrice ? toProductWithPrice(product, *offer.modifierPrice) : toProduct(product);
        addons.push_back(zt_core::ModifierProduct{std::move(info), std::move(sold), offer.batchVariantID});
    }
    return groups;
}

}  // namespace

QCoro::Task<std::vector<zt_core::ModifierProductGroup>> ModifierProductMapDao::getAddonsOnProduct(qint64 productId) {
    table();
    auto read = attachedDatabase().run([productId](SQLite::Database& db) {
        // Built on the first call and reused, since the text depends only on the table
        // declarations and the product id is bound separately.
        static const QString sql = addonsQuerySql();
        return groupAddons(selectRows(db, sql, {productId}));
    });
    co_return co_await std::move(read);
}

Modifiers ModifierDao::toEntity(const zt_core::ModifierDTO& dto) {
    Modifiers row;
    row.modifierID = dto.modifierID;
    row.productID = dto.productID;
    row.modifierName = dto.modifierName;
    // Price and direct billing are fixed values, not taken from the download. The add-on list is
    // unaffected, as groupAddons takes prices from the mapping or the product.
    row.modifierPrice = 0.0;
    row.description = dto.description;
    row.modifierType = dto.modifierType;
    row.isVeg = dto.isVeg > 0;
    row.enableDirectBilling = false;
    row.tags = dto.tags;
    row.isActive = dto.isActive > 0;
    return row;
}

// The selection limits stored here are the ones groupAddons hands out with the group.
ModifierGroups ModifierGroupDao::toEntity(const zt_core::ModifierGroupDTO& dto) {
    ModifierGroups row;
    row.modifierGroupID = dto.modifierGroupID;
    row.metaModifierGroupID = dto.metaModifierGroupID;
    row.modifierGroupName = dto.modifierGroupName;
    row.minSelectable = dto.minSelectable;
    row.maxSelectable = dto.maxSelectable;
    row.mode = dto.mode;
    row.description = dto.description;
    row.tags = dto.tags;
    row.sortOrder = dto.sortOrder;
    row.isActive = dto.isActive > 0;
    return row;
}

ModifierGroupMap ModifierGroupMapDao::toEntity(const zt_core::ModifierGroupMapDto& dto) {
    ModifierGroupMap row;
    row.modifierGroupID = dto.modifierGroupID;
    row.modifierID = dto.modifierID;
    // Stored as a flag only: the add-on query does not filter on it, so an inactive mapping still
    // places its modifier in the group.
    row.isActive = dto.isActive > 0;
    row.modifierName = dto.modifierName;
    row.modifierGroupName = dto.modifierGroupName;
    row.modifierDefaultPrice = dto.modifierDefaultPrice;
    return row;
}

ModifierProductMap ModifierProductMapDao::toEntity(const zt_core::ModifierProductMapDto& dto) {
    ModifierProductMap row;
    row.modifierID = dto.modifierID;
    row.productID = dto.productID;
    row.variantID = dto.variantID;
    // Decides the add-on's price in groupAddons, where a missing value means the product's own
    // price and 0 counts as a price.
    row.modifierPrice = dto.modifierPrice;
    row.modifierQuantity = dto.modifierQuantity;
    row.modifierName = dto.modifierName;
    row.isActive = dto.isActive > 0;
    row.productName = dto.productName;
    row.variantName = dto.variantName;
    row.remarks = dto.remarks;
    row.isDefault = dto.isDefault > 0;
    row.batchVariantID = dto.batchVariantID;
    return row;
}

}  // namespace zt_database
