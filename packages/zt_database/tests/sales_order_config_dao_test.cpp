/*
 * Runs the sales order configuration accessor against the fixture's database and checks both
 * directions of its mapping. Records go in through the accessor's inserts or, where the text must
 * be malformed or columns left out, through raw SQL; they come back as stored rows from getAll or
 * as parsed models from getModels. Both reads give active rows only, but only getModels parses the
 * settings text, so a bad text shows there and not in getAll.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/sales_order_config_dao.h"
#include "zt_database/entities/product_row_mappers.h"

using namespace zt_database;
using zt_core::Json;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// Starts from an empty JSON object, so fields not set below, such as sourceID and
// classificationID, keep what fromJson gives them. The key follows the id: id 41 gives SO_GEN_41,
// which the column test expects literally.
zt_core::SalesOrderConfigDTO soConfigRecord(qint64 id, Json settings, bool active = true, qint64 priority = 10) {
    zt_core::SalesOrderConfigDTO dto = zt_core::SalesOrderConfigDTO::fromJson(Json::object());
    dto.configID = id;
    dto.configKey = QStringLiteral("SO_GEN_%1").arg(id);
    dto.serviceCode = QStringLiteral("SALES_ORDER");
    dto.eventCode = QStringLiteral("GENERATION");
    dto.sourceType = QStringLiteral("ALL");
    dto.locationType = QStringLiteral("STORE");
    dto.locationID = 12;
    dto.classificationType = QStringLiteral("ALL");
    dto.priority = priority;
    dto.inheritanceStrategy = QStringLiteral("MERGE");
    dto.configJson = std::move(settings);
    dto.isActive = active;
    return dto;
}

// Keeps the order of the models, so comparing the result checks the sorting as well as which ids
// are there.
std::vector<qint64> soConfigIds(const std::vector<zt_core::SalesOrderConfigDTO>& models) {
    std::vector<qint64> ids;
    for (const auto& m : models) ids.push_back(m.configID);
    return ids;
}

class SalesOrderConfigDaoTest : public OfflineWorkTest {
public:
    // Writes the text as it is, without passing it through Json, so it can hold what insertDto
    // could not produce. The priority and active columns are left out on purpose: the defaults
    // test depends on that.
    void storeRaw(qint64 id, const QString& settingsText) {
        sql("INSERT INTO sales_order_config_entity (config_id, config_key, service_code, event_code, source_type, "
            "source_id, location_type, location_id, classification_type, classification_id, inheritance_strategy, "
            "config_json) VALUES (?, 'K', 'SALES_ORDER', 'GENERATION', 'ALL', -1, 'ALL', -1, 'ALL', -1, 'MERGE', ?)",
            {SqlValue(id), SqlValue(settingsText)});
    }
};

}  // namespace

TEST_F(SalesOrderConfigDaoTest, AnEmptyTableAndInactiveRowsGiveNothing) {
    SalesOrderConfigDao dao(db);
    EXPECT_TRUE(await(dao.getModels()).empty());
    await(dao.insertDto(soConfigRecord(4, Json::object(), false)));
    // Shows that the row was stored, so the empty results below come from the active filter and
    // not from a lost insert.
    EXPECT_EQ(count("sales_order_config_entity"), 1);
    EXPECT_TRUE(await(dao.getAll()).empty());
    EXPECT_TRUE(await(dao.getModels()).empty());
}

TEST_F(SalesOrderConfigDaoTest, RowsComeInConfigurationIdOrderAndALaterRecordOfOneIdWins) {
    SalesOrderConfigDao dao(db);
    // Id 7 comes twice in one batch, around id 3. The later record replaces the earlier one whole:
    // the settings end as {"C":3}, not merged with {"A":1}, and the priority goes from 10 to 250.
    await(dao.insertFromNetwork({soConfigRecord(7, Json{{"A", 1}}), soConfigRecord(3, Json{{"B", 2}}),
                                 soConfigRecord(7, Json{{"C", 3}}, true, 250)}));
    const auto models = await(dao.getModels());
    EXPECT_EQ(soConfigIds(models), (std::vector<qint64>{3, 7}));
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[1].configJson.dump(), R"({"C":3})");
    EXPECT_EQ(models[1].priority, 250);
    // A configuration sent again inactive leaves the active set; nothing else does.
    await(dao.insertFromNetwork({soConfigRecord(3, Json{{"B", 2}}, false)}));
    EXPECT_EQ(soConfigIds(await(dao.getModels())), (std::vector<qint64>{7}));
    // The inactive record is still a row, so the table holds ids 3 and 7 while the models show
    // only 7.
    EXPECT_EQ(count("sales_order_config_entity"), 2);
}

TEST_F(SalesOrderConfigDaoTest, SettingsRoundTripAsTheSameObject) {
    const struct {
        const char* name;
        Json settings;
        const char* stored;
    } cases[] = {
        {"empty", Json::object(), "{}"},
        {"nested", Json::parse(R"({"PERMISSION":{"allowed":true,"customerTypes":["B2B","RETAIL"]},)"
                               R"("LINE_LIMIT":{"max":20,"tiers":[[1,2],[3,{"x":null}]]},"note":"ß €"})"),
         R"({"PERMISSION":{"allowed":true,"customerTypes":["B2B","RETAIL"]},"LINE_LIMIT":{"max":20,)"
         R"("tiers":[[1,2],[3,{"x":null}]]},"note":"ß €"})"},
        {"members keep their order", Json::parse(R"({"z":1,"a":2,"m":3})"), R"({"z":1,"a":2,"m":3})"},
    };
    SalesOrderConfigDao dao(db);
    qint64 id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        await(dao.insertDto(soConfigRecord(id, c.settings)));
        const auto stored = rows("SELECT config_json FROM sales_order_config_entity WHERE config_id = ?", {SqlValue(id)});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored.front().value("config_json").toString().toStdString(), c.stored);
        const auto models = await(dao.getModels());
        // Rows of earlier cases stay in the table and ids count up from 1, so the id is also the
        // expected number of models: 3 in the third case. Id order puts the newest last, which is
        // why back() is the one to compare.
        ASSERT_EQ(models.size(), static_cast<std::size_t>(id));
        EXPECT_EQ(models.back().configJson.dump(), c.settings.dump());
        ++id;
    }
}

TEST_F(SalesOrderConfigDaoTest, EveryColumnTravelsBetweenRecordAndRow) {
    SalesOrderConfigDao dao(db);
    auto record = soConfigRecord(41, Json{{"VALIDITY_POLICY", {{"daysToExpire", 30}}}}, true, 5);
    // Different from each other and from the location id 12, so two id columns mixed up in the
    // mapping would show in the text below.
    record.sourceID = 2;
    record.classificationID = 9;
    await(dao.insertDto(record));
    const auto all = await(dao.getAll());
    ASSERT_EQ(all.size(), 1u);
    // The row carries the settings as escaped text inside a string, while the model compared
    // afterwards holds them as an object again; toModel does that parsing.
    EXPECT_EQ(all.front().toJson().dump(),
              R"({"configId":41,"configKey":"SO_GEN_41","serviceCode":"SALES_ORDER","eventCode":"GENERATION",)"
              R"("sourceType":"ALL","sourceId":2,"locationType":"STORE","locationId":12,"classificationType":"ALL",)"
              R"("classificationId":9,"priority":5,"inheritanceStrategy":"MERGE",)"
              R"("configJson":"{\"VALIDITY_POLICY\":{\"daysToExpire\":30}}","isActive":true})");
    const auto model = SalesOrderConfigDao::toModel(all.front());
    EXPECT_EQ(model.toJson().dump(), record.toJson().dump());
}

TEST_F(SalesOrderConfigDaoTest, ARowWrittenWithoutPriorityOrFlagTakesTheDefaults) {
    storeRaw(5, "{}");
    const auto all = await(SalesOrderConfigDao(db).getAll());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().priority, 100);
    EXPECT_TRUE(all.front().isActive);
}

TEST_F(SalesOrderConfigDaoTest, AStoredSettingsTextThatIsNoObjectFailsTheModels) {
    SalesOrderConfigDao dao(db);
    // A valid row stays beside each bad one: a single unreadable text fails the whole getModels
    // call instead of being skipped.
    await(dao.insertDto(soConfigRecord(1, Json::object())));
    // Being valid JSON is not enough: [1,2], "text" and 12 all parse, yet are refused because they
    // are no objects.
    for (const char* text : {"[1,2]", "not json", "\"text\"", "12", ""}) {
        SCOPED_TRACE(text);
        // Removes the previous text's row, so the table holds just row 1 and the current one, as
        // the count of 2 needs.
        sql("DELETE FROM sales_order_config_entity WHERE config_id = 2");
        storeRaw(2, text);
        EXPECT_EQ(await(dao.getAll()).size(), 2u);  // the rows themselves read
        EXPECT_THROW(await(dao.getModels()), RowFormatError);
    }
}

// Parsed without the depth limit, 100,000 levels overflowed the stack.
TEST_F(SalesOrderConfigDaoTest, AStoredSettingsTextNestedTooDeepIsRefusedNotACrash) {
    SalesOrderConfigDao dao(db);
    const int depth = 100000;
    // Both texts are well formed, so only their depth is at fault. The object form needs the inner
    // 1 as its last value: at depth 2 it would read {"a":{"a":1}}.
    for (const QString& text : {QString(R"({"a":)").repeated(depth) + "1" + QString("}").repeated(depth),
                                QString("[").repeated(depth) + QString("]").repeated(depth)}) {
        sql("DELETE FROM sales_order_config_entity");
        storeRaw(3, text);
        // The message has to be looked at, not just the type: an array is refused with
        // RowFormatError at any depth, so the type alone would not prove that the depth limit was
        // what stopped it.
        try {
            await(dao.getModels());
            ADD_FAILURE() << "a model was read";
        } catch (const RowFormatError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("nest deeper than")) << e.what();
        }
    }
}

TEST_F(SalesOrderConfigDaoTest, TheAccessorIsRegistered) {
    // The registrations must be in place before the accessor is asked for.
    await(DaoUseCaseModule().provide());
    auto dao = zt_core::CoreDependencyInjection::inject<SalesOrderConfigDao>();
    ASSERT_NE(dao, nullptr);
    await(dao->insertDto(soConfigRecord(8, Json::object())));
    EXPECT_EQ(await(dao->getModels()).size(), 1u);
}
