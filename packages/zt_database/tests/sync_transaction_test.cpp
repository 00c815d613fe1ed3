#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "zt_core/network/sync_interface.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/database/database_environment.h"
#include "zt_database/database/db_helper.h"
#include "zt_database/database/sync_transaction.h"
#include "zt_testing/test_support.h"

using namespace zt_database;
using zt_testing::await;

namespace {

struct Category {
    qint64 id;
    QString name;
};
using Categories = std::vector<Category>;

// The categories table as a download replaces it: emptied, then refilled.
class CategoryDao : public BaseDao<std::vector<SqlValue>, Category, CategoryEntityTable> {
public:
    using BaseDao::BaseDao;
    CategoryEntityTable& table() override { return attachedDatabase().categoryEntity(); }
    QCoro::Task<qint64> insertDto(Category dto) override {
        AppDatabase* db = &attachedDatabase();
        auto write = db->run([db, dto](SQLite::Database& d) {
            const auto& t = db->categoryEntity();
            std::vector<SqlValue> values{dto.id, dto.name, QString(), QString("T"), SqlValue(), true, 0};
            return upsertColumns(d, t, t.rowColumns(values), t.rowText(values));
        });
        co_return co_await std::move(write);
    }
    QCoro::Task<std::vector<QString>> names() {
        auto read = attachedDatabase().run([](SQLite::Database& d) {
            std::vector<QString> out;
            for (const auto& row : selectRows(d, "SELECT category_name FROM category_entity ORDER BY category_i_d"))
                out.push_back(row.value("category_name").toString());
            return out;
        });
        co_return co_await std::move(read);
    }
};

QCoro::Task<Categories> fetchCategories(Categories answer) { co_return answer; }

class SyncTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        await(zt_core::CoreDependencyInjection::reset());
        zt_core::CoreDependencyInjection::registerSingleton<DatabaseEnvironment>(
            std::make_shared<FixedDatabaseEnvironment>("Sellory", "Prod", docs.path(), docs.file("tmp")));
        DbHelper::instance().init();
        db = DbHelper::instance().db();
        dao = std::make_unique<CategoryDao>(db);
        await(dao->insertFromNetwork({{1, "Tea"}, {2, "Coffee"}}));
    }
    void TearDown() override {
        dao.reset();
        db.reset();
        if (DbHelper::instance().hasDatabase()) await(DbHelper::instance().clearDatabase());
    }

    // One sync of the categories: `answer` is what the server gives.
    QCoro::Task<void> sync(Categories answer) {
        CategoryDao* d = dao.get();
        return zt_core::syncInterface<Categories, Categories>(
            [answer] { return fetchCategories(answer); }, [](const Categories& c) { return c; },
            [d](Categories c) -> QCoro::Task<void> {
                auto insert = d->insertFromNetwork(std::move(c));
                co_await std::move(insert);
            },
            [d](Categories) -> QCoro::Task<void> {
                auto clear = d->clearTable();
                co_await std::move(clear);
            },
            syncTransaction(db));
    }

    zt_testing::TempFolder docs;
    std::shared_ptr<AppDatabase> db;
    std::unique_ptr<CategoryDao> dao;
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
    EXPECT_EQ(await(dao->names()), (std::vector<QString>{"Tea", "Coffee"}));
}

TEST_F(SyncTransactionTest, ClearingWithoutATransactionIsRefused) {
    bool fetched = false;
    EXPECT_THROW(await(zt_core::syncInterface<Categories, Categories>(
                     [&fetched] {
                         fetched = true;
                         return fetchCategories({});
                     },
                     [](const Categories& c) { return c; }, [](Categories) -> QCoro::Task<void> { co_return; },
                     [](Categories) -> QCoro::Task<void> { co_return; })),
                 std::logic_error);
    EXPECT_FALSE(fetched);
    EXPECT_EQ(await(dao->names()), (std::vector<QString>{"Tea", "Coffee"}));
}
