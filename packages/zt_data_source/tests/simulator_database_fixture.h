#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "repository_fixture.h"
#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "zt_core/network/error_response.h"
#include "zt_database/database/db_helper.h"

namespace zt_data_source::sim_testing {

// A family of chain-keyed calls: each must answer for `chain` and fail with
// the server's own error for a chain the back office does not know.
using ChainCall = std::function<void(qint64 chain)>;

inline void expectChainKeyedFamily(const std::vector<std::pair<const char*, ChainCall>>& calls, qint64 chain,
                                   qint64 unknownChain = 99) {
    for (const auto& [name, call] : calls) {
        EXPECT_NO_THROW(call(chain)) << name;
        try {
            call(unknownChain);
            ADD_FAILURE() << name << ": an unknown chain must fail";
        } catch (const zt_core::ErrorResponse& error) {
            EXPECT_EQ(error.message, QString("Chain not found")) << name;
        } catch (const std::exception& other) {
            ADD_FAILURE() << name << ": " << other.what();
        }
    }
}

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

    // A route answered before the simulator's own.
    void preferRoute(const char* method, const QString& pattern, backoffice_sim::RouteHandler handler) {
        backoffice_sim::RouteTable table;
        table.add(method, pattern, std::move(handler));
        backoffice_sim::registerAllRoutes(table);
        office->routes() = table;
    }

    template <typename T>
    std::shared_ptr<T> inject() {
        return lookUp<T>();
    }

    std::shared_ptr<zt_database::AppDatabase> db;
};

}  // namespace zt_data_source::sim_testing
