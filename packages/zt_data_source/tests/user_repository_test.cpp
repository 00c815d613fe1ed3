/*
 * Checks through UserRepository who may sign in, who is marked as signed in, and which permissions
 * and roles count. Staff reach the table through insetUsers, either downloaded from the simulator
 * or built by userRepositoryStaff, and the tests then read them back through the repository or the
 * DAO. Two places hold the session: the loginStatus of a row and the user_id in preferences, which
 * a later download uses to decide whose mark stays.
 */
#include <gtest/gtest.h>

#include "repository_fixture.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/services/password_encryption.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/permission_dao.h"

using namespace zt_data_source;
using namespace zt_data_source::testing;
using zt_core::Json;

namespace {

// Builds a member through fromJson, the way an answer is read. The password parameter is plain
// text and is stored as its digest, while verifyUser is given the plain text, so "1111" here signs
// in with "1111".
zt_core::UserDTO userRepositoryStaff(qint64 id, const char* name, const char* password, int isActive,
                                     const char* permissions = "", qint64 roleId = 2) {
    return zt_core::UserDTO::fromJson(Json{{"ID", id},
                                           {"userName", name},
                                           {"password", zt_core::PasswordEncryption::password(QString::fromUtf8(password))},
                                           {"roleID", roleId},
                                           {"isActive", isActive},
                                           {"permissions", permissions}});
}

class UserRepositoryTest : public RepositoryFixture {
protected:
    // The staff step: the store's employees from the simulator into the table.
    void downloadStaff() {
        // Fetching and storing are separate calls: the list in the answer has to be handed to
        // insetUsers before the members can sign in.
        auto repository = lookUp<UserRepository>();
        auto answer = await(repository->getEmployeeFromNetwork(11));
        await(repository->insetUsers(answer.employeesList));
    }
    // Counts the marked rows directly from the table, because getLoggedInUser returns one member
    // and so could not show that two are marked.
    int signedInRows() {
        int n = 0;
        for (const auto& row : await(lookUp<zt_database::EmployeeDao>()->getAll())) n += row.loginStatus == 1;
        return n;
    }
    // Turns a refused login into its message and an accepted one into an empty text, so an
    // unexpected success fails the comparison with the message.
    QString refusal(const QString& password, const QString& name) {
        try {
            await(lookUp<UserRepository>()->verifyUser(password, name));
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

}  // namespace

TEST(PasswordEncryption, TheDigestIsTheBackOfficesFiveStepChain) {
    // A fixed digest is needed here: userRepositoryStaff hashes with this same function, so logins
    // of staff built by it would still succeed after a change to the chain.
    EXPECT_EQ(zt_core::PasswordEncryption::password(QStringLiteral("1234")),
              QStringLiteral("181554f4b545768928c489937d47ce9b88db8319"));
}

TEST_F(UserRepositoryTest, AStaffLoginFindsTheNameInAnyCaseAndRefusesWrongPasswordsAndInactiveStaff) {
    downloadStaff();
    auto repository = lookUp<UserRepository>();
    // The third spelling shows that blanks around the name are dropped too. The name that comes
    // back is the stored "Admin" and not the typed one.
    for (const char* typed : {"ADMIN", "admin", " admin "}) {
        const auto user = await(repository->verifyUser(QStringLiteral("1234"), QString::fromUtf8(typed)));
        EXPECT_EQ(user.userId, 1) << typed;
        EXPECT_EQ(user.userName, QStringLiteral("Admin")) << typed;
    }
    EXPECT_EQ(refusal(QStringLiteral("1235"), QStringLiteral("Admin")), QStringLiteral("Incorrect username or password."));
    // Meera is listed by the back office, inactive, with the password 0000.
    EXPECT_EQ(refusal(QStringLiteral("0000"), QStringLiteral("Meera")), QStringLiteral("Incorrect username or password."));
}

TEST_F(UserRepositoryTest, ASecondStaffLoginLeavesExactlyOneMemberSignedIn) {
    downloadStaff();
    auto repository = lookUp<UserRepository>();
    EXPECT_EQ(await(repository->setLoginStatus(1, 1)), 1);
    // Signing in member 2 also clears the mark of member 1, yet the result is still 1.
    EXPECT_EQ(await(repository->setLoginStatus(2, 1)), 1);
    EXPECT_EQ(signedInRows(), 1);
    EXPECT_EQ(await(repository->getLoggedInUser()).userId, 2);
    EXPECT_EQ(await(repository->setLoginStatus(2, 0)), 1);
    // With nobody signed in the call throws; it does not return an empty member.
    EXPECT_THROW(await(repository->getLoggedInUser()), std::runtime_error);
}

TEST_F(UserRepositoryTest, PermissionTextsGiveTheirNumbersAndAnInactiveMembersGrantsDoNotCount) {
    auto repository = lookUp<UserRepository>();
    // The text is split at the commas and a part that is not a number is skipped, so "3,5,x,7"
    // gives 3, 5 and 7. Member 8 has valid grants but is inactive, which leaves the set empty.
    await(repository->insetUsers({userRepositoryStaff(7, "Asha", "1", 1, "3,5,x,7"),
                                  userRepositoryStaff(8, "Bela", "2", 0, "3,5")}));
    EXPECT_EQ(await(repository->getActivePermissionIdsForEmployee(7)), (std::set<qint64>{3, 5, 7}));
    EXPECT_TRUE(await(repository->getActivePermissionIdsForEmployee(8)).empty());
}

// The download upserts the members it lists and touches no other row: an
// empty answer must not leave the terminal without anybody able to sign in
// offline. A member's own "isActive" is what deactivates them.
TEST_F(UserRepositoryTest, AnEmptyStaffAnswerLeavesTheStoredStaffAbleToSignIn) {
    auto repository = lookUp<UserRepository>();
    await(repository->insetUsers({userRepositoryStaff(7, "Asha", "1111", 1), userRepositoryStaff(8, "Bela", "2222", 1)}));
    await(repository->insetUsers({}));
    EXPECT_EQ(await(repository->verifyUser(QStringLiteral("1111"), QStringLiteral("asha"))).userId, 7);
    EXPECT_EQ(await(repository->verifyUser(QStringLiteral("2222"), QStringLiteral("bela"))).userId, 8);
    // Bela is absent from this list and can still sign in; the next list names her as inactive,
    // and that is what shuts her out.
    await(repository->insetUsers({userRepositoryStaff(7, "Asha", "1111", 1)}));
    EXPECT_EQ(await(repository->verifyUser(QStringLiteral("2222"), QStringLiteral("bela"))).userId, 8);
    await(repository->insetUsers({userRepositoryStaff(8, "Bela", "2222", 0)}));
    EXPECT_EQ(refusal(QStringLiteral("2222"), QStringLiteral("bela")), QStringLiteral("Incorrect username or password."));
    // The deactivated member keeps her row, and getEmployees still lists her.
    EXPECT_EQ(await(repository->getEmployees()).size(), 2u);
}

// An empty answer lists nobody, so it gives no grant to replace: the stored
// members keep their permissions. A list with members replaces the links as
// it always did, a member's dropped grant included.
TEST_F(UserRepositoryTest, AnEmptyStaffAnswerKeepsTheStoredPermissionLinks) {
    auto repository = lookUp<UserRepository>();
    await(repository->insetUsers({userRepositoryStaff(7, "Asha", "1111", 1, "3,5"),
                                  userRepositoryStaff(8, "Bela", "2222", 1, "4")}));
    await(repository->insetUsers({}));
    EXPECT_EQ(await(repository->getActivePermissionIdsForEmployee(7)), (std::set<qint64>{3, 5}));
    EXPECT_EQ(await(repository->getActivePermissionIdsForEmployee(8)), (std::set<qint64>{4}));
    // The new text replaces the old links and is not merged with them: 3 stays and 5 goes.
    await(repository->insetUsers({userRepositoryStaff(7, "Asha", "1111", 1, "3")}));
    EXPECT_EQ(await(repository->getActivePermissionIdsForEmployee(7)), (std::set<qint64>{3}));
}

TEST_F(UserRepositoryTest, AStaffDownloadKeepsTheSessionsMemberSignedInAndNobodyWithoutOne) {
    downloadStaff();
    auto repository = lookUp<UserRepository>();
    // This marks the row only; the preferences below have to be set as well for the mark to
    // survive the next download.
    await(repository->setLoginStatus(1, 1));
    // Signed in: the session holds its store as well as its member of staff.
    preferences->putInt(QStringLiteral("store_id"), 11);
    preferences->putString(QStringLiteral("user_id"), QStringLiteral("1"));
    downloadStaff();
    EXPECT_EQ(await(repository->getLoggedInUser()).userId, 1);
    // The row of member 1 is still marked at this point, so the download has to clear it: without
    // a user_id no member keeps the mark.
    preferences->removeKey(QStringLiteral("user_id"));
    downloadStaff();
    EXPECT_EQ(signedInRows(), 0);
}

TEST_F(UserRepositoryTest, TheSessionsUserIdReadsAsANumberOrMinusOne) {
    auto repository = lookUp<UserRepository>();
    EXPECT_EQ(repository->getLoggedInUserId(), -1);
    // Text that is not wholly a number counts as no user, just like a missing key.
    preferences->putString(QStringLiteral("user_id"), QStringLiteral("x1"));
    EXPECT_EQ(repository->getLoggedInUserId(), -1);
    preferences->putString(QStringLiteral("user_id"), QStringLiteral("21"));
    EXPECT_EQ(repository->getLoggedInUserId(), 21);
}

TEST_F(UserRepositoryTest, RoleNamesMatchTrimmedAndInAnyCaseAndOnlyActiveMembersCount) {
    zt_core::RoleDTO role;
    role.roleID = 9;
    role.roleName = QStringLiteral(" admin ");
    await(lookUp<zt_database::RoleDao>()->insertDto(role));
    auto repository = lookUp<UserRepository>();
    // Asha alone meets both conditions: Bela has role 9 but is inactive, and Chen is active with
    // role 2, for which no role name is found.
    await(repository->insetUsers({userRepositoryStaff(7, "Asha", "1", 1, "", 9), userRepositoryStaff(8, "Bela", "2", 0, "", 9),
                                  userRepositoryStaff(10, "Chen", "3", 1, "", 2)}));
    const auto found = await(repository->getEmployeesByRoleNames({QStringLiteral("Admin"), QStringLiteral("Manager")}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().userId, 7);
    // The blanks are ignored for matching only; the name is returned as stored.
    EXPECT_EQ(await(repository->getRoleNameForUser(7)), std::optional<QString>(QStringLiteral(" admin ")));
    EXPECT_EQ(await(repository->getRoleNameForUser(10)), std::nullopt);
}

TEST_F(UserRepositoryTest, AnUnknownUserIdFailsWithItsId) {
    // Caught by hand because the text is checked as well as the type: the id asked for has to
    // appear in it.
    try {
        await(lookUp<UserRepository>()->getUserInfo(42));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "User not found with user id : 42");
    }
}
