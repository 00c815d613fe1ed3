/*
 * Covers the kitchen tickets and the lines voided from them, each with its own DAO on one shared
 * database. A ticket is identified by its order and number together, so saving it again updates
 * the row under its first id, whereas a voided line becomes a new row each time. The remaining
 * tests follow a ticket through status changes, table moves, a watch and a split copy, and end
 * with both DAOs being found through dependency injection.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/void_kot_item_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// A ticket at table 5 unless told otherwise; it starts with kot status PREPARING and print status
// PENDING, as the first test shows.
zt_core::KotDTO kotRecord(const QString& order, qint64 number, qint64 table = 5) {
    zt_core::KotDTO kot = zt_core::KotDTO::newTicket(number, order, table, QString("asha"), "2026-01-02 10:00:00",
                                                     "2026-01-02 04:30:00", true);
    kot.printerID = 3;
    kot.printerName = "Kitchen";
    return kot;
}

// Leaves the actual price, the unit and who voided it and when unset, so that a test can see how
// missing values are stored.
zt_core::VoidKotItemDTO voidRecord(const QString& order, qint64 sub) {
    zt_core::VoidKotItemDTO v;
    v.orderID = order;
    v.orderRefID = "";
    v.kotID = 1;
    v.kotSubId = sub;
    v.bundleKotSubIds = std::vector<qint64>{4, 5};
    v.productId = 42;
    v.productName = "Tea";
    v.qty = 1.5;
    v.price = 20;
    v.mrp = 25;
    v.soldIn = 1;
    v.soldInValue = "Piece";
    v.priceIncludesTaxes = true;
    v.batchVariantId = 8;
    return v;
}

// Holds both DAOs on the base's database. They are made after its SetUp and released before its
// TearDown.
class KotDaoTest : public OfflineWorkTest {
protected:
    void SetUp() override {
        OfflineWorkTest::SetUp();
        kots = std::make_unique<KotDao>(db, testClock());
        voids = std::make_unique<VoidKotItemDao>(db);
    }
    void TearDown() override {
        kots.reset();
        voids.reset();
        OfflineWorkTest::TearDown();
    }

public:
    // "order#number:table:status:print" of every ticket, by row id.
    QStringList tickets() {
        QStringList out;
        for (const ResultRow& r : rows("SELECT * FROM kot_entity ORDER BY id")) {
            // A NULL print status is written as the word null, so it cannot be mistaken for an
            // empty text.
            out << QStringLiteral("%1#%2:%3:%4:%5")
                       .arg(r.value("order_i_d").toString())
                       .arg(r.value("kot_number").toLongLong())
                       .arg(r.value("table_number").toLongLong())
                       .arg(r.value("kot_status").toString(),
                            r.value("print_status").isNull() ? "null" : r.value("print_status").toString());
        }
        return out;
    }

    std::unique_ptr<KotDao> kots;
    std::unique_ptr<VoidKotItemDao> voids;
};

}  // namespace

TEST_F(KotDaoTest, ATicketSavedTwiceIsOneRowWithTheFirstId) {
    // The id is kept to show that the later save returns it instead of a new one.
    const qint64 first = await(kots->insertDto(kotRecord("TO1", 1)));
    await(kots->insertDto(kotRecord("TO2", 1)));  // same number, other order: a row of its own
    zt_core::KotDTO again = kotRecord("TO1", 1);
    again.kotStatus = "PREPARED";
    again.printerName.reset();
    again.printStatus.clear();  // a record without print status
    // The record differs in three fields and matches in order and number, so it updates the row in
    // place.
    EXPECT_EQ(await(kots->insertDto(again)), first);
    EXPECT_EQ(tickets(), (QStringList{"TO1#1:5:PREPARED:null", "TO2#1:5:PREPARING:PENDING"}));
    const auto stored = await(kots->getKotByOrderAndKot("TO1", 1));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->id, first);
    EXPECT_FALSE(stored->printerName.has_value());  // replaced by the record's NULL
    // The printer name became absent, but the id is still 3, because the second record carried it
    // too.
    EXPECT_EQ(stored->printerID, 3);
    const auto pending = await(kots->getPendingPrintKots());
    // The ticket whose print status is now NULL does not count as pending.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().orderID, "TO2");
}

TEST_F(KotDaoTest, LatestTicketAndTables) {
    // Inserted as 1, 3, 2, so the expected 3 is the highest number and not the last one written.
    for (qint64 n : {1, 3, 2}) await(kots->insertDto(kotRecord("TO1", n)));
    EXPECT_EQ(await(kots->getLatestKotIdByOrder("TO1")), 3);
    // An order without tickets is an error here and not a zero, so a caller must handle the
    // exception.
    EXPECT_THROW(await(kots->getLatestKotIdByOrder("none")), DatabaseError);

    EXPECT_FALSE(await(kots->hasKotsForTable(-1)));
    await(kots->insertDto(kotRecord("TA1", 1, -1)));
    EXPECT_TRUE(await(kots->hasKotsForTable(-1)));  // any take-away ticket
    EXPECT_TRUE(await(kots->hasKotsForTable(5)));
    EXPECT_FALSE(await(kots->hasKotsForTable(6)));

    await(kots->insertDto(kotRecord("TO9", 1, 5)));
    EXPECT_EQ(await(kots->updateTablesOnKot(6, 7)), 0);
    // Three tickets of TO1 and one of TO9 stood at table 5. The take-away ticket at -1 is not
    // among the four moved.
    EXPECT_EQ(await(kots->updateTablesOnKot(5, 7)), 4);  // every order's tickets move
    EXPECT_FALSE(await(kots->hasKotsForTable(5)));
}

TEST_F(KotDaoTest, StatusUpdatesDeletesAndReads) {
    await(kots->insertDto(kotRecord("TO1", 1)));
    await(kots->insertDto(kotRecord("TO1", 2)));
    // The call takes no status: it marks the ticket as PRINTED.
    EXPECT_EQ(await(kots->updatePrintStatus("TO1", 2)), 1);
    EXPECT_EQ(await(kots->updateKotStatus("TO1", 1, "DELIVERED")), 1);
    // An unknown ticket number changes no row and raises no error; the count is the only sign of
    // it.
    EXPECT_EQ(await(kots->updateKotStatus("TO1", 9, "DELIVERED")), 0);
    EXPECT_EQ(tickets(), (QStringList{"TO1#1:5:DELIVERED:PENDING", "TO1#2:5:PREPARING:PRINTED"}));
    EXPECT_EQ(await(kots->getKotsByOrder("TO1")).size(), 2u);
    EXPECT_TRUE(await(kots->getKotsByOrder("none")).empty());
    EXPECT_FALSE(await(kots->getKotByOrderAndKot("TO1", 9)).has_value());
    EXPECT_EQ(await(kots->deleteByOrderAndKot("TO1", 1)), 1);
    // Ticket 1 was deleted just before, so the order has one ticket left, and a further delete
    // finds none.
    EXPECT_EQ(await(kots->deleteByOrder("TO1")), 1);
    EXPECT_EQ(await(kots->deleteByOrder("TO1")), 0);

    // A row written without the receipt flag holds true.
    sql("INSERT INTO kot_entity (kot_number, order_i_d, table_number, kot_status) VALUES (1, 'X', 1, 'PREPARING')");
    EXPECT_TRUE(await(kots->getKotsByOrder("X")).front().printKotReceipt);
}

TEST_F(KotDaoTest, TheWatchFollowsEveryWriteInTicketOrder) {
    std::vector<QList<qint64>> seen;
    // The callback writes into seen by reference. seen is declared before the watch, so it is
    // destroyed after it.
    auto watch = kots->watchKotsByOrder("TO1", [&seen](const KotDao::Rows& rows) {
        QList<qint64> numbers;
        for (const Kots& k : rows) numbers << k.kotNumber;
        seen.push_back(numbers);
    });
    // The first call comes without any write and brings the current rows, here none. Each write is
    // followed by a wait, so two writes cannot be reported in a single call.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() == 1; }));
    await(kots->insertDto(kotRecord("TO1", 2)));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() == 2; }));
    await(kots->insertDto(kotRecord("TO1", 1)));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() == 3; }));
    // The other order's ticket triggers a fourth call, but its number does not appear in the list.
    await(kots->insertDto(kotRecord("OTHER", 1)));  // any write of the table
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() == 4; }));
    EXPECT_EQ(seen.front(), QList<qint64>{});
    // Ticket 2 was written before ticket 1, yet the rows arrive by ticket number.
    EXPECT_EQ(seen.back(), (QList<qint64>{1, 2}));
}

TEST_F(KotDaoTest, ASplitCopyKeepsTheTicketUnderTheNewOrder) {
    await(kots->insertDto(kotRecord("TO1", 2)));
    // Marked as printed before the copy is made. A new ticket would be PENDING, so the PRINTED
    // found later must have been taken over from the source.
    await(kots->updatePrintStatus("TO1", 2));
    const Kots source = *await(kots->getKotByOrderAndKot("TO1", 2));
    const qint64 copyId = await(kots->insertSplitCopy("TO1-S", source));
    EXPECT_NE(copyId, source.id);
    const Kots copy = *await(kots->getKotByOrderAndKot("TO1-S", 2));
    EXPECT_EQ(copy.id, copyId);
    EXPECT_EQ(copy.kotStatus, source.kotStatus);
    EXPECT_EQ(copy.printStatus, QString("PRINTED"));
    EXPECT_EQ(copy.creationDateLocal, source.creationDateLocal);
    // The creation date is the source's own, while the update time is the test clock's, formatted
    // without a zone.
    EXPECT_EQ(copy.updatedAt, now.toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(await(kots->getKotByOrderAndKot("TO1", 2)).has_value());  // the source stays
}

TEST_F(KotDaoTest, AnInsertWithoutItsRequiredColumnsIsRefused) {
    KotEntityCompanion c = KotEntityMapper::toCompanion(kotRecord("TO1", 1));
    // The column is taken out of the insert altogether, which is not the same as setting it to
    // NULL.
    c.setAbsent("kot_status");
    // The companion is captured by copy, so the task owns the values it inserts.
    EXPECT_THROW(zt_testing::await(db->run([c](SQLite::Database& d) {
                     return insertColumns(d, declarationOf<KotEntityTable>(), c.toColumns(), c.toString());
                 })),
                 InvalidDataException);
    EXPECT_EQ(count("kot_entity"), 0);
}

TEST_F(KotDaoTest, VoidedLinesAreAddedNeverMerged) {
    // The two records are equal in every field, so only their new ids tell the rows apart.
    const qint64 a = await(voids->insertDto(voidRecord("TO1", 2)));
    const qint64 b = await(voids->insertDto(voidRecord("TO1", 2)));
    EXPECT_NE(a, b);
    zt_core::VoidKotItemDTO announced = voidRecord("TO1", 3);
    announced.kotID = 2;
    announced.actualPrice = 18;
    announced.unit = R"({"name":"Piece"})";
    announced.voidBy = 7;
    announced.voidTimeLocal = "2026-01-02 11:00:00";
    await(voids->insertDto(announced));
    await(voids->insertDto(voidRecord("TO2", 1)));

    const auto items = await(voids->getItemsByOrder("TO1"));
    ASSERT_EQ(items.size(), 3u);
    // Items come back in the order they were inserted, without the line voided for TO2.
    EXPECT_EQ(items[0].itemID, a);
    EXPECT_EQ(items[0].kotSubId, 2);
    EXPECT_EQ(items[0].qty, 1.5);
    EXPECT_FALSE(items[0].actualPrice.has_value());
    EXPECT_FALSE(items[0].unit.has_value());
    EXPECT_FALSE(items[0].voidBy.has_value());
    EXPECT_FALSE(items[0].voidTimeLocal.has_value());
    EXPECT_EQ(items[2].kotID, 2);
    EXPECT_EQ(items[2].actualPrice, 18.0);
    EXPECT_EQ(items[2].unit, QString(R"({"name":"Piece"})"));
    EXPECT_EQ(items[2].voidBy, 7);
    EXPECT_TRUE(await(voids->getItemsByOrder("none")).empty());

    const VoidKotItemEntityCompanion c = VoidKotItemEntityMapper::toCompanion(voidRecord("TO1", 2));
    // An absent value and a present NULL differ: the item id is left out so that the database
    // assigns it, while the missing actual price is written as NULL.
    EXPECT_FALSE(c.isPresent("item_i_d"));
    EXPECT_TRUE(c.isPresent("actual_price"));  // present as NULL
    EXPECT_TRUE(c.entry("actual_price")->isNull());
    EXPECT_TRUE(c.toString().startsWith("VoidKotItemEntityCompanion(itemID: Value.absent(), orderID: Value(TO1), "));
}

TEST_F(KotDaoTest, TheTicketAndVoidAccessorsAreRegistered) {
    // The module has to run first, since inject can only find what has been registered.
    await(DaoUseCaseModule().provide());
    using zt_core::CoreDependencyInjection;
    // Compares addresses, so a DAO attached to another database object would fail even if the
    // contents were the same.
    EXPECT_EQ(&CoreDependencyInjection::inject<KotDao>()->attachedDatabase(), db.get());
    EXPECT_EQ(&CoreDependencyInjection::inject<VoidKotItemDao>()->attachedDatabase(), db.get());
}
