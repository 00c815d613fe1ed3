/*
 * Checks the counter accessor on the offline work fixture's database: the filter by store and
 * user, the text form of the counter code, and the replacement of the whole list in one
 * transaction. The first test fills the table by download and by direct insert and ends by
 * emptying it. The second makes a replacement fail half-way with a trigger and then repeats it
 * without the obstacle.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/counter_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// The code is a JSON value, so a test can send a number as well as a text. The default, null,
// stands for a counter without a code.
zt_core::CounterData counterDaoRecord(qint64 id, const char* name, qint64 store, qint64 user, qint64 active = 1,
                                      zt_core::Json code = nullptr) {
    zt_core::CounterData c;
    c.counterID = id;
    c.counterName = name;
    c.storeID = store;
    c.userID = user;
    c.isActive = active;
    c.isAvailable = 1;
    c.counterCode = std::move(code);
    return c;
}

QStringList counterDaoNames(const std::vector<zt_core::CounterData>& list) {
    QStringList out;
    // Keeps the order of the list, so the comparisons below also check the order of the read.
    for (const auto& c : list) out << c.counterName;
    return out;
}

class CounterDaoTest : public OfflineWorkTest {};

}  // namespace

TEST_F(CounterDaoTest, EligibleCountersAndTheirCodes) {
    CounterDao dao(db);
    // Each counter after the first misses a different condition: 2 has another user, 3 is
    // inactive, 4 has the flag 2, which does not count as active, and 5 belongs to another store.
    await(dao.replaceAllFromNetwork({counterDaoRecord(1, "One", 12, 5, 1, 7), counterDaoRecord(2, "Two", 12, 6),
                                     counterDaoRecord(3, "Off", 12, 5, 0), counterDaoRecord(4, "Two-flag", 12, 5, 2),
                                     counterDaoRecord(5, "Other store", 13, 5)}));
    // An empty optional leaves that condition out of the filter; it does not look for rows without
    // a store or user.
    struct Case {
        std::optional<qint64> store;
        std::optional<qint64> user;
        QStringList names;
    };
    for (const Case& c : {Case{std::nullopt, std::nullopt, {"One", "Two", "Other store"}},
                          Case{12, std::nullopt, {"One", "Two"}}, Case{12, 5, {"One"}},
                          Case{std::nullopt, 5, {"One", "Other store"}}, Case{99, std::nullopt, {}}}) {
        EXPECT_EQ(counterDaoNames(await(dao.getEligibleModels(c.store, c.user))), c.names);
    }
    const auto one = await(dao.getEligibleModels(12, 5)).front();
    EXPECT_EQ(one.counterCodeText(), QString("7"));  // a numeric code is kept as text
    EXPECT_EQ(rows("SELECT counter_code FROM counter_entity WHERE counter_i_d = 1").front().value("counter_code").toString(),
              "7");
    EXPECT_EQ(await(dao.getEligibleModels(12, 6)).front().counterCodeText(), std::nullopt);

    // A row without store, type or description reads with 0 and empty texts.
    Counters bare;
    bare.counterID = 9;
    bare.counterName = "Bare";
    bare.isActive = 1;
    bare.userID = 8;
    await(dao.insert(bare));
    await(dao.insert(bare));  // no key: stored twice
    const auto both = await(dao.getEligibleModels(std::nullopt, 8));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both.front().storeID, 0);
    EXPECT_EQ(both.front().counterType, "");
    // The five downloaded counters and the two copies of the bare one make 7. The deletion counts
    // inactive rows too, and on an empty table it returns 0.
    EXPECT_EQ(await(dao.deleteTable()), 7);
    EXPECT_EQ(await(dao.deleteTable()), 0);
}

TEST_F(CounterDaoTest, AFailedReplacementKeepsTheOldCounters) {
    CounterDao dao(db);
    await(dao.replaceAllFromNetwork({counterDaoRecord(1, "Old", 12, 5)}));
    // The engine refuses one counter of the new list half-way through.
    sql("CREATE TEMP TRIGGER counter_refusal BEFORE INSERT ON counter_entity WHEN NEW.counter_name = 'Bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // By the time "Bad" is refused, "Old" has to make way and "New" comes first in the list. Only
    // a rollback of the whole replacement leaves exactly "Old".
    EXPECT_ANY_THROW(
        await(dao.replaceAllFromNetwork({counterDaoRecord(2, "New", 12, 5), counterDaoRecord(3, "Bad", 12, 5)})));
    EXPECT_EQ(counterDaoNames(await(dao.getEligibleModels(std::nullopt, std::nullopt))), QStringList({"Old"}));
    // Without the trigger the next replacement succeeds, so the failed one has left no open
    // transaction in its way.
    sql("DROP TRIGGER counter_refusal");
    await(dao.replaceAllFromNetwork({counterDaoRecord(2, "New", 12, 5)}));
    EXPECT_EQ(counterDaoNames(await(dao.getEligibleModels(std::nullopt, std::nullopt))), QStringList({"New"}));
}
