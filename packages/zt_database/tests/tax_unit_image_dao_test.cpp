/*
 * Stores downloaded taxes, measurement units and product images through their DAOs, then reads
 * them back through the DAO or with raw SQL. The records come from JSON through the DTOs' own
 * parser, so the value that a missing key turns into is part of what is checked. The three suites
 * are aliases of one fixture class, which supplies the DAOs, the database and the row and
 * statement counts. Each DAO call gives a task, and await hands back its result before the next
 * line runs.
 */
#include <gtest/gtest.h>

#include "pricing_masters_fixture.h"
#include "zt_database/daos/measurement_unit_dao.h"
#include "zt_database/daos/product_image_dao.h"
#include "zt_database/daos/tax_dao.h"

using namespace zt_database;
using zt_core::TaxDTO;
using zt_database::testing::PricingMastersTest;
using zt_testing::await;

namespace {

// A downloaded tax: the keys given replace those of a valid tax.
TaxDTO taxRecord(qint64 id, const std::string& overrides = {}) {
    // The flags are left out of the base record on purpose: a test that names none gets the
    // parser's value for a missing key.
    zt_core::Json json = zt_core::Json::parse(R"({"taxName": "GST", "nameOnBill": "GST", "taxPercentage": 5,
                                                  "accountName": "Tax payable"})");
    json["taxID"] = id;
    // Merged last, so an override wins over the base and even over the id. The text is the inside
    // of a JSON object, without its braces; with no overrides it parses as {} and changes nothing.
    json.update(zt_core::Json::parse("{" + overrides + "}"));
    return TaxDTO::fromJson(json);
}

// Sorted, so that the comparisons do not depend on the order in which a query gives its rows.
// Duplicates stay in, so a row returned twice still fails a test.
std::vector<qint64> taxIdsOf(const std::vector<Taxes>& rows) {
    std::vector<qint64> ids;
    for (const Taxes& t : rows) ids.push_back(t.taxID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A tax-and-charge download whose charge step fails after the taxes.
QCoro::Task<void> taxesThenFailingCharges() {
    const auto taxes = zt_core::CoreDependencyInjection::inject<TaxDao>();
    auto replace = taxes->replaceAllFromNetwork({taxRecord(2)});
    co_await std::move(replace);
    // By now the replacement has finished, so the rollback has both a removed tax and a new one to
    // undo.
    throw DatabaseError("the charges failed");
}

using TaxDaoTest = PricingMastersTest;
using MeasurementUnitDaoTest = PricingMastersTest;
using ProductImageDaoTest = PricingMastersTest;

}  // namespace

TEST_F(TaxDaoTest, GetAllListsTheStoresTaxesWhetherActiveOrNot) {
    auto taxes = dao<TaxDao>();
    await(taxes->insertFromNetwork({
        taxRecord(1, "\"isActive\": 0, \"isAssignedToStore\": 1"),
        taxRecord(2, "\"isActive\": 1, \"isAssignedToStore\": 0"),
        taxRecord(3, "\"isActive\": 1, \"isAssignedToStore\": 1"),
    }));
    // Tax 1 is inactive but assigned, tax 2 active but not assigned: getting 1 and 3 shows that
    // the assignment alone decides.
    EXPECT_EQ(taxIdsOf(await(taxes->getAll())), (std::vector<qint64>{1, 3}));
}

TEST_F(TaxDaoTest, GetByIdsTakesEachIdOnce) {
    auto taxes = dao<TaxDao>();
    await(taxes->insertFromNetwork({taxRecord(1), taxRecord(2), taxRecord(3)}));
    const int before = statementCount();
    EXPECT_TRUE(await(taxes->getByIds({})).empty());
    EXPECT_EQ(statementCount(), before) << "an empty list needs no statement";
    // Id 3 is asked for twice and 99 is not stored: the first gives one row, the second none and
    // no error.
    EXPECT_EQ(taxIdsOf(await(taxes->getByIds({3, 1, 3, 99}))), (std::vector<qint64>{1, 3}));
    // Longer than one statement's share of bound values.
    std::vector<qint64> many(1200);
    // The ids run from 2 to 1201, so taxes 2 and 3 match and tax 1 does not.
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<qint64>(i) + 2;
    EXPECT_EQ(taxIdsOf(await(taxes->getByIds(many))), (std::vector<qint64>{2, 3}));
}

TEST_F(TaxDaoTest, FlagsAreOneExactlyWhenTheDownloadSaysOne) {
    auto taxes = dao<TaxDao>();
    await(taxes->insertFromNetwork({
        taxRecord(1, "\"isIGST\": 1, \"isActive\": 0, \"isAssignedToStore\": 1"),
        taxRecord(2, "\"isIGST\": 2, \"isActive\": -1"),
        taxRecord(3),  // no flags at all: -1 each
    }));
    const auto stored = rows("SELECT tax_i_d, is_i_g_s_t, is_active, is_assigned_to_store FROM tax_entity ORDER BY tax_i_d");
    ASSERT_EQ(stored.size(), 3u);
    // Tax 2 sends 2 and -1, and both become 0, as do the missing flags that the record reads as
    // -1. A plain test for non-zero would have stored 1 for them.
    const std::vector<std::vector<qint64>> expected{{1, 1, 0, 1}, {2, 0, 0, 0}, {3, 0, 0, 0}};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto& r = stored[i];
        EXPECT_EQ((std::vector<qint64>{r["tax_i_d"].toLongLong(), r["is_i_g_s_t"].toLongLong(), r["is_active"].toLongLong(),
                                       r["is_assigned_to_store"].toLongLong()}),
                  expected[i]);
    }
}

TEST_F(TaxDaoTest, NameOnBillHoldsAtMostThirtyCharacters) {
    auto taxes = dao<TaxDao>();
    const std::string thirty(30, 'N');
    await(taxes->insertDto(taxRecord(1, "\"nameOnBill\": \"" + thirty + "\"")));
    // 31 characters are refused rather than cut to 30, and so is an empty name. The read below
    // shows that neither refused tax left a row.
    EXPECT_THROW(await(taxes->insertDto(taxRecord(2, "\"nameOnBill\": \"" + thirty + "N\""))), InvalidDataException);
    EXPECT_THROW(await(taxes->insertDto(taxRecord(3, "\"nameOnBill\": \"\""))), InvalidDataException);
    const auto all = await(taxes->getByIds({1, 2, 3}));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().nameOnBill, QString::fromStdString(thirty));
}

// The record reads a missing account name as "", which the column refuses:
// it is stored as NULL, so one such tax no longer rolls back the list.
TEST_F(TaxDaoTest, ATaxWithoutAccountNameIsStoredWithNull) {
    auto taxes = dao<TaxDao>();
    // Built without taxRecord, whose base record would fill in an account name.
    const TaxDTO bare = record<TaxDTO>(R"({"taxID": 7, "taxName": "Cess", "nameOnBill": "CESS", "taxPercentage": 1})");
    await(taxes->insertFromNetwork({taxRecord(6), bare}));
    EXPECT_TRUE(rows("SELECT account_name FROM tax_entity WHERE tax_i_d = 7").front()["account_name"].isNull());
    EXPECT_EQ(count("tax_entity"), 2);
}

// An update without an account name keeps the stored one (the whole-row
// upsert leaves out NULL columns).
TEST_F(TaxDaoTest, AnUpdateWithoutAccountNameKeepsTheStoredOne) {
    auto taxes = dao<TaxDao>();
    await(taxes->insertDto(taxRecord(1)));
    // taxRecord always brings an account name, so the entity has to be made first and its name
    // cleared afterwards to get an update that carries NULL.
    Taxes update = TaxDao::toEntity(taxRecord(1, "\"taxPercentage\": 12"));
    update.accountName.reset();
    await(taxes->insert(update));
    const auto stored = await(taxes->getByIds({1})).front();
    EXPECT_EQ(stored.accountName, QString("Tax payable"));
    // The new percentage proves that the update was written, so the name was not kept merely
    // because nothing happened.
    EXPECT_EQ(stored.taxPercentage, 12.0);
}

TEST_F(TaxDaoTest, ReplacingTheListKeepsTheOldTaxesWhenARecordFails) {
    auto taxes = dao<TaxDao>();
    await(taxes->replaceAllFromNetwork({taxRecord(1), taxRecord(2)}));
    // Tax 3 is valid and comes before the bad tax 4, so a replacement that wrote record by record
    // would leave 3 behind or have lost 1 and 2.
    EXPECT_THROW(await(taxes->replaceAllFromNetwork({taxRecord(3), taxRecord(4, "\"taxName\": \"\"")})),
                 InvalidDataException);
    EXPECT_EQ(taxIdsOf(await(taxes->getByIds({1, 2, 3, 4}))), (std::vector<qint64>{1, 2}));
    await(taxes->replaceAllFromNetwork({taxRecord(3)}));
    EXPECT_EQ(taxIdsOf(await(taxes->getByIds({1, 2, 3}))), (std::vector<qint64>{3}));
}

// The tax-and-charge download runs both replacements in one outer
// transaction: a failure after the taxes were replaced undoes them too.
TEST_F(TaxDaoTest, AReplacementInsideAnOuterTransactionRollsBackWithIt) {
    auto taxes = dao<TaxDao>();
    await(taxes->replaceAllFromNetwork({taxRecord(1)}));
    std::function<QCoro::Task<void>()> download = [] { return taxesThenFailingCharges(); };
    EXPECT_THROW(await(db->transaction<void>(download)), DatabaseError);
    // Tax 1, which the inner replacement had removed, is back, and tax 2, which it had written, is
    // gone.
    EXPECT_EQ(taxIdsOf(await(taxes->getByIds({1, 2}))), (std::vector<qint64>{1}));
}

TEST_F(MeasurementUnitDaoTest, UnitsAreFoundByTheUnitTheyConvertInto) {
    auto units = dao<MeasurementUnitDao>();
    using zt_core::MeasurementUnitDto;
    await(units->insertFromNetwork({
        record<MeasurementUnitDto>(R"({"unitID": 1, "name": "kg", "conversionFactor": 1, "toUnit": 1, "isActive": 1})"),
        record<MeasurementUnitDto>(R"({"unitID": 2, "name": "g", "conversionFactor": 0.001, "toUnit": 1})"),
        record<MeasurementUnitDto>(R"({"unitID": 3, "name": "pcs"})"),
        record<MeasurementUnitDto>(R"({"unitID": 4, "name": "l", "toUnit": 5})"),
    }));
    auto idsFor = [&](qint64 unit) {
        std::vector<qint64> ids;
        for (const auto& u : await(units->getMeasurementUnitByBaseUnit(unit))) ids.push_back(u.unitID);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Unit 1 names itself as its target, so it is found together with unit 2, which converts into
    // it.
    EXPECT_EQ(idsFor(1), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(idsFor(-1), (std::vector<qint64>{3})) << "a unit downloaded without toUnit";
    EXPECT_EQ(idsFor(4), (std::vector<qint64>{})) << "its own id finds a unit only through toUnit";
    // A unit without flags keeps the record's -1 in each.
    const auto bare = await(units->getMeasurementUnitByBaseUnit(-1)).front();
    EXPECT_EQ((std::vector<qint64>{bare.isActive, bare.isUneditable, bare.isPrincipalUnit, bare.fromUnit}),
              (std::vector<qint64>{-1, -1, -1, -1}));
    // A null and an empty QString compare equal, so this accepts either.
    EXPECT_EQ(bare.description, QString());
}

TEST_F(ProductImageDaoTest, ASecondImageOfAProductReplacesTheFirst) {
    auto images = dao<ProductImageDao>();
    using zt_core::ProductImageDTO;
    await(images->insertFromNetwork({record<ProductImageDTO>(R"({"productID": 5, "imageLocation": "a.png"})")}));
    // Product 5 comes again in a later download, beside a new product: its row must be
    // overwritten, not doubled, and must not make the batch fail.
    await(images->insertFromNetwork({record<ProductImageDTO>(R"({"productID": 5, "imageLocation": "b.png"})"),
                                     record<ProductImageDTO>(R"({"productID": 6, "imageLocation": "c.png"})")}));
    const auto stored = rows("SELECT product_id, image_location FROM product_image_entity ORDER BY product_id");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]["image_location"].toString(), "b.png");
    // The exact text is compared, so the order of the keys counts, and so does the spelling
    // productId, which differs from the productID that the download uses.
    EXPECT_EQ(ProductsImage::read(stored[0]).toJson().dump(), R"({"productId":5,"imageLocation":"b.png"})");
}
