/*
 * Drives the discount DAO against a test database: records are built as JSON, parsed by the DTOs'
 * fromJson, stored with replaceFromNetwork and read back as aggregates of a discount with its
 * product lists and slots. Some tests then check the tables with plain SQL, others pass the
 * aggregates on through DiscountDbMapper to see what the engine would get. The fixture pins the
 * current time to noon UTC on 2026-03-10, because the active reads depend on it. Each replacement
 * clears what an earlier one stored, so a test gives all its records in one call or adds later
 * ones with insert.
 */
#include <gtest/gtest.h>

#include "pricing_masters_fixture.h"
#include "zt_core/promotion_engine/discount_db_mapper.h"
#include "zt_database/daos/discount_daos.h"
#include "zt_testing/log_capture.h"

using namespace zt_database;
using zt_core::DiscountDTO;
using zt_core::DiscountProductMap;
using zt_core::DiscountSlot;
using zt_database::testing::PricingMastersTest;
using zt_testing::await;

namespace {

// A downloaded discount, valid through 2026: the keys given replace those of
// an active percentage discount.
DiscountDTO discountRecord(qint64 id, const std::string& overrides = {}) {
    // These dates enclose the fixture's fixed time, so a record without overrides counts as active
    // and a test has to change only the key it is about.
    zt_core::Json json = zt_core::Json::parse(R"({"accountID": 8, "accountName": "Discounts", "discountName": "Ten off",
        "discountType": "PERCENTAGE", "discountValue": 10, "discountLevel": "PRODUCT", "isAutoApplied": 1,
        "isActive": 1, "startDateUTC": "2026-01-01 00:00:00", "endDateUTC": "2026-12-31 23:59:59"})");
    // The id goes in before the overrides are merged.
    json["discountID"] = id;
    // Overrides are the inside of a JSON object without its braces, such as "isActive": 0. An
    // empty string becomes {} and changes nothing; a key that exists already gets the new value.
    json.update(zt_core::Json::parse("{" + overrides + "}"));
    return DiscountDTO::fromJson(json);
}

// The ids are pasted into the JSON text unescaped, so they must hold no quote or backslash. The
// arg calls fill the lowest placeholder left one after another, so a "%4" inside ids would be
// taken for the flag's place.
DiscountProductMap discountListRecord(qint64 listId, qint64 discountId, const std::string& ids, int isActive = 1) {
    return DiscountProductMap::fromJson(zt_core::Json::parse(
        QStringLiteral(R"({"discountProductListID": %1, "discountID": %2, "discountProductList": "%3",
                           "discountProductNum": 1, "isActive": %4, "baseEntityType": "PRODUCT"})")
            .arg(listId).arg(discountId).arg(QString::fromStdString(ids)).arg(isActive).toStdString()));
}

// The two pairs of times name the same window: Asia/Kolkata is 5:30 ahead of UTC, so 04:30 to
// 08:30 UTC is 10:00 to 14:00 local. Overrides work as in discountRecord; changing one local time
// alone leaves the pairs out of step, which the tests here accept.
DiscountSlot discountSlotRecord(qint64 slotId, qint64 discountId, const std::string& overrides = {}) {
    zt_core::Json json = zt_core::Json::parse(R"({"dayOfWeek": 2, "slotStartUTC": "04:30", "slotStartLocal": "10:00",
        "slotEndUTC": "08:30", "slotEndLocal": "14:00", "timezone": "Asia/Kolkata", "isActive": 1})");
    json["slotID"] = slotId;
    json["discountID"] = discountId;
    json.update(zt_core::Json::parse("{" + overrides + "}"));
    return DiscountSlot::fromJson(json);
}

// Adds a DiscountDao with a fixed time to the shared pricing fixture. The DAO uses the base's
// database and clock, so it lives strictly between the base's SetUp and TearDown.
class DiscountDaoTest : public PricingMastersTest {
protected:
    void SetUp() override {
        PricingMastersTest::SetUp();
        // The time is set before the clock is handed to the DAO, so no read can see another one.
        // Validity results in this suite hold only for this instant.
        now = QDateTime::fromString(QStringLiteral("2026-03-10T12:00:00Z"), Qt::ISODate);
        discounts = std::make_unique<DiscountDao>(db, testClock());
    }
    void TearDown() override {
        // Released first, so that the DAO is gone before the base takes down the database it was
        // built on.
        discounts.reset();
        PricingMastersTest::TearDown();
    }
    // Ids of the discounts that are active at the fixed time, in the order in which the DAO
    // returns them.
    std::vector<qint64> activeIds() {
        std::vector<qint64> ids;
        for (const auto& a : await(discounts->fetchActiveDiscountAggregates())) ids.push_back(a.discount.discountID);
        return ids;
    }

    std::unique_ptr<DiscountDao> discounts;
};

}  // namespace

TEST_F(DiscountDaoTest, DownloadedValuesAreStoredAsRead) {
    // Two of the three discounts carry no id and differ only in name, which makes a collision
    // between them visible. The four slots differ in isActive alone: 1, 0, 2 and null.
    await(discounts->replaceFromNetwork(
        {discountRecord(1), record<DiscountDTO>(R"({"discountName": "A", "isActive": 1})"),
         record<DiscountDTO>(R"({"discountName": "B", "isActive": 1})")},
        {},
        {discountSlotRecord(1, 1), discountSlotRecord(2, 1, R"("isActive": 0)"), discountSlotRecord(3, 1, R"("isActive": 2)"),
         discountSlotRecord(4, 1, R"("isActive": null)")}));
    const auto missingId = await(discounts->getByDiscountID(-1));
    ASSERT_TRUE(missingId.has_value()) << "a discount without id goes under -1";
    EXPECT_EQ(missingId->discountName, QString("B")) << "the second one replaces the first";
    // Three records went in and two rows remain: id 1 and the shared -1.
    EXPECT_EQ(count("discount_entity"), 2);
    const auto r = rows("SELECT discount_promo_code AS p, end_date_utc AS e FROM discount_entity WHERE discount_id = -1").front();
    // Empty and NULL are told apart here: the record had no promo code, and the column holds an
    // empty text for it.
    EXPECT_FALSE(r["p"].isNull());
    EXPECT_EQ(r["p"].toString(), "");
    EXPECT_EQ(r["e"].toString(), "") << "a missing end date is stored empty, which never passes";
    std::vector<bool> flags;
    const auto withSlots = await(discounts->fetchDiscountAggregateById(1));
    ASSERT_TRUE(withSlots.has_value());
    // Slots are carried whether active or not, so four flags come back for the four slots.
    for (const auto& s : withSlots->slotRows) flags.push_back(s.isActive);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false, false})) << "only 1 is active";
}

TEST_F(DiscountDaoTest, JoinedListsAndSlotsAreGroupedOnce) {
    // Discount 1 has two lists and three slots, so a plain join over both would yield 2 x 3 = 6
    // rows, with each list three times and each slot twice. The aggregate must show every one of
    // them once. Discount 2 has neither, and list 13 points to discount 9, which is not stored.
    await(discounts->replaceFromNetwork(
        {discountRecord(1), discountRecord(2)},
        {discountListRecord(11, 1, "5,6"), discountListRecord(12, 1, "7", 0), discountListRecord(13, 9, "1")},
        {discountSlotRecord(21, 1), discountSlotRecord(22, 1, R"("isActive": 0)"), discountSlotRecord(23, 1)}));
    const auto all = await(discounts->fetchActiveDiscountAggregates());
    ASSERT_EQ(all.size(), 2u) << "a list of an unknown discount joins nothing";
    EXPECT_EQ(all[0].discount.discountID, 1);
    std::vector<qint64> lists, slotIds;
    for (const auto& m : all[0].productMaps) lists.push_back(m.discountProductListID);
    for (const auto& s : all[0].slotRows) slotIds.push_back(s.slotID);
    EXPECT_EQ(lists, (std::vector<qint64>{11, 12})) << "inactive lists are carried";
    // Slot 22 is inactive and still present; leaving it out is the mapper's task, not the read's.
    EXPECT_EQ(slotIds, (std::vector<qint64>{21, 22, 23}));
    // A discount without lists and slots is returned with empty vectors rather than dropped, as an
    // inner join would do.
    EXPECT_TRUE(all[1].productMaps.empty());
    EXPECT_TRUE(all[1].slotRows.empty());
    // The read by id has to build the very same aggregate as the read of all.
    EXPECT_EQ(await(discounts->fetchActiveDiscountAggregateById(1)), all[0]);
    // An unknown id gives an empty optional, not an exception.
    EXPECT_FALSE(await(discounts->fetchActiveDiscountAggregateById(3)).has_value());
    EXPECT_FALSE(await(discounts->fetchDiscountAggregateById(3)).has_value());
}

// Now is 2026-03-10 12:00:00 UTC; the dates compare as texts, ends included.
TEST_F(DiscountDaoTest, ValidityComparesTheUtcTextsWithNow) {
    // One validity rule: the overrides that make the record and whether it should count as active.
    struct Case {
        const char* name;
        std::string overrides;
        bool active;
    };
    // Texts compare character by character, which explains the odd cases. "2026-03-10" is a prefix
    // of "2026-03-10 12:00:00" and so sorts before it: as an end it has passed.
    // "2026-03-10T00:00:00" differs first at the T, which sorts after the space: as an end it
    // still holds at noon, as a start it has not come yet. An empty text sorts before everything,
    // so it passes as a start and fails as an end.
    const std::vector<Case> cases{
        {"starts this second", R"("startDateUTC": "2026-03-10 12:00:00")", true},
        {"ends this second", R"("endDateUTC": "2026-03-10 12:00:00")", true},
        {"ended a second ago", R"("endDateUTC": "2026-03-10 11:59:59")", false},
        {"starts in a second", R"("startDateUTC": "2026-03-10 12:00:01")", false},
        {"an end date without time stops at midnight", R"("endDateUTC": "2026-03-10")", false},
        {"an end with T holds through the day", R"("endDateUTC": "2026-03-10T00:00:00")", true},
        {"a start with T passes only the next day", R"("startDateUTC": "2026-03-10T00:00:00")", false},
        {"an empty start passes", R"("startDateUTC": "")", true},
        {"an empty end fails", R"("endDateUTC": "")", false},
        {"inactive 0", R"("isActive": 0)", false},
        {"inactive 2", R"("isActive": 2)", false},
    };
    std::vector<DiscountDTO> records;
    // Ids are the case's index plus one, which lets the loop below find each case's discount
    // again. Two cases must not share an id, or one would replace the other.
    for (std::size_t i = 0; i < cases.size(); ++i) records.push_back(discountRecord(static_cast<qint64>(i) + 1, cases[i].overrides));
    await(discounts->replaceFromNetwork(records, {}, {}));
    const auto active = activeIds();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const qint64 id = static_cast<qint64>(i) + 1;
        // The list read and the read by id apply the same rule, so both are held against the same
        // expectation.
        EXPECT_EQ(std::find(active.begin(), active.end(), id) != active.end(), cases[i].active);
        EXPECT_EQ(await(discounts->fetchActiveDiscountAggregateById(id)).has_value(), cases[i].active);
        EXPECT_TRUE(await(discounts->fetchDiscountAggregateById(id)).has_value()) << "the detail shows any discount";
    }
    std::vector<qint64> listed;
    for (const auto& d : await(discounts->getAll())) listed.push_back(d.discountID);
    // Of the eleven cases only the two with isActive 0 and 2 are missing, which leaves nine;
    // discounts outside their dates are listed.
    EXPECT_EQ(listed.size(), cases.size() - 2) << "getAll tests the flag only";
}

// Stored rows through the engine's mapper: only the active lists' ids and
// slot windows count, and a promotion that cannot be priced is left out.
TEST_F(DiscountDaoTest, StoredDiscountsFeedTheEnginesMapper) {
    // Created before the mapper runs, so that the entry about the promotion left out is caught.
    zt_testing::LogCapture capture;
    // Discount 1 gets an active and an inactive list and an active and an inactive slot; discount
    // 2 is a promotion with a target list of categories.
    await(discounts->replaceFromNetwork(
        {discountRecord(1), discountRecord(2, R"("applyDiscToTargetProductList": 1, "targetEntityType": "CATEGORY",
                                                 "targetProductList": "4", "targetProductNum": 1)")},
        {discountListRecord(11, 1, "5,6"), discountListRecord(12, 1, "7", 0), discountListRecord(13, 2, "9")},
        {discountSlotRecord(21, 1), discountSlotRecord(22, 1, R"("isActive": 0, "slotStartLocal": "18:00")")}));
    // A copy of the stored promotion under a new id, with its target type removed. It is changed
    // as a row, so the missing type is set directly instead of coming from a parsed record.
    Discounts promotion = *await(discounts->getByDiscountID(2));
    promotion.discountID = 3;
    promotion.targetEntityType.reset();
    // insert adds the row beside the other two; another replaceFromNetwork would have removed
    // them.
    await(discounts->insert(promotion));
    const auto mapped = zt_core::DiscountDbMapper::map(
        DiscountAggregateRow::toAggregates(await(discounts->fetchActiveDiscountAggregates())));
    // Three active discounts go in and two come out, because number 3 cannot be mapped.
    ASSERT_EQ(mapped.size(), 2u);
    EXPECT_EQ(mapped[0]->id, "1");
    // The 7 of the inactive list 12 is absent.
    EXPECT_EQ(mapped[0]->scope.baseIds, QStringList({"5", "6"}));
    ASSERT_TRUE(mapped[0]->slotInfo.has_value());
    // One window is left since slot 22 is inactive, and it holds the local times 10:00 to 14:00,
    // not the UTC ones.
    EXPECT_EQ(*mapped[0]->slotInfo, (std::vector<zt_core::DiscountSlotInfo>{{2, "10:00", "14:00"}}));
    EXPECT_EQ(mapped[0]->accountName, "Discounts");
    EXPECT_EQ(mapped[1]->id, "2");
    EXPECT_EQ(mapped[1]->kind, zt_core::DiscountKind::promotional);
    EXPECT_EQ(capture.logs().withTag("DiscountDbMapper").size(), 1u) << "the promotion without target type";
}

// The discount reply as it comes, through the tables, to the engine's
// scopes: the product maps' ids merged and cleaned, their kind named loosely.
TEST_F(DiscountDaoTest, TheRepliesProductMapsBecomeTheEnginesScopes) {
    // The first list mixes what the cleaning must handle: a space before 15, 12 twice, an empty
    // entry and ALL beside real ids. The day comes as the text "7", and the slot runs past
    // midnight local time.
    const zt_core::Json reply = zt_core::Json::parse(R"({
        "discountMaster": [],
        "discountProductMap": [
          {"discountProductListID": 11, "discountID": 1, "discountProductList": "12, 15,12,,ALL", "isActive": 1,
           "baseEntityType": "Sub_Category", "salePrice": "0", "baseSalePrice": "0"},
          {"discountProductListID": 12, "discountID": 2, "discountProductList": "ALL", "isActive": 1,
           "baseEntityType": "SKU"},
          {"discountProductListID": 13, "discountID": 3, "discountProductList": "4", "isActive": 1,
           "baseEntityType": "sub-category"}],
        "discountSlots": [{"slotID": 21, "discountID": 1, "dayOfWeek": "7", "slotStartUTC": "16:30",
          "slotStartLocal": "22:00", "slotEndUTC": "20:30", "slotEndLocal": "02:00", "timezone": "Asia/Kolkata",
          "isActive": 1}]})");
    const zt_core::DiscountResponse response = zt_core::DiscountResponse::fromJson(reply);
    // The reply brings no discounts, so they are built here under the ids its maps name; a map
    // whose discount is not stored would join nothing.
    await(discounts->replaceFromNetwork({discountRecord(1), discountRecord(2), discountRecord(3)},
                                        response.discountProductMap, response.discountSlots));
    const auto mapped = zt_core::DiscountDbMapper::map(
        DiscountAggregateRow::toAggregates(await(discounts->fetchActiveDiscountAggregates())));
    ASSERT_EQ(mapped.size(), 3u);
    // From "12, 15,12,,ALL" remain 12 and 15: blanks are trimmed, the repeat and the empty entry
    // are dropped, and ALL gives way to the ids named beside it.
    EXPECT_EQ(mapped[0]->scope.baseIds, QStringList({"12", "15"}));
    // "Sub_Category" here and "sub-category" in the third map name the same kind, so neither
    // letter case nor the separator matters.
    EXPECT_EQ(mapped[0]->scope.baseEntity, zt_core::EntityType::subCategory);
    ASSERT_TRUE(mapped[0]->slotInfo.has_value());
    // The window stays one entry although its end, 02:00, is less than its start, 22:00. Code that
    // reads it must expect such a wrap.
    EXPECT_EQ(*mapped[0]->slotInfo, (std::vector<zt_core::DiscountSlotInfo>{{7, "22:00", "02:00"}}));
    EXPECT_TRUE(zt_core::isAllSelection(mapped[1]->scope.baseIds)) << "ALL alone covers every entity";
    EXPECT_EQ(mapped[1]->scope.baseEntity, zt_core::EntityType::product) << "an unknown kind names products";
    EXPECT_EQ(mapped[2]->scope.baseEntity, zt_core::EntityType::subCategory);
}

TEST_F(DiscountDaoTest, AFailingReplacementKeepsTheStoredDiscounts) {
    // One row in each of the three tables, so that a loss in any of them would show.
    await(discounts->replaceFromNetwork({discountRecord(1)}, {discountListRecord(11, 1, "5")}, {discountSlotRecord(21, 1)}));
    // Only the slot is refused, for its empty timezone; the discount and the list beside it are
    // good. The checks below therefore show that the three sets are replaced together or not at
    // all.
    EXPECT_THROW(await(discounts->replaceFromNetwork({discountRecord(2)}, {discountListRecord(12, 2, "6")},
                                                     {discountSlotRecord(22, 2, R"("timezone": "")")})),
                 InvalidDataException);
    EXPECT_EQ(activeIds(), (std::vector<qint64>{1}));
    EXPECT_EQ(count("discount_product_map_entity"), 1);
    EXPECT_EQ(count("discount_slot_entity"), 1);
    // A download that succeeds holds exactly what it brought.
    await(discounts->replaceFromNetwork({discountRecord(2)}, {}, {}));
    EXPECT_EQ(activeIds(), (std::vector<qint64>{2}));
    // Slot 21 belonged to the earlier download and went with it, although the new one named no
    // slots at all.
    EXPECT_EQ(count("discount_slot_entity"), 0);
}

// The aggregation reads its rows straight from SQLite when a value is stored
// as its column's kind and through the whole-row conversion otherwise: both
// must give the row readRow gives, odd stored values included.
TEST_F(DiscountDaoTest, StoredRowsReadAsTheWholeRowConversionReadsThem) {
    // Discount 1 holds values of the kinds its columns declare, and discount 2 below holds the odd
    // ones, so one read meets both ways of reading.
    await(discounts->replaceFromNetwork({discountRecord(1, R"("discountPromoCode": "SAVE", "maximumOff": 50.5)")},
                                        {discountListRecord(11, 1, "5,6")}, {discountSlotRecord(21, 1)}));
    // Kinds SQLite keeps although the column declares another: a text in an
    // integer and in a real column, a blob in a text column, an integer in a
    // real column (stored as a real), NULL in nullable columns.
    sql(R"(INSERT INTO discount_entity (discount_id, account_id, account_name, discount_name, discount_promo_code,
           discount_type, discount_value, discount_level, is_taxed, is_auto_applied, is_password_enabled, maximum_off,
           minimum_amount, target_product_num, start_date_utc, end_date_utc, is_active, timezone)
           VALUES (2, 'eight', X'4142', 'Odd', 12, 'FLAT', 'x', 'BILL', 0, 1, NULL, 7, 0, 'n', '', '2099-01-01', 1, NULL))");
    // The day is a text and the local start a blob. The values go in by column position, so a
    // change in the table's column order breaks this statement.
    sql(R"(INSERT INTO discount_slot_entity VALUES (22, 2, 'x3', '04:30', X'31303A3030', '08:30', '14:00', 'UTC', 1))");
    const auto all = await(discounts->fetchActiveDiscountAggregates());
    // The odd row is active as well: its empty start sorts before now and its end, 2099-01-01,
    // after it.
    ASSERT_EQ(all.size(), 2u);
    for (const DiscountAggregateRow& a : all) {
        SCOPED_TRACE(a.discount.discountID);
        const auto stored = rows("SELECT * FROM discount_entity WHERE discount_id = ?", {a.discount.discountID});
        // The expected value comes from the same stored row, read in full and converted by
        // Discounts::read, so the comparison needs no list of columns.
        EXPECT_EQ(a.discount, Discounts::read(stored.front()));
        const auto slotRows = rows("SELECT * FROM discount_slot_entity WHERE discount_i_d = ?", {a.discount.discountID});
        // Sizes are checked first because front() on an empty vector is undefined; each discount
        // has exactly one slot.
        ASSERT_EQ(a.slotRows.size(), slotRows.size());
        EXPECT_EQ(a.slotRows.front(), DiscountSlots::read(slotRows.front()));
    }
    const Discounts& odd = all[1].discount;
    EXPECT_EQ(odd.accountID, 0) << "a text in an integer column reads as 0";
    EXPECT_EQ(odd.accountName, "AB") << "a blob in a text column reads as its bytes";
    // The integer 12 was inserted, and the text column gives it back as text.
    EXPECT_EQ(odd.discountPromoCode, QString("12"));
    EXPECT_EQ(odd.maximumOff, 7.0);
    EXPECT_EQ(odd.targetProductNum, 0) << "a text in a nullable integer column is 0, not absent";
    // NULL in a nullable column stays absent, unlike the text above, which turns into 0.
    EXPECT_FALSE(odd.isPasswordEnabled.has_value());
    EXPECT_FALSE(odd.timezone.has_value());
    // The stored day was 'x3', which reads as 0 like the text in the discount's integer column.
    EXPECT_EQ(all[1].slotRows.front().dayOfWeek, 0);
    EXPECT_EQ(all[1].slotRows.front().slotStartLocal, "10:00");
    // A statement without a NOT NULL column fails the row, as readRow does.
    EXPECT_THROW(await(db->run([](SQLite::Database& d) {
                     return readAll<Discounts>(d, "SELECT discount_id FROM discount_entity");
                 })),
                 NullValueError);
}
