/*
 * Runs the channel and price list accessors against the fixture's SQLite database. Records parsed
 * from JSON go in through the download and single-record writes, and the results are read back
 * through the accessors or, where NULLs, row ids or whole tables matter, through plain SQL. A
 * price list record carries its custom prices inside it, so one write fills two tables and the
 * tests look at both. The last test also follows a change from one table to a watcher of the
 * other.
 */
#include <gtest/gtest.h>

#include "pricing_masters_fixture.h"
#include "zt_database/daos/channel_dao.h"
#include "zt_database/daos/price_list_daos.h"
#include "zt_database/database/watch_query.h"

using namespace zt_database;
using zt_core::ChannelResponse;
using zt_core::PriceListSummaryResponse;
using zt_database::testing::PricingMastersTest;
using zt_testing::await;

namespace {

using ChannelDaoTest = PricingMastersTest;
using PriceListDaoTest = PricingMastersTest;

// The objects of the record's detailList travel inside it and become custom price rows when the
// list is written.
PriceListSummaryResponse priceListRecord(const std::string& json) {
    return PricingMastersTest::record<PriceListSummaryResponse>(json);
}

// "id:price" of every stored custom price, by id.
QStringList storedCustomPrices(PricingMastersTest& t) {
    QStringList out;
    for (const auto& r : t.rows("SELECT id, price_list_i_d, price FROM custom_price_detail_entity ORDER BY id"))
        out << QStringLiteral("%1/%2:%3").arg(r["id"].toLongLong()).arg(r["price_list_i_d"].toLongLong()).arg(r["price"].toDouble());
    return out;
}

}  // namespace

TEST_F(ChannelDaoTest, ADownloadedChannelIsUpdatedInPlace) {
    auto channels = dao<ChannelDao>();
    await(channels->insertFromNetwork({record<ChannelResponse>(R"({"channelID": 4, "channelName": "Web", "priceListID": 9})")}));
    // The rowid is noted before the second download and compared at the end: the record must land
    // in the same row, not merely leave one row behind.
    const qint64 rowid = rows("SELECT rowid AS r FROM channel_entity").front()["r"].toLongLong();
    // This record has no priceListID. The update does not skip the column, so the stored 9 becomes
    // -1.
    await(channels->insertFromNetwork({record<ChannelResponse>(R"({"channelID": 4, "channelName": "Web shop"})")}));
    const auto stored = await(channels->getAll());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().channelName, QString("Web shop"));
    EXPECT_EQ(stored.front().priceListID, -1) << "a download writes every column, a missing id as -1";
    EXPECT_EQ(rows("SELECT rowid AS r FROM channel_entity").front()["r"].toLongLong(), rowid);
}

TEST_F(ChannelDaoTest, AChannelWithoutIdGoesUnderMinusOne) {
    auto channels = dao<ChannelDao>();
    await(channels->insertFromNetwork({record<ChannelResponse>(R"({"channelName": "A"})")}));
    // A text where the id should be a number counts as a missing id. Both records therefore get
    // the key -1, and B is written over A.
    await(channels->insertFromNetwork({record<ChannelResponse>(R"({"channelID": "x", "channelName": "B"})")}));
    const auto stored = await(channels->getAll());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().channelID, -1);
    EXPECT_EQ(stored.front().channelName, QString("B"));
}

// The two charge switches differ in the case of one letter; each keeps its
// own value, and a missing switch is -1 (which the channel pricing reads as on).
TEST_F(ChannelDaoTest, BothChargeSwitchesKeepTheirOwnValues) {
    auto channels = dao<ChannelDao>();
    await(channels->insertDto(record<ChannelResponse>(
        R"({"channelID": 1, "applyChargesForChannelOrders": 1, "applyChargesforChannelOrders": 0})")));
    // The column names follow the field names letter by letter: each capital starts a new word, so
    // the spelling with "For" gives charges_for and the one with "for" gives chargesfor. That
    // keeps the two switches in separate columns. For the same reason GUID becomes g_u_i_d.
    const auto r = rows("SELECT apply_charges_for_channel_orders AS a, apply_chargesfor_channel_orders AS b, "
                        "apply_taxes_for_channel_orders AS t, channel_g_u_i_d AS g FROM channel_entity")
                       .front();
    EXPECT_EQ(r["a"].toLongLong(), 1);
    EXPECT_EQ(r["b"].toLongLong(), 0);
    EXPECT_EQ(r["t"].toLongLong(), -1);
    EXPECT_EQ(r["g"].toString(), QString()) << "a missing text is stored empty";
    // Qt treats a null QString and an empty one as equal, so the comparison above would accept a
    // NULL too. This check tells them apart.
    EXPECT_FALSE(r["g"].isNull());
}

TEST_F(ChannelDaoTest, ChannelValuesCompareEveryField) {
    Channel a;
    a.channelID = 2;
    a.channelName = QStringLiteral("Store");
    Channel b = a;
    EXPECT_EQ(a, b);
    b.dummy4 = QStringLiteral("x");
    EXPECT_NE(a, b);
    // This sets the field to a text that is present but empty, while in a it holds nothing.
    // Equality has to keep the two apart, as the table does with an empty text and NULL.
    b.dummy4 = QString();
    EXPECT_NE(a, b) << "an empty text is not an absent one";
    // A row holding NULLs writes them as null in its JSON form.
    const zt_core::Json json = a.toJson();
    // Only two fields of a were set, so 48 keys show that unset fields are written out and not
    // dropped. A new field that reaches the JSON form changes this number.
    EXPECT_EQ(json.size(), 48u);
    EXPECT_TRUE(json["dummy4"].is_null());
    EXPECT_EQ(json["channelName"], "Store");
}

TEST_F(ChannelDaoTest, AnEmptyDownloadLeavesTheChannels) {
    auto channels = dao<ChannelDao>();
    await(channels->insertDto(record<ChannelResponse>(R"({"channelID": 1})")));
    // Nothing to write is no error and returns 0. It must not be taken as an order to replace the
    // stored channels with an empty list.
    EXPECT_EQ(await(channels->insertFromNetwork({})), 0);
    EXPECT_EQ(count("channel_entity"), 1);
}

TEST_F(PriceListDaoTest, ADownloadAgainUpdatesAndKeepsWhatIsMissing) {
    auto lists = dao<PriceListSummaryDao>();
    await(lists->insertFromNetwork({priceListRecord(R"({"ID": 1, "priceRule": "CUSTOM", "detailList": [
        {"ID": 10, "priceListID": 1, "productID": 5, "price": 80},
        {"ID": 11, "priceListID": 1, "productID": 6, "price": 90}]})")}));
    // The second download leaves out price 11. Custom prices are matched by their own id: 10 goes
    // from 80 to 75, and 11 stays at 90 because a price missing from a later download is not
    // deleted.
    await(lists->insertFromNetwork({priceListRecord(R"({"ID": 1, "priceRule": "MARK_UP", "detailList": [
        {"ID": 10, "priceListID": 1, "productID": 5, "price": 75}]})")}));
    EXPECT_EQ(storedCustomPrices(*this), QStringList({"10/1:75", "11/1:90"}));
    EXPECT_EQ(await(lists->getById(1))->priceRule, QString("MARK_UP"));
    EXPECT_FALSE(await(lists->getById(2)).has_value());
}

TEST_F(PriceListDaoTest, ACustomPriceKeepsItsOwnPriceListId) {
    auto lists = dao<PriceListSummaryDao>();
    // The price sits inside list 1 but names list 2, and its own value wins over the list that
    // carries it.
    await(lists->insertDto(priceListRecord(R"({"ID": 1, "detailList": [{"ID": 10, "priceListID": 2, "productID": 5}]})")));
    EXPECT_EQ(storedCustomPrices(*this), QStringList({"10/2:0"}));
    // Its list has no summary row: the reference is not enforced, and the
    // price is found.
    const auto found = await(dao<CustomPriceDetailDao>()->getByListAndProduct(2, 5));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, 10);
    EXPECT_FALSE(found->price.has_value()) << "a price the record did not carry stays NULL";
}

TEST_F(PriceListDaoTest, DownloadedSummaryValuesTakeTheRecordsDefaults) {
    auto lists = dao<PriceListSummaryDao>();
    await(lists->insertDto(priceListRecord(R"({"ID": 3})")));
    const auto stored = await(lists->getById(3));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->priceRule, QString(""));
    // What the record leaves out is stored as a value, not as NULL: -1 for the count, 0 for the
    // margin and an empty rule.
    EXPECT_EQ(stored->itemCount, -1);
    EXPECT_EQ(stored->marginValue, 0.0);
    // A row with no rule written over it keeps the stored one.
    await(lists->insert(PriceListSummary{3, QStringLiteral("Festive"), {}, {}, {}, {}, {}}));
    // The row just written sets only the id and the name. The rule still reads as the stored empty
    // text, so fields without a value are left out of the update.
    const auto again = await(lists->getById(3));
    EXPECT_EQ(again->priceRule, QString(""));
    EXPECT_EQ(again->listName, QString("Festive"));
}

// The custom prices are written by an accessor looked up inside the
// download's transaction: a failing one undoes every list of the download.
TEST_F(PriceListDaoTest, AFailingCustomPriceRollsBackTheWholeDownload) {
    // In SQLite, ABORT undoes just the statement that failed. Lists 1 and 2 and the prices 10 and
    // 20 can only disappear through the rollback of the surrounding transaction, which is what the
    // two zero counts check.
    sql("CREATE TRIGGER refuse_price BEFORE INSERT ON custom_price_detail_entity WHEN NEW.id = 99 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto lists = dao<PriceListSummaryDao>();
    EXPECT_ANY_THROW(await(lists->insertFromNetwork({
        priceListRecord(R"({"ID": 1, "detailList": [{"ID": 10, "priceListID": 1, "productID": 5}]})"),
        priceListRecord(R"({"ID": 2, "detailList": [{"ID": 20, "priceListID": 2, "productID": 5},
                                                    {"ID": 99, "priceListID": 2, "productID": 6}]})"),
    })));
    EXPECT_EQ(count("price_list_summary_entity"), 0);
    EXPECT_EQ(count("custom_price_detail_entity"), 0);
}

TEST_F(PriceListDaoTest, TheCustomPriceOfAProductIsOneRowOrNone) {
    auto lists = dao<PriceListSummaryDao>();
    // The rows give each possible number of matches in list 1: two for product 5, one for product
    // 6 and none for product 7, which belongs to list 2.
    await(lists->insertDto(priceListRecord(R"({"ID": 1, "detailList": [
        {"ID": 10, "priceListID": 1, "productID": 5, "variantID": 1, "price": 10},
        {"ID": 11, "priceListID": 1, "productID": 5, "variantID": 2, "price": 11},
        {"ID": 12, "priceListID": 1, "productID": 6, "price": 12},
        {"ID": 13, "priceListID": 2, "productID": 7, "price": 13}]})")));
    // Written as a row and not through a record, so its product stays unset. A search for product
    // -1 does not find it, but the read of the whole list does.
    await(dao<CustomPriceDetailDao>()->insert(CustomPriceDetail{14, 1, {}, {}, {}, 14.0, {}}));
    auto prices = dao<CustomPriceDetailDao>();
    // Several matches are an error, not an arbitrary pick. The lookup takes no variant, so a
    // caller must expect the exception for a product priced by variant.
    EXPECT_THROW(await(prices->getByListAndProduct(1, 5)), DatabaseError) << "two variants of one product";
    EXPECT_EQ(await(prices->getByListAndProduct(1, 6))->id, 12);
    EXPECT_FALSE(await(prices->getByListAndProduct(1, 7)).has_value());
    EXPECT_FALSE(await(prices->getByListAndProduct(1, -1)).has_value()) << "a row without product";
    // The ids are compared unsorted, so this also fixes the order in which the read returns them.
    std::vector<qint64> ids;
    for (const auto& p : await(prices->getByList(1))) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<qint64>{10, 11, 12, 14}));
}

TEST_F(PriceListDaoTest, DeletingASummaryNotifiesWatchersOfTheCustomPrices) {
    auto lists = dao<PriceListSummaryDao>();
    await(lists->insertDto(priceListRecord(R"({"ID": 1, "detailList": [{"ID": 10, "priceListID": 1, "productID": 5}]})")));
    // Declared before the watch because the callback holds a reference to it: locals are destroyed
    // in reverse order, so the counter outlives the watch.
    int runs = 0;
    auto watch = watchTables<qint64>(
        &db->connection(), {"custom_price_detail_entity"},
        [](SQLite::Database& d) { return static_cast<qint64>(selectRows(d, "SELECT id FROM custom_price_detail_entity").size()); },
        [&runs](const qint64&) { ++runs; });
    // The watch runs once by itself, before any change. Waiting for that run makes sure the next
    // one can be put down to the deletion.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return runs == 1; }));
    // The watcher names the custom price table only, and the statement touches the summary table
    // only. The second run comes because the declared cascade links the two tables for
    // notification, even though the price row itself stays.
    sql("DELETE FROM price_list_summary_entity WHERE id = 1");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return runs == 2; }));
    EXPECT_EQ(count("custom_price_detail_entity"), 1) << "the cascade is declared, not enforced";
}
