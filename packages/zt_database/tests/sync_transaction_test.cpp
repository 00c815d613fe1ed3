/*
 * Runs whole syncs of a small category table and checks that clearing and saving succeed or fail
 * as one. The fixture stores Tea and Coffee; each test then syncs a fixed answer and reads the
 * names left in the table. The transaction passed to syncInterface ties the clear to the save.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "zt_core/network/sync_interface.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/database/sync_transaction.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

using namespace zt_database;
using zt_testing::await;

namespace {

using TestCategories = std::vector<zt_testing::TestCategory>;

QCoro::Task<TestCategories> fetchCategories(TestCategories answer) { co_return answer; }

class SyncTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test folder has to be set before init() opens the database.
        zt_testing::useTestDatabase(docs.path());
        DbHelper::instance().init();
        db = DbHelper::instance().db();
        dao = std::make_unique<zt_testing::TestCategoryDao>(db);
        await(dao->insertFromNetwork({{1, "Tea"}, {2, "Coffee"}}));
    }
    void TearDown() override {
        dao.reset();
        // The test's own references are dropped before the helper clears the database.
        db.reset();
        if (DbHelper::instance().hasDatabase()) await(DbHelper::instance().clearDatabase());
    }

    // One sync of the categories: `answer` is what the server gives.
    QCoro::Task<void> sync(TestCategories answer) {
        // The lambdas copy this plain pointer, so `dao` must stay alive until the returned task
        // has finished; the tests await it at once.
        zt_testing::TestCategoryDao* d = dao.get();
        return zt_core::syncInterface<TestCategories, TestCategories>(
            [answer] { return fetchCategories(answer); }, [](const TestCategories& c) { return c; },
            [d](TestCategories c) -> QCoro::Task<void> {
                auto insert = d->insertFromNetwork(std::move(c));
                co_await std::move(insert);
            },
            [d](TestCategories) -> QCoro::Task<void> {
                auto clear = d->clearTable();
                co_await std::move(clear);
            },
            syncTransaction(db));
    }

    zt_testing::TempFolder docs;
    std::shared_ptr<AppDatabase> db;
    std::unique_ptr<zt_testing::TestCategoryDao> dao;
};

}  // namespace

TEST_F(SyncTransactionTest, ASuccessfulSyncReplacesTheRows) {
    await(sync({{3, "Juice"}}));
    EXPECT_EQ(await(dao->names()), (std::vector<QString>{"Juice"}));
}

TEST_F(SyncTransactionTest, ASaveFailingAfterTheClearKeepsTheOldRows) {
    // The second record breaks the table's check before a write, after the
    // clear and the first insert have run.
    EXPECT_THROW(await(sync({{3, "Juice"}, {4, ""}})), InvalidDataException);
    // Tea and Coffee are back and Juice is gone, so both the clear and the first insert were
    // undone.
    EXPECT_EQ(await(dao->names()), (std::vector<QString>{"Tea", "Coffee"}));
}

TEST_F(SyncTransactionTest, ClearingWithoutATransactionIsRefused) {
    // Shows that the refusal comes before the fetch: a clear step without a transaction stops the
    // sync before the server is asked.
    bool fetched = false;
    EXPECT_THROW(await(zt_core::syncInterface<TestCategories, TestCategories>(
                     [&fetched] {
                         fetched = true;
                         return fetchCategories({});
                     },
                     [](const TestCategories& c) { return c; }, [](TestCategories) -> QCoro::Task<void> { co_return; },
                     [](TestCategories) -> QCoro::Task<void> { co_return; })),
                 std::logic_error);
    EXPECT_FALSE(fetched);
    EXPECT_EQ(await(dao->names()), (std::vector<QString>{"Tea", "Coffee"}));
}
