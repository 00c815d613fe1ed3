/*
 * Checks who holds a permission, who may authorise an action in someone else's place, and whether
 * a till has running orders, against a real staff table and a few permission rows. SetUp downloads
 * the staff and writes the permission rows, so the tests read grants through the repository and
 * not through fakes. Outcomes arrive as a Resource: a denied permission is a Result holding false,
 * while a refused password is an Error with a message.
 */
#include <gtest/gtest.h>

#include "staff_test_fixture.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"

using zt_testing::await;

// Over the downloaded staff: Admin (1) holds the grants 1-4, Anna (2) holds
// 1, Meera (4) is inactive.
class PermissionUseCasesTest : public StaffSignInTest {
protected:
    void SetUp() override {
        StaffSignInTest::SetUp();
        downloadStaff();
        std::vector<zt_core::PermissionDTO> permissions;
        // The ids match the grants: Admin holds 2, 3 and 4, Anna none of them. Only
        // ENABLE_STOCK_OUT is active by itself, so it is the one row here that Anna can pass
        // without a grant.
        for (const auto& [id, name, active] : {std::tuple{2, "ENABLE_STOCK_OUT", 1}, std::tuple{3, "ALLOW_VARIABLE_PRICING", 0},
                                               std::tuple{4, "DISABLE_MASTER_LOGOUT", 0}}) {
            zt_core::PermissionDTO p;
            p.permissionID = id;
            p.permissionName = QString::fromLatin1(name);
            p.permissionForOrg = QStringLiteral("store");
            p.displayName = p.permissionName;
            p.isActive = active;
            permissions.push_back(p);
        }
        await(inject<zt_data_source::UserRepository>()->insertPermissions(permissions));
    }
    std::shared_ptr<zt_auth::VerifyEmployeePermissionUseCase> verify() {
        return std::make_shared<zt_auth::VerifyEmployeePermissionUseCase>(inject<zt_data_source::UserRepository>());
    }
    std::shared_ptr<zt_auth::GetEmployeeByPermissionUseCase> lookup() {
        return std::make_shared<zt_auth::GetEmployeeByPermissionUseCase>(inject<zt_data_source::UserRepository>(),
                                                                          inject<zt_database::EmployeeDao>());
    }
    static QStringList permissionUseCaseNames(const std::vector<zt_core::UserInfo>& users) {
        QStringList names;
        for (const auto& u : users) names << u.userName;
        return names;
    }
};

// The order of the checks shows in the table: a missing employee is refused first, then a key
// without a row is allowed, then the row's own flag counts, and last the employee's grant. That is
// why ENABLE_NOT_DOWNLOADED gives false for nobody but true for employee 2.
TEST_F(PermissionUseCasesTest, AKeyIsHeldByGrantUnlessItIsMissingOrActiveForEveryone) {
    const struct {
        std::optional<qint64> employee;
        const char* key;
        bool held;
    } cases[] = {
        // Nobody signed in holds nothing, not even a key missing from the table.
        {std::nullopt, "DISABLE_MASTER_LOGOUT", false},
        {std::nullopt, "ENABLE_NOT_DOWNLOADED", false},
        {2, "ENABLE_NOT_DOWNLOADED", true},             // missing from the table
        {2, "ENABLE_STOCK_OUT", true},                  // its own flag is set
        {1, "ALLOW_VARIABLE_PRICING", true},            // granted
        {2, "ALLOW_VARIABLE_PRICING", false},           // not granted
        {1, "DISABLE_MASTER_LOGOUT", true},
        {2, "DISABLE_MASTER_LOGOUT", false},
        {4, "DISABLE_MASTER_LOGOUT", false},  // an inactive member's grants are inactive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " for " + (c.employee ? std::to_string(*c.employee) : "nobody"));
        const zt_core::Resource<bool> answer = await(verify()->call(c.employee, QString::fromLatin1(c.key)));
        // A denial must still be a Result; stopping here on an Error keeps std::get from throwing
        // on the wrong alternative.
        ASSERT_TRUE(zt_core::isResult(answer));
        EXPECT_EQ(std::get<zt_core::Result<bool>>(answer).data, c.held);
    }
}

TEST_F(PermissionUseCasesTest, OnlyActiveEmployeesAuthoriseAndTheInvertedKeyOffersThoseWithoutIt) {
    const auto all = await(lookup()->getAllEmployee());
    ASSERT_TRUE(zt_core::isResult(all));
    const auto& everyone = std::get<zt_core::Result<std::vector<zt_core::UserInfo>>>(all).data;
    // Meera is absent because she is inactive, so she can neither be offered nor authorise.
    EXPECT_EQ(permissionUseCaseNames(everyone), QStringList({"Admin", "Anna"}));

    const auto holders = await(lookup()->getEmployeeByPermission(QStringLiteral("DISABLE_MASTER_LOGOUT")));
    const auto& held = std::get<zt_core::Result<std::vector<zt_core::UserInfo>>>(holders).data;
    EXPECT_EQ(permissionUseCaseNames(held), QStringList({"Admin"}));
    // With the flag false the holders themselves are offered; with true it is everyone minus the
    // holders, here {Admin, Anna} less {Admin}, which leaves Anna.
    EXPECT_EQ(permissionUseCaseNames(zt_auth::authorisingEmployees(everyone, held, false)), QStringList({"Admin"}));
    EXPECT_EQ(permissionUseCaseNames(zt_auth::authorisingEmployees(everyone, held, true)), QStringList({"Anna"}));

    // The name is typed as "anna" and still finds "Anna", so the match ignores case.
    const auto accepted = await(lookup()->validateSelectedUserPassword(QStringLiteral("2468"), QStringLiteral("anna")));
    ASSERT_TRUE(zt_core::isResult(accepted));
    EXPECT_EQ(std::get<zt_core::Result<zt_core::UserInfo>>(accepted).data.userId, 2);
    // The refusal's message does not tell which of the two entries was wrong.
    const auto refused = await(lookup()->validateSelectedUserPassword(QStringLiteral("0000"), QStringLiteral("Meera")));
    ASSERT_FALSE(zt_core::isResult(refused));
    EXPECT_EQ(std::get<zt_core::Error<zt_core::UserInfo>>(refused).message, "Incorrect username or password.");
}

TEST_F(PermissionUseCasesTest, NoRunningOrdersOnAFreshTill) {
    zt_auth::GetOngoingOrdersUseCase running(inject<zt_data_source::DedoDodiOrderRepository>());
    EXPECT_TRUE(await(running.execute()).empty());
}
