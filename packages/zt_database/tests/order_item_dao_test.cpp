/*
 * Checks OrderItemDao against the fixture's database and OrderItemMapper without one. Most tests
 * store lines built by line(), act through the DAO and compare the whole table as text from
 * summary(), so an unexpected extra or changed line fails too. DTO writes, voids and split copies
 * meet on the same address of order, KOT, sub-id and product, and the tests fix which row each of
 * them hits. Raw SQL sets up states or clears columns where the DAO's own writes would not do so.
 * Later steps of a test build on the rows left by earlier ones.
 */
#include <map>

#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/entities/order_item_mapper.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// Order, KOT and product are the same in each line built here, so two lines differ in address only
// by sub-id or variant unless a test changes the order id afterwards.
zt_core::OrderItemDTO line(std::optional<qint64> sub, double qty, std::optional<qint64> variant = std::nullopt,
                           std::optional<QString> remarks = std::nullopt) {
    zt_core::OrderItemDTO d;
    d.orderID = "O1";
    d.kotNumber = 1;
    d.kotSubId = sub;
    d.productID = 42;
    d.productName = "Tea";
    d.qty = qty;
    d.price = 10;
    d.mrp = 12;
    d.soldIn = 1;
    d.soldInValue = QString("Piece");
    d.batchVariantID = variant;
    d.itemStatus = "PREPARING";
    d.remarks = remarks;
    return d;
}

// Carries no variant, so a void cannot choose between two lines that differ only in that.
zt_core::VoidKotItemDTO voided(qint64 sub, double qty) {
    zt_core::VoidKotItemDTO v;
    v.orderID = "O1";
    v.kotID = 1;
    v.kotSubId = sub;
    v.productId = 42;
    v.qty = qty;
    return v;
}

// NULL prints as "-" while an empty text prints as nothing, so the expected texts tell a cleared
// column from an empty one.
QString opt(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("-"); }
QString opt(const std::optional<QString>& v) { return v ? *v : QStringLiteral("-"); }

// One line as "order sub variant qty remark status bundle-sub-ids bundle-name".
QString summary(const OrderItems& r) {
    // The values go into one arg() call, which replaces all markers in a single pass; with chained
    // calls a remark holding "%2" would be filled in as well.
    return QStringLiteral("%1 s%2 v%3 q%4 r:%5 %6 b:%7 n:%8")
        .arg(r.orderID, opt(r.kotSubId), opt(r.batchVariantId), QString::number(r.qty), opt(r.remarks), r.itemStatus,
             opt(r.bundleKotSubIds), opt(r.bundleName));
}

class OrderItemDaoTest : public OfflineWorkTest {
protected:
    // The base SetUp has to run first, because the DAO is built from the fixture's db and clock.
    void SetUp() override {
        OfflineWorkTest::SetUp();
        dao = std::make_unique<OrderItemDao>(db, testClock());
    }
    void TearDown() override {
        // The DAO is released before the base class tears down the database it was built on.
        dao.reset();
        OfflineWorkTest::TearDown();
    }
public:
    // Public, as are the members below, because the case lambdas get the fixture as
    // OrderItemDaoTest&, and a derived test class cannot reach protected members through a base
    // reference.
    QStringList lines() {
        QStringList out;
        for (const auto& r : await(dao->getAll())) out << summary(r);
        return out;
    }
    // Needs at least one stored line, since front() of an empty result is undefined. The row is
    // returned by value and keeps its old values when the table changes later.
    OrderItems first() { return await(dao->getAll()).front(); }

    std::unique_ptr<OrderItemDao> dao;
};

}  // namespace

TEST_F(OrderItemDaoTest, LinesByAddressVoidsAndSplits) {
    struct Case {
        const char* name;
        std::function<void(OrderItemDaoTest&, OrderItemDao&)> steps;
        QStringList expected;  // by item id
    };
    const std::vector<Case> cases{
        {"a NULL sub-id matches only NULL",
         [](auto&, OrderItemDao& d) {
             // The third insert finds the first line again and replaces its quantity: 1 becomes 3,
             // not 4. The line with sub-id 1 lies between them untouched.
             await(d.insertDto(line(std::nullopt, 1)));
             await(d.insertDto(line(1, 2)));
             await(d.insertDto(line(std::nullopt, 3)));
         },
         {"O1 s- v- q3 r:- PREPARING b:- n:-", "O1 s1 v- q2 r:- PREPARING b:- n:-"}},
        {"two DTOs without sub-id end as one line with the second's values, bundle columns kept",
         [](auto& t, OrderItemDao& d) {
             await(d.insertDto(line(std::nullopt, 1, std::nullopt, QString("no ice"))));
             // The name is set by SQL because an insert from a DTO does not write the bundle name,
             // as "ignored" below shows. The second DTO must leave "Combo" in place while it
             // replaces quantity, status and remark.
             t.sql("UPDATE order_item_entity SET bundle_name = 'Combo'");
             auto second = line(std::nullopt, 4);
             second.itemStatus = "DELIVERED";
             second.bundleName = QString("ignored");
             await(d.insertDto(second));
         },
         {"O1 s- v- q4 r:- DELIVERED b:- n:Combo"}},
        {"a DTO without remark clears the stored remark",
         [](auto&, OrderItemDao& d) {
             // The remark behaves differently from the bundle name: a DTO without one writes NULL
             // over "no ice" instead of leaving the column alone.
             await(d.insertDto(line(1, 1, std::nullopt, QString("no ice"))));
             await(d.insertDto(line(1, 1)));
         },
         {"O1 s1 v- q1 r:- PREPARING b:- n:-"}},
        {"quantity 0 deletes the stored line, and writes nothing without one",
         [](auto&, OrderItemDao& d) {
             await(d.insertDto(line(1, 2)));
             // The result is 0 both when a line was deleted and when there was none, so 0 means
             // that no line is stored at that address now, not that nothing happened.
             EXPECT_EQ(await(d.insertDto(line(1, 0))), 0);
             EXPECT_EQ(await(d.insertDto(line(2, 0))), 0);
         },
         {}},
        {"a void equal to the quantity deletes", [](auto&, OrderItemDao& d) {
             await(d.insertDto(line(1, 2)));
             await(d.applyVoidItems({voided(1, 2)}));
         }, {}},
        {"a greater void deletes", [](auto&, OrderItemDao& d) {
             await(d.insertDto(line(1, 2)));
             // 2 - 3 would be -1; the line goes away instead of keeping a negative quantity.
             await(d.applyVoidItems({voided(1, 3)}));
         }, {}},
        {"a smaller void lowers by exactly the voided quantity", [](auto&, OrderItemDao& d) {
             await(d.insertDto(line(1, 2.5)));
             await(d.applyVoidItems({voided(1, 1)}));
         }, {"O1 s1 v- q1.5 r:- PREPARING b:- n:-"}},
        {"two voids of one line apply in turn", [](auto&, OrderItemDao& d) {
             await(d.insertDto(line(1, 5)));
             // Each void works on the quantity left by the one before: 5 - 2 = 3, then 3 - 2 = 1.
             // If both started from the stored 5, the line would end at 3.
             await(d.applyVoidItems({voided(1, 2), voided(1, 2)}));
         }, {"O1 s1 v- q1 r:- PREPARING b:- n:-"}},
        {"a void reaches no line with a NULL sub-id, nor a missing line", [](auto&, OrderItemDao& d) {
             await(d.insertDto(line(std::nullopt, 5)));
             // The void for sub-id 1 must not fall back to the line whose sub-id is NULL, and the
             // void for sub-id 7 matches nothing. Neither raises an error, and the quantity stays
             // 5.
             await(d.applyVoidItems({voided(1, 2), voided(7, 1)}));
         }, {"O1 s- v- q5 r:- PREPARING b:- n:-"}},
        {"of two lines differing only in variant a void lowers the first", [](auto&, OrderItemDao& d) {
             await(d.insertDto(line(1, 3, 8)));
             await(d.insertDto(line(1, 3, 9)));
             // Both lines match the void. The one with variant 8 was stored first and has the
             // lower item id, so it drops from 3 to 2 and variant 9 keeps 3.
             await(d.applyVoidItems({voided(1, 1)}));
         }, {"O1 s1 v8 q2 r:- PREPARING b:- n:-", "O1 s1 v9 q3 r:- PREPARING b:- n:-"}},
        {"a split copy drops remark and bundle sub-ids, keeps status", [](auto& t, OrderItemDao& d) {
             auto source = line(1, 3, std::nullopt, QString("no ice"));
             source.bundleKotSubIds = zt_core::Json::array({2, 3});
             source.itemStatus = "PREPARED";
             await(d.insertDto(source));
             // The last argument is the quantity of the copy. The source keeps its 3, so lowering
             // it is a separate step for the caller.
             await(d.insertSplitCopy("O2", t.first(), 1));
         }, {"O1 s1 v- q3 r:no ice PREPARED b:2,3 n:-", "O2 s1 v- q1 r:- PREPARED b:- n:-"}},
        {"a second split copy of one line adds to the first, and the line stays writable",
         [](auto& t, OrderItemDao& d) {
             await(d.insertDto(line(1, 3)));
             const OrderItems source = t.first();
             // Both copies come from the same row read earlier. The second finds the line already
             // on O2 and adds to it, 1 + 1 = 2, returning the same id.
             const qint64 a = await(d.insertSplitCopy("O2", source, 1));
             const qint64 b = await(d.insertSplitCopy("O2", source, 1));
             EXPECT_EQ(a, b);
             auto onTarget = line(1, 5);
             onTarget.orderID = "O2";
             // A DTO replaces where a split copy adds: the 2 on O2 becomes 5, not 7, and the id
             // stays the same.
             EXPECT_EQ(await(d.insertDto(onTarget)), a);
         }, {"O1 s1 v- q3 r:- PREPARING b:- n:-", "O2 s1 v- q5 r:- PREPARING b:- n:-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and DAO, so each starts from an empty table. Item ids are
        // left out of the expected texts, which rely only on their order.
        sql("DELETE FROM order_item_entity");
        c.steps(*this, *dao);
        EXPECT_EQ(lines(), c.expected);
    }
}

// The address look-up takes the lowest item id when two lines share one
// (files written before split copies merged can hold such pairs).
TEST_F(OrderItemDaoTest, AnUpsertOverTwoLinesOfOneAddressWritesTheFirst) {
    await(dao->insertDto(line(1, 1)));
    // Copies the single stored row with quantity 9 and leaves out the item id, so the engine gives
    // the copy a new one. A second insertDto could not build this pair, as it would overwrite the
    // first line.
    sql("INSERT INTO order_item_entity (order_i_d, kot_i_d, kot_sub_id, product_id, product_name, qty, price, mrp, "
        "sold_in, sold_in_value, price_includes_taxes, item_status) SELECT order_i_d, kot_i_d, kot_sub_id, product_id, "
        "product_name, 9, price, mrp, sold_in, sold_in_value, price_includes_taxes, item_status FROM order_item_entity");
    const qint64 lowest = first().orderItemID;
    EXPECT_EQ(await(dao->insertDto(line(1, 2))), lowest);
    EXPECT_EQ(lines(), QStringList({"O1 s1 v- q2 r:- PREPARING b:- n:-", "O1 s1 v- q9 r:- PREPARING b:- n:-"}));
}

TEST_F(OrderItemDaoTest, OnlyThePriceUpdateStampsTheTime) {
    await(dao->insertDto(line(1, 2)));
    const qint64 id = first().orderItemID;
    struct Case {
        const char* name;
        std::function<int(OrderItemDao&)> act;
        std::optional<QString> updatedAt;
    };
    // Built from the fixture's now, so the price update has to take its time from the clock handed
    // to the DAO and write it in this format.
    const QString stamp = zt_core::DateTimeUtils::formatDate(now, "yyyy-MM-dd HH:mm:ss");
    const std::vector<Case> cases{
        {"status", [](OrderItemDao& d) { return await(d.updateItemStatusByKotSubId(1, 1, "O1", "PREPARED")); },
         std::nullopt},
        {"quantity", [id](OrderItemDao& d) { return await(d.updateQuantity(id, 4)); }, std::nullopt},
        {"price", [](OrderItemDao& d) { return await(d.updateItemPriceByKotSubId(1, 1, "O1", 42, 11)); }, stamp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the stamp before each update, so a time found afterwards can only come from the
        // update under test.
        sql("UPDATE order_item_entity SET updated_at = NULL");
        EXPECT_EQ(c.act(*dao), 1);
        EXPECT_EQ(first().updatedAt, c.updatedAt);
    }
    // The three updates hit the same row one after another, so all their values stand together at
    // the end: none of them reset what another had written.
    EXPECT_EQ(first().price, 11);
    EXPECT_EQ(first().qty, 4);
    EXPECT_EQ(first().itemStatus, "PREPARED");
    // An address that matches no line, here by sub-id 9 and then by product 43, changes nothing
    // and reports 0 rows.
    EXPECT_EQ(await(dao->updateItemStatusByKotSubId(1, 9, "O1", "PREPARED")), 0);
    EXPECT_EQ(await(dao->updateItemPriceByKotSubId(1, 1, "O1", 43, 11)), 0);
}

TEST_F(OrderItemDaoTest, ReadsByOrderKotAndSplitSource) {
    await(dao->insertDto(line(1, 1)));
    await(dao->insertDto(line(2, 1, 8)));
    EXPECT_TRUE(await(dao->hasItemsForKot("O1", 1)));
    EXPECT_FALSE(await(dao->hasItemsForKot("O1", 2)));
    EXPECT_FALSE(await(dao->hasItemsForKot("none", 1)));
    EXPECT_EQ(await(dao->getItemsByOrderId("O1")).size(), 2u);
    // The first argument is the variant, and it must match exactly: no variant finds only the line
    // without one (sub-id 1), and 8 finds only the line stored with 8 (sub-id 2).
    EXPECT_TRUE(await(dao->getSplitSourceItem(std::nullopt, 1, 1, "O1", 42)).has_value());
    EXPECT_FALSE(await(dao->getSplitSourceItem(8, 1, 1, "O1", 42)).has_value());
    EXPECT_FALSE(await(dao->getSplitSourceItem(std::nullopt, 1, 2, "O1", 42)).has_value());
    EXPECT_TRUE(await(dao->getSplitSourceItem(8, 1, 2, "O1", 42)).has_value());

    // The callback writes into this vector by reference, so it is declared before the watch and
    // outlives it.
    std::vector<std::size_t> seen;
    auto watch = dao->watchItemsByOrder("O1", [&seen](const OrderItemDao::Rows& r) { seen.push_back(r.size()); });
    await(dao->getAll());
    EXPECT_EQ(await(dao->deleteByOrderId("none")), 0);
    EXPECT_EQ(await(dao->deleteByOrderId("O1")), 2);
    await(dao->getAll());
    // One report of 2 lines at the start and one of 0 after the real delete. The delete for "none"
    // removed no row and must not cause a report.
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 0}));
}

// The lines of the orders named, each order's in the order they were stored,
// read through the index on the order id; a name given twice reads its lines
// once, and a list longer than one statement's values is read in parts.
TEST_F(OrderItemDaoTest, LinesOfManyOrdersComeFromTheOrderIndex) {
    std::vector<zt_core::OrderItemDTO> stored;
    for (int order = 0; order < 600; ++order) {
        // The sub-ids are stored out of numeric order, so a read that sorted by sub-id would
        // return 1, 2, 3 and fail below.
        for (qint64 sub : {3, 1, 2}) {
            zt_core::OrderItemDTO l = line(sub, 1);
            l.orderID = QStringLiteral("R%1").arg(order);
            stored.push_back(l);
        }
    }
    await(dao->insertFromNetwork(stored));

    std::vector<QString> asked;
    for (int order = 599; order >= 0; order -= 2) asked.push_back(QStringLiteral("R%1").arg(order));  // 300 orders
    asked.push_back(QStringLiteral("R1"));
    asked.push_back(QStringLiteral("none"));
    for (int order = 0; order < 600; order += 2) asked.push_back(QStringLiteral("R%1").arg(order));  // 300 more
    const OrderItemDao::Rows found = await(dao->getItemsByOrderIds(asked));
    // 602 names are asked for, but R1 comes twice and "none" has no lines: 600 orders of 3 lines
    // make 1800. Reading R1 twice would give 1803.
    ASSERT_EQ(found.size(), 1800u);
    std::map<QString, QStringList> subsByOrder;
    for (const OrderItems& r : found) subsByOrder[r.orderID] << opt(r.kotSubId);
    EXPECT_EQ(subsByOrder.size(), 600u);
    // Grouping by order first leaves the order between different orders open; only the sequence
    // within each one is checked.
    for (const auto& [order, subs] : subsByOrder) EXPECT_EQ(subs, (QStringList{"3", "1", "2"})) << order.toStdString();
    EXPECT_TRUE(await(dao->getItemsByOrderIds({})).empty());

    const auto plan = rows("EXPLAIN QUERY PLAN SELECT * FROM \"order_item_entity\" WHERE \"order_i_d\" IN (?, ?)",
                           {QStringLiteral("R1"), QStringLiteral("R2")});
    // SQLite describes each step of its plan in the detail column and names the index there if it
    // uses one.
    QStringList details;
    for (const ResultRow& r : plan) details << r.value("detail").toString();
    EXPECT_TRUE(details.join(' ').contains("idx_order_item_entity_order_id")) << details.join(' ').toStdString();
}

TEST(OrderItemMapperTest, EveryRecordPassesTheInsertCheckAndLeavesTheBundleColumnsAbsent) {
    zt_core::OrderItemDTO d = line(std::nullopt, 1);
    d.soldInValue.reset();
    d.bundleKotSubIds = zt_core::Json::array({4, 5});
    d.bundleId = 3;
    d.bundleName = QString("Combo");
    d.bundlePrice = 99;
    const OrderItemEntityCompanion c = OrderItemMapper::toCompanion(d);
    EXPECT_TRUE(declarationOf<OrderItemEntityTable>().integrityProblems(c.toColumns(), true).empty());
    EXPECT_EQ(c.entry("sold_in_value"), SqlValue(QString()));
    EXPECT_EQ(c.entry("bundle_kot_sub_ids"), SqlValue(QString("4,5")));
    EXPECT_TRUE(c.isPresent("kot_sub_id"));  // present, NULL
    EXPECT_TRUE(c.entry("kot_sub_id")->isNull());
    // An absent column is left out of the write, unlike kot_sub_id above, which is present and
    // writes NULL. That is why an upsert keeps a stored bundle name even when the DTO carries
    // another one.
    for (const char* absent : {"order_item_i_d", "bundle_id", "bundle_sub_id", "bundle_name", "bundle_price",
                               "bundle_quantity", "display_bundle_items_on_invoice", "is_bundle_child"}) {
        EXPECT_FALSE(c.isPresent(absent)) << absent;
    }
    // Text passes through unchanged, an array is joined with commas, and a missing value stays
    // missing.
    EXPECT_EQ(OrderItemMapper::bundleKotSubIdsText(zt_core::Json("2,3")), QString("2,3"));
    EXPECT_EQ(OrderItemMapper::bundleKotSubIdsText(std::nullopt), std::nullopt);
}
