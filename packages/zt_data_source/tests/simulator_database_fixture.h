#pragma once

#include <memory>

#include "repository_fixture.h"
#include "zt_database/database/db_helper.h"

namespace zt_data_source::sim_testing {

// The repository fixture with the demo chain and its retail store as the
// session's, and the database at hand.
class SimulatorDatabaseTest : public testing::RepositoryFixture {
protected:
    static constexpr qint64 kChain = 3;
    static constexpr qint64 kStore = 11;

    void SetUp() override {
        RepositoryFixture::SetUp();
        db = zt_database::DbHelper::instance().db();
        preferences->putString("device_no", "7");
        preferences->putInt("chain_id", kChain);
        preferences->putInt("store_id", kStore);
    }
    void TearDown() override {
        db.reset();
        RepositoryFixture::TearDown();
    }

    template <typename T>
    std::shared_ptr<T> inject() {
        return lookUp<T>();
    }

    std::shared_ptr<zt_database::AppDatabase> db;
};

}  // namespace zt_data_source::sim_testing
