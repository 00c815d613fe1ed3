#pragma once

#include <memory>
#include <string>

#include <SQLiteCpp/Database.h>

#include "rodi/domain/config/rodi_use_case_module.h"
#include "sign_in_road_fixture.h"
#include "zt_core/models/store/device_response.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"

// The use cases over the real repositories, against the simulator on
// loopback, with the database in a real SQLite file; Anna (2) signed in.
class UseCaseTest : public SignInRoadTest {
protected:
    void SetUp() override {
        SignInRoadTest::SetUp();
        zt_testing::await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
        auto& session = zt_auth::SessionManager::instance();
        session.setUserId(QStringLiteral("2"));
        session.setUserName(QStringLiteral("Anna"));
    }
    template <typename T>
    static std::shared_ptr<T> use() {
        return zt_core::CoreDependencyInjection::inject<T>();
    }
    // Terminal 1201 of the restaurant store (12), captain app on.
    static void signInRestaurantTerminal() {
        auto& session = zt_auth::SessionManager::instance();
        session.setStoreID(12);
        session.setDeviceId(QStringLiteral("1201"));
        session.setDeviceType(QStringLiteral("POS"));
        use<zt_core::AppPreference>()->putInt(QStringLiteral("store_id"), 12);
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableCaptainApp"), 1);
    }
    template <typename Step>
    static void download() {
        zt_testing::await(zt_core::CoreDependencyInjection::locator().get<Step>()->call());
    }
    // The session's chain, store, staff and device 7 stored and its meta
    // loaded, as print jobs and receipts read them.
    static void storeSessionRecords() {
        download<zt_sync::SyncChain>();
        download<zt_sync::SyncStore>();
        downloadStaff();
        zt_testing::await(use<zt_data_source::CoreRepository>()->insertDevice(
            zt_core::DeviceDTO::fromJson({{"deviceID", 7}, {"serialNumber", "SIM-11-7"}, {"deviceName", "Terminal 7"},
                                          {"storeID", 11}, {"chainID", 3}, {"isActive", 1}})));
        zt_testing::await(zt_auth::SessionManager::instance().getMeta());
    }
    static std::shared_ptr<zt_database::AppDatabase> database() { return zt_database::DbHelper::instance().db(); }
    // The till's outbox at its next start, an hour later: a new engine over
    // the same file, every waiting task due (handlers still to register).
    static std::unique_ptr<zt_sync::SyncEngine> outboxAnHourLater() { return outboxLater(3600); }
    // The outbox of a start this many seconds from now: past the back-off of
    // a send an hour on, with 7200.
    static std::unique_ptr<zt_sync::SyncEngine> outboxLater(int seconds) {
        const QDateTime later = QDateTime::currentDateTime().addSecs(seconds);
        return std::make_unique<zt_sync::SyncEngine>(
            std::make_shared<zt_database::SyncOutboxDao>(database(), [later] { return later; }), [later] { return later; });
    }
    static void sql(const std::string& statement) {
        zt_testing::await(database()->run([statement](SQLite::Database& db) { return db.exec(statement); }));
    }
    static qint64 count(const std::string& query) {
        return zt_testing::await(database()->run([query](SQLite::Database& db) {
            return static_cast<qint64>(db.execAndGet(query).getInt64());
        }));
    }
};
