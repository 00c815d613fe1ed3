/*
 * Runs the authentication repository against a simulated back office and checks the data, errors
 * and requests that result. The merchant login tests use the simulator's own answers, while those
 * for the sibling product put a prepared JSON answer into the simulator's state, which must happen
 * before the call is awaited. Failures are examined by turning the task into a resource, or by
 * expecting the exception itself.
 */
#include <gtest/gtest.h>

#include "repository_fixture.h"
#include "zt_core/models/session/authenticated_data.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/store/reset_device_response.h"
#include "zt_core/network/resource.h"
#include "zt_data_source/repository/auth_repository.h"

using namespace zt_data_source;
using namespace zt_data_source::testing;
using zt_core::Json;

namespace {

class AuthRepositoryTest : public RepositoryFixture {
protected:
    // The request stays empty because the planted answer decides the outcome. Errors are not
    // caught here, so this helper suits only answers that should be accepted.
    zt_core::AuthenticatedData checkLoginWith(Json answer) {
        office->state().checkLoginAnswer = std::move(answer);
        return await(lookUp<AuthRepository>()->checkThirdPartyUserOnboardingStatus({}));
    }
};

// A fresh, acceptable answer on each call, which a test then alters in one respect. Store 12
// stands before store 11 so that a result sorted by id would be noticed.
Json authCheckLoginAnswer() {
    return Json{{"status", true},        {"userID", 5},    {"roleID", 2},  {"isAdmin", 0},
                {"chainID", 3},          {"country", "IN"}, {"allowedCheckLoginStores", Json::array()},
                {"industry", "RETAIL"},  {"industrySubType", ""},
                {"storeList", Json::array({{{"storeID", 12}, {"storeName", "B"}, {"address", "b"}, {"regionID", 1}},
                                           {{"storeID", 11}, {"storeName", "A"}, {"address", "a"}, {"regionID", 1}}})},
                {"isNewUser", 0}};
}

}  // namespace

TEST_F(AuthRepositoryTest, AMerchantLoginGivesTheServersUserChainStoresAndAdminFlag) {
    zt_core::LoginRequest request;
    request.username = QStringLiteral("admin");
    request.password = QStringLiteral("1234");
    const auto data = await(lookUp<AuthRepository>()->login(request));
    EXPECT_EQ(data.userID, 1);
    EXPECT_EQ(data.chainID, 3);
    EXPECT_TRUE(data.isAdmin) << "the simulator answers isAdmin 1";
    ASSERT_FALSE(data.stores.empty());
    EXPECT_EQ(data.stores.front().storeID, 11);
}

TEST_F(AuthRepositoryTest, ARefusedMerchantLoginReachesTheCallerAsItsErrorWithTheServersText) {
    zt_core::LoginRequest request;
    request.username = QStringLiteral("admin");
    request.password = QStringLiteral("wrong");
    auto repository = lookUp<AuthRepository>();
    // Turns a thrown error into a value whose code and message can be compared. The alternative is
    // asserted before std::get, which would throw on a different one.
    auto resource = await(zt_core::blockResource<zt_core::AuthenticatedData>(repository->login(request)));
    ASSERT_TRUE(std::holds_alternative<zt_core::Error<zt_core::AuthenticatedData>>(resource));
    const auto& error = std::get<zt_core::Error<zt_core::AuthenticatedData>>(resource);
    EXPECT_EQ(error.code, 400);
    EXPECT_EQ(error.message, QStringLiteral("Incorrect username or password."));
}

TEST_F(AuthRepositoryTest, ANewUserOfTheSiblingProductIsNotSignedUpEvenWithStores) {
    Json answer = authCheckLoginAnswer();
    // Only this flag differs from the acceptable answer. Its two stores stay in, so the refusal
    // cannot come from an empty store list.
    answer["isNewUser"] = 1;
    office->state().checkLoginAnswer = answer;
    auto repository = lookUp<AuthRepository>();
    auto resource = await(
        zt_core::blockResource<zt_core::AuthenticatedData>(repository->checkThirdPartyUserOnboardingStatus({})));
    ASSERT_TRUE(std::holds_alternative<zt_core::Error<zt_core::AuthenticatedData>>(resource));
    const auto& error = std::get<zt_core::Error<zt_core::AuthenticatedData>>(resource);
    EXPECT_EQ(error.message, QStringLiteral("User Not Signed Up"));
    EXPECT_EQ(error.code, -1);
}

TEST_F(AuthRepositoryTest, TheSiblingSignInTakesItsRightsFromTheAnswerAndNoneWhenAbsent) {
    struct Case {
        const char* name;
        std::optional<int> isAdmin;
        std::optional<int> roleID;
        bool admin;
        qint64 role;
    };
    // Before, every sibling user came back an administrator with role 0.
    const Case cases[] = {
        {"a cashier stays a cashier", 0, 2, false, 2},
        {"an administrator is one", 1, 1, true, 1},
        {"no rights given: none taken", std::nullopt, std::nullopt, false, -1},
    };
    for (const Case& c : cases) {
        Json answer = authCheckLoginAnswer();
        // Both keys go first, so that std::nullopt means an absent key and not the baseline's 0
        // and 2. In the third case neither is put back, and the result must be no administrator
        // and role -1.
        answer.erase("isAdmin");
        answer.erase("roleID");
        if (c.isAdmin) answer["isAdmin"] = *c.isAdmin;
        if (c.roleID) answer["roleID"] = *c.roleID;
        const auto data = checkLoginWith(answer);
        EXPECT_EQ(data.isAdmin, c.admin) << c.name;
        EXPECT_EQ(data.roleID, c.role) << c.name;
        EXPECT_EQ(data.userID, 5) << c.name;
        // Asserted, not merely expected, because the next line indexes the list.
        ASSERT_EQ(data.stores.size(), 2u) << c.name;
        EXPECT_EQ(data.stores[0].storeID, 12) << "the server's order";
    }
}

TEST_F(AuthRepositoryTest, TheSiblingSignInWithoutAStoreListHasNoStores) {
    Json answer = authCheckLoginAnswer();
    // The key is missing altogether here, which is a different input from an empty array.
    answer.erase("storeList");
    EXPECT_TRUE(checkLoginWith(answer).stores.empty());
}

TEST_F(AuthRepositoryTest, AStoreIdThatIsNoNumberIsRefusedBeforeAnythingIsSent) {
    // The text contains digits, yet the id has to be a number as a whole.
    EXPECT_THROW(await(lookUp<AuthRepository>()->resetDevice(QStringLiteral("../11"), QStringLiteral("7"))),
                 std::invalid_argument);
    // Checked before the valid reset below, so that no request of that second call can be counted.
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/**")).empty());
    EXPECT_EQ(await(lookUp<AuthRepository>()->resetDevice(QStringLiteral("11"), QStringLiteral("7"))).status, true);
}
