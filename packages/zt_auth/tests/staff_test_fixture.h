#pragma once

#include <vector>

#include <QCoreApplication>

#include "zt_auth/config/auth_use_case_module.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_data_source/tests/simulator_database_fixture.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_testing/test_support.h"

// The simulator's demo chain and retail store as the session's, a real
// database file, the repositories and the sign-in module registered, and a
// secret file of the test's own.
class StaffSignInTest : public zt_data_source::sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        zt_auth::SessionSecretStore::open(folder.file("session_secrets.json"));
        session().resetForTesting();
        session().initialize();
        // The session moved the fixture's token into its secret file; the
        // fixture's clients read the preference form.
        preferences->putString(QStringLiteral("token"), QStringLiteral("tok-repositories"));
        zt_testing::await(zt_auth::AuthUseCaseModule(locator()).provide());
    }
    void TearDown() override {
        session().resetForTesting();
        SimulatorDatabaseTest::TearDown();
    }

    static zt_auth::SessionManager& session() { return zt_auth::SessionManager::instance(); }

    // The store's staff as the staff download stores them (Admin "1234",
    // Anna "2468", Meera inactive).
    void downloadStaff() {
        const auto users = inject<zt_data_source::UserRepository>();
        const zt_core::UserResponse staff = zt_testing::await(users->getEmployeeFromNetwork(kStore));
        zt_testing::await(users->insetUsers(staff.employeesList));
    }
    // The employee row's signed-in flag; -1 when there is no such row.
    qint64 loginStatusOf(const QString& userName) {
        for (const auto& row : zt_testing::await(inject<zt_database::EmployeeDao>()->getAll())) {
            if (row.userName == userName) return row.loginStatus;
        }
        return -1;
    }
    // Every state a holder goes through, in order, as the listener sees them.
    template <typename Holder>
    struct StateLog {
        explicit StateLog(Holder& holder) {
            QObject::connect(&holder, &Holder::stateChanged, &holder, [this, &holder] { states.push_back(holder.state()); });
        }
        std::vector<std::decay_t<decltype(std::declval<Holder&>().state())>> states;
    };
};
