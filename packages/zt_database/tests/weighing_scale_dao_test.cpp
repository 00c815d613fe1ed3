#include <gtest/gtest.h>

#include <QDateTime>

#include "declaration_layout.h"
#include "offline_work_fixture.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/weighing_scale_dao.h"
#include "zt_testing/json_keys.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

class WeighingScaleDaoTest : public OfflineWorkTest {
protected:
    void SetUp() override {
        OfflineWorkTest::SetUp();
        dao = std::make_unique<WeighingScaleDao>(db, [this] { return now; });
    }

    QDateTime now = QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC);
    std::unique_ptr<WeighingScaleDao> dao;
};

SavedWeighingScale scaleRow(const QString& id, const QString& displayName, const QString& systemName,
                            bool isDefault = false, qint64 at = 1000) {
    SavedWeighingScale row;
    row.id = id;
    row.displayName = displayName;
    row.systemName = systemName;
    row.address = id.section('|', 1);
    row.transportType = id.section('|', 0, 0);
    row.isDefault = isDefault;
    row.createdAt = at;
    row.updatedAt = at;
    return row;
}

QStringList scaleIds(const WeighingScaleDao::Rows& rows) {
    QStringList ids;
    for (const auto& r : rows) ids << r.id;
    return ids;
}

QStringList scaleDefaults(const WeighingScaleDao::Rows& rows) {
    QStringList ids;
    for (const auto& r : rows)
        if (r.isDefault) ids << r.id;
    return ids;
}

}  // namespace

TEST(WeighingScaleDeclarationsTest, EachColumnMatchesTheReviewedLayout) {
    zt_database::testing::expectReviewedLayout({"weighing_scale_entity", {"id"}, {
        "id id text not null - required",
        "displayName display_name text not null '' optional",
        "systemName system_name text not null '' optional",
        "address address text not null '' optional",
        "transportType transport_type text not null - required",
        "vendorId vendor_id text null - optional",
        "productId product_id text null - optional",
        "isDefault is_default boolean not null 0 optional",
        "isBonded is_bonded boolean not null 0 optional",
        "metadata metadata text null - optional",
        "createdAt created_at integer not null - required",
        "updatedAt updated_at integer not null - required",
    }});
}

TEST_F(WeighingScaleDaoTest, AnEmptyTableAndTheRowForms) {
    EXPECT_TRUE(await(dao->getAll()).empty());
    EXPECT_EQ(await(dao->getByScaleId("usb|1:2:3")), std::nullopt);
    std::optional<WeighingScaleDao::Rows> first;
    auto watch = dao->watchAll([&first](const WeighingScaleDao::Rows& rows) { first = rows; });
    ASSERT_TRUE(zt_testing::spinUntil([&first] { return first.has_value(); }));
    EXPECT_TRUE(first->empty());

    SavedWeighingScale row = scaleRow("usb|1:2:3", "Deli", "3");
    row.vendorId = "1";
    row.metadata = R"({"configurationCount":"1"})";
    EXPECT_EQ(zt_testing::keysOf(row.toJson()),
              std::vector<std::string>({"id", "displayName", "systemName", "address", "transportType", "vendorId",
                                        "productId", "isDefault", "isBonded", "metadata", "createdAt", "updatedAt"}));
    EXPECT_TRUE(row.toString().startsWith("SavedWeighingScale(id: usb|1:2:3, displayName: Deli, "));
    EXPECT_FALSE(row.toColumns().empty());
}

TEST_F(WeighingScaleDaoTest, ANewDefaultClearsTheOldOneWithoutTouchingItsTime) {
    await(dao->saveScale(scaleRow("bluetooth|AA", "Front", "BT-1", true, 1000)));
    await(dao->saveScale(scaleRow("usb|1:2:3", "Back", "3", true, 2000)));
    const auto rows = await(dao->getAll());
    EXPECT_EQ(scaleDefaults(rows), QStringList({"usb|1:2:3"}));
    const auto former = await(dao->getByScaleId("bluetooth|AA"));
    ASSERT_TRUE(former.has_value());
    EXPECT_FALSE(former->isDefault);
    EXPECT_EQ(former->updatedAt, 1000);
}

TEST_F(WeighingScaleDaoTest, WaysToEndWithoutADefault) {
    struct Case {
        const char* name;
        std::function<void(WeighingScaleDao&)> step;
    };
    const std::vector<Case> cases{
        {"the default saved again with the flag off",
         [](WeighingScaleDao& d) { await(d.saveScale(scaleRow("bluetooth|AA", "Front", "BT-1", false))); }},
        {"an unknown id made the default", [](WeighingScaleDao& d) { await(d.setDefaultScale("usb|9:9:9")); }},
        {"the default deleted", [](WeighingScaleDao& d) { EXPECT_EQ(await(d.deleteById("bluetooth|AA")), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        await(dao->clearTable());
        await(dao->saveScale(scaleRow("bluetooth|AA", "Front", "BT-1", true)));
        await(dao->saveScale(scaleRow("usb|1:2:3", "Back", "3")));
        c.step(*dao);
        const auto rows = await(dao->getAll());
        EXPECT_TRUE(scaleDefaults(rows).isEmpty());
        EXPECT_GE(rows.size(), 1u);
    }
    EXPECT_EQ(await(dao->deleteById("usb|9:9:9")), 0);
}

TEST_F(WeighingScaleDaoTest, DefaultAndNameChangesTakeTheClocksTime) {
    await(dao->saveScale(scaleRow("bluetooth|AA", "Front", "BT-1", true, 1000)));
    await(dao->saveScale(scaleRow("usb|1:2:3", "Back", "3", false, 1000)));
    now = QDateTime::fromMSecsSinceEpoch(7000, Qt::UTC);
    await(dao->setDefaultScale("usb|1:2:3"));
    auto made = await(dao->getByScaleId("usb|1:2:3"));
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(made->isDefault);
    EXPECT_EQ(made->updatedAt, 7000);
    EXPECT_EQ(await(dao->getByScaleId("bluetooth|AA"))->updatedAt, 1000);

    now = QDateTime::fromMSecsSinceEpoch(9000, Qt::UTC);
    EXPECT_EQ(await(dao->updateDisplayName("bluetooth|AA", "")), 1);
    const auto renamed = await(dao->getByScaleId("bluetooth|AA"));
    EXPECT_EQ(renamed->displayName, QString(""));
    EXPECT_EQ(renamed->updatedAt, 9000);
    EXPECT_EQ(renamed->systemName, QString("BT-1"));
    EXPECT_EQ(await(dao->updateDisplayName("usb|9:9:9", "X")), 0);
}

TEST_F(WeighingScaleDaoTest, ANullMetadataKeepsTheStoredOne) {
    SavedWeighingScale first = scaleRow("usb|1:2:3", "Deli", "3");
    first.vendorId = "1";
    first.metadata = R"({"configurationCount":"1"})";
    await(dao->saveScale(first));
    SavedWeighingScale again = scaleRow("usb|1:2:3", "Deli 2", "3", false, 3000);
    await(dao->saveScale(again));
    const auto stored = await(dao->getByScaleId("usb|1:2:3"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->metadata, first.metadata);
    EXPECT_EQ(stored->vendorId, QString("1"));
    EXPECT_EQ(stored->displayName, QString("Deli 2"));
    EXPECT_EQ(stored->updatedAt, 3000);
}

TEST_F(WeighingScaleDaoTest, WatchListsTheDefaultFirstThenNamesOncePerTransaction) {
    await(dao->saveScale(scaleRow("bluetooth|A", "beta", "s1")));
    await(dao->saveScale(scaleRow("bluetooth|B", "Zed", "s1")));
    await(dao->saveScale(scaleRow("bluetooth|C", "alpha", "s2")));
    await(dao->saveScale(scaleRow("bluetooth|D", "alpha", "s1")));
    await(dao->saveScale(scaleRow("bluetooth|E", "zz", "s0", true)));

    std::vector<WeighingScaleDao::Rows> seen;
    auto watch = dao->watchAll([&seen](const WeighingScaleDao::Rows& rows) { seen.push_back(rows); });
    ASSERT_TRUE(zt_testing::spinUntil([&seen] { return seen.size() == 1; }));
    // Upper case sorts before lower case.
    EXPECT_EQ(scaleIds(seen[0]), QStringList({"bluetooth|E", "bluetooth|B", "bluetooth|D", "bluetooth|C", "bluetooth|A"}));
    EXPECT_EQ(scaleIds(await(dao->getAll())), scaleIds(seen[0]));

    await(dao->saveScale(scaleRow("bluetooth|A", "beta", "s1", true)));
    ASSERT_TRUE(zt_testing::spinUntil([&seen] { return seen.size() == 2; }));
    await(dao->setDefaultScale("bluetooth|B"));
    ASSERT_TRUE(zt_testing::spinUntil([&seen] { return seen.size() == 3; }));
    zt_testing::spinUntil([] { return false; }, 200);
    ASSERT_EQ(seen.size(), 3u);  // one list per transaction, none without a default between
    EXPECT_EQ(scaleDefaults(seen[1]), QStringList({"bluetooth|A"}));
    EXPECT_EQ(scaleIds(seen[1]).front(), QString("bluetooth|A"));
    EXPECT_EQ(scaleDefaults(seen[2]), QStringList({"bluetooth|B"}));
}

TEST_F(WeighingScaleDaoTest, TheLocatorGivesTheAccessor) {
    await(DaoUseCaseModule().provide());
    EXPECT_EQ(&zt_core::CoreDependencyInjection::inject<WeighingScaleDao>()->attachedDatabase(), db.get());
}
