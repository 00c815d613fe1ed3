/*
 * Tests the tax code list and the table of its tax slabs. The code list is keyed, so writing a
 * code again updates its row, while the slab table has no key and grows with each plain insert.
 * For that reason a repeated slab download goes through replaceAllFromNetwork. The paging tests
 * rely on codes being ordered by the first slab stored for them.
 */
#include <gtest/gtest.h>

#include "pricing_masters_fixture.h"
#include "zt_database/daos/hsn_code_daos.h"

using namespace zt_database;
using zt_core::HsnCodeListDTO;
using zt_core::HsnCodeTaxSlabMappingDTO;
using zt_database::testing::PricingMastersTest;
using zt_testing::await;

namespace {

using HsnCodeDaoTest = PricingMastersTest;

// Gives no cess rate, which the last test relies on.
HsnCodeTaxSlabMappingDTO slabRecord(qint64 id, qint64 code, qint64 from, qint64 to, qint64 rate) {
    return PricingMastersTest::record<HsnCodeTaxSlabMappingDTO>(
        QStringLiteral(R"({"ID": %1, "HSNCode": %2, "fromAmount": %3, "toAmount": %4, "taxRate": %5})")
            .arg(id).arg(code).arg(from).arg(to).arg(rate).toStdString());
}

// Two slabs for each code, 0 to 1000 at 5 and 1001 to 999999 at 12, with ids running on across
// codes. The codes {1001, 2002} give four slabs with ids 1 to 4, in the order of the codes.
std::vector<HsnCodeTaxSlabMappingDTO> slabDownload(const std::vector<qint64>& codes) {
    std::vector<HsnCodeTaxSlabMappingDTO> slabs;
    qint64 id = 1;
    for (qint64 code : codes) {
        slabs.push_back(slabRecord(id++, code, 0, 1000, 5));
        slabs.push_back(slabRecord(id++, code, 1001, 999999, 12));
    }
    return slabs;
}

// For comparisons in which the order of the codes is not the point; takes a copy, so the caller's
// vector stays as it was.
std::vector<qint64> hsnSorted(std::vector<qint64> codes) {
    std::sort(codes.begin(), codes.end());
    return codes;
}

}  // namespace

TEST_F(HsnCodeDaoTest, ACodeWrittenTwiceIsOneRow) {
    auto codes = dao<HsnCodeListDao>();
    const auto code = record<HsnCodeListDTO>(R"({"ID": 3, "chapter": 9, "HSNCode": "0910", "description": "Ginger"})");
    // The same record twice in one call must not fail on the key.
    await(codes->insertFromNetwork({code, code}));
    const auto stored = rows("SELECT * FROM hsn_code_list");
    ASSERT_EQ(stored.size(), 1u);
    // "0910" was parsed into the number 910, so its leading zero is gone, and the two rates
    // missing from the record are stored as empty texts.
    EXPECT_EQ(HsnCodeList::read(stored.front()).toJson().dump(),
              R"({"id":3,"chapter":9,"hsnCode":910,"description":"Ginger","taxRate":"","cessRate":""})");
    // A row without a cess rate written over it keeps the stored one.
    await(codes->insert(HsnCodeList{3, 9, 910, QStringLiteral("Ginger, dried"), QStringLiteral("5"), std::nullopt}));
    // The row written over it had no cess rate at all; the column still holds the empty text and
    // has not become NULL.
    EXPECT_EQ(rows("SELECT cess_rate FROM hsn_code_list").front()["cess_rate"].toString(), "");
    EXPECT_FALSE(rows("SELECT cess_rate FROM hsn_code_list").front()["cess_rate"].isNull());
}

// Plain inserts add every slab again; the download replaces the set.
TEST_F(HsnCodeDaoTest, TheSameSlabDownloadTwiceLeavesOneSet) {
    auto slabs = dao<HsnCodeTaxSlabMappingDao>();
    await(slabs->insertFromNetwork(slabDownload({1001})));
    await(slabs->insertFromNetwork(slabDownload({1001})));
    // One code with two slabs, inserted twice, makes four rows.
    EXPECT_EQ(await(slabs->getAll()).size(), 4u) << "the table has no key";
    // The four rows share one code, which is listed once.
    EXPECT_EQ(await(slabs->getPaginatedDistinctHsnCodes({1, 50}, {})), (std::vector<qint64>{1001}));
    await(slabs->replaceAllFromNetwork(slabDownload({1001, 2002})));
    await(slabs->replaceAllFromNetwork(slabDownload({1001, 2002})));
    // Again four, but now from two codes with two slabs each: the second replacement added
    // nothing.
    EXPECT_EQ(await(slabs->getAll()).size(), 4u);
    EXPECT_EQ(await(slabs->getSlabsForHsnCodes({2002})).size(), 2u);
    // A failing download keeps the set it would have replaced.
    auto failing = slabDownload({3003});
    // Only the last slab is bad, so the one before it can already have been inserted when the
    // failure comes.
    failing.back().taxRate = -1;
    // The trigger makes SQLite itself refuse the row, so the error arises during the writing and
    // not while the records are checked.
    sql("CREATE TRIGGER refuse_slab BEFORE INSERT ON hsn_code_tax_slab_mapping WHEN NEW.tax_rate < 0 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(await(slabs->replaceAllFromNetwork(failing)));
    EXPECT_EQ(hsnSorted(await(slabs->getPaginatedDistinctHsnCodes({1, 50}, {}))), (std::vector<qint64>{1001, 2002}));
}

TEST_F(HsnCodeDaoTest, DistinctCodesAreSearchedAnywhereAndPaged) {
    auto slabs = dao<HsnCodeTaxSlabMappingDao>();
    // 910 is given last although it is the smallest, so download order and numeric order differ
    // and the page checks can tell them apart.
    await(slabs->replaceAllFromNetwork(slabDownload({1001, 2102, 3310, 4444, 910})));
    struct Case {
        const char* search;
        std::vector<qint64> found;
    };
    const std::vector<Case> cases{
        {"", {910, 1001, 2102, 3310, 4444}},
        {"10", {910, 1001, 2102, 3310}},  // at the start, the middle and the end
        {"0910", {}},                     // leading zeros are not stored
        {"1_0", {}},                      // typed wildcards match only themselves
        {"44%", {}},
        {"%", {}},
        {"\\", {}},
        {"1'0", {}},                      // quotes are matched as text
        {"\"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        // Sorted on both sides, because these cases test which codes match and not their order.
        EXPECT_EQ(hsnSorted(await(slabs->getPaginatedDistinctHsnCodes({1, 50}, QString::fromUtf8(c.search)))), c.found);
    }
    EXPECT_TRUE(await(slabs->getPaginatedDistinctHsnCodes({2, 50}, {})).empty()) << "fewer codes than a page";
    // Pages count from 1. With three to a page the five codes split into 1001, 2102, 3310 and then
    // 4444, 910.
    const auto first = await(slabs->getPaginatedDistinctHsnCodes({1, 3}, {}));
    const auto second = await(slabs->getPaginatedDistinctHsnCodes({2, 3}, {}));
    EXPECT_EQ(first.size(), 3u);
    std::vector<qint64> both = first;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(both, (std::vector<qint64>{1001, 2102, 3310, 4444, 910})) << "pages in download order, no overlap";
    // A code is placed by its first slab, however its slabs are spread.
    await(slabs->replaceAllFromNetwork({slabRecord(1, 2002, 0, 10, 5), slabRecord(2, 1001, 0, 10, 5),
                                        slabRecord(3, 2002, 11, 99, 12), slabRecord(4, 3003, 0, 10, 5),
                                        slabRecord(5, 1001, 11, 99, 12)}));
    // With one code to a page, a code whose slabs lie apart would turn up on two pages if rows
    // were paged instead of codes. The fourth page is asked for to show that nothing follows the
    // three codes.
    std::vector<qint64> oneByOne;
    for (qint64 p = 1; p <= 4; ++p) {
        for (qint64 code : await(slabs->getPaginatedDistinctHsnCodes({p, 1}, {}))) oneByOne.push_back(code);
    }
    // First slabs stand at positions 1, 2 and 4, for 2002, 1001 and 3003, and that is the order of
    // the pages.
    EXPECT_EQ(oneByOne, (std::vector<qint64>{2002, 1001, 3003}));
    EXPECT_EQ(await(slabs->getPaginatedDistinctHsnCodes({1, 50}, QStringLiteral("00"))), (std::vector<qint64>{2002, 1001, 3003}));
}

TEST_F(HsnCodeDaoTest, SlabsOfNoCodesNeedNoStatement) {
    auto slabs = dao<HsnCodeTaxSlabMappingDao>();
    await(slabs->replaceAllFromNetwork(slabDownload({1001})));
    // Counted after the table is filled, so that only the call with no codes can change the
    // number.
    const int before = statementCount();
    EXPECT_TRUE(await(slabs->getSlabsForHsnCodes({})).empty());
    EXPECT_EQ(statementCount(), before);
    EXPECT_TRUE(await(slabs->getSlabsForHsnCodes({7777})).empty());
    // Asking for a code twice still gives its two slabs, not four.
    const auto found = await(slabs->getSlabsForHsnCodes({1001, 1001}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.front().cessRate, QString()) << "a missing cess rate is read as the empty text";
}
