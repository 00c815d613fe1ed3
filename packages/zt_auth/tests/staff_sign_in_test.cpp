/*
 * Checks staff sign-in, logout and device reset against the simulated back office and a real
 * database file; the digest test alone needs neither. Tests about employees call downloadStaff
 * first, so that the employee table has the rows which sign-in and loginStatusOf work on. Use
 * cases are awaited and their answer variant is read. Cubits get a StateLog before the action is
 * called, because the log holds just the states emitted after it connects.
 */
#include <gtest/gtest.h>

#include "staff_test_fixture.h"
#include "tools/backoffice_sim/core/faults.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_auth/staff/staff_use_cases.h"
#include "zt_core/services/password_encryption.h"
#include "zt_testing/log_capture.h"

using zt_testing::await;

TEST(StaffPasswordDigest, IsTheBackOfficesFiveStepChainInLowerCaseHex) {
    // The expected digest is a literal, so a change to any step, to their order or to the letter
    // case of the hex fails here.
    EXPECT_EQ(zt_core::PasswordEncryption::password("1234"), "185e4c934cbaf0be1a2d16925a43b1c0575d1b47");
}

class StaffSignIn : public StaffSignInTest {};

TEST_F(StaffSignIn, TheUserNameInAnyCaseAndAPasswordWithBlanksAroundItSignInTheSameEmployee) {
    downloadStaff();
    struct Case {
        const char* userName;
        const char* password;
        const char* error;  // none: signs in Anna
        const char* why;
    } cases[] = {
        {"Anna", "2468", nullptr, "as stored"},
        {"ANNA", "2468", nullptr, "the name in capitals"},
        {"anna", "2468", nullptr, "the name in small letters"},
        {"  Anna ", " 2468  ", nullptr, "blanks around both are not part of them"},
        {"Anna", "2469", "Incorrect username or password.", "a wrong password"},
        {"Anna", "2 468", "Incorrect username or password.", "a blank inside the password counts"},
        {"Ann", "2468", "Incorrect username or password.", "a part of the name is no name"},
        {"", "2468", "Incorrect username or password.", "no name finds nobody"},
        {"Meera", "0000", "Incorrect username or password.", "an inactive member cannot sign in"},
    };
    const auto login = inject<zt_auth::EmployeeLoginUseCase>();
    // The rows share one database and run in order: Anna is still signed in from the first row
    // when the next three sign her in again, so a repeated sign-in has to succeed too.
    for (const Case& c : cases) {
        // The password comes first and the user name second; swapped arguments would still
        // compile.
        const auto answer = await(login->call(c.password, c.userName));
        if (!c.error) {
            const auto* user = std::get_if<zt_core::Result<zt_core::UserInfo>>(&answer);
            ASSERT_NE(user, nullptr) << c.why;
            // The answer carries the stored spelling, not the typed one: "ANNA" and "  Anna " both
            // come back as "Anna".
            EXPECT_EQ(user->data.userName, "Anna") << c.why;
            EXPECT_EQ(user->data.userId, 2) << c.why;
            EXPECT_EQ(loginStatusOf("Anna"), 1) << c.why;
            // Admin's row is read as well, so a write that flagged the whole table would not pass.
            EXPECT_EQ(loginStatusOf("Admin"), 0) << c.why;
        } else {
            const auto* error = std::get_if<zt_core::Error<zt_core::UserInfo>>(&answer);
            ASSERT_NE(error, nullptr) << c.why;
            EXPECT_EQ(error->message, c.error) << c.why;
            EXPECT_EQ(error->code, -1) << c.why;
        }
    }
}

TEST_F(StaffSignIn, NeitherThePasswordNorItsDigestIsLogged) {
    downloadStaff();
    zt_testing::LogCapture capture;
    const auto login = inject<zt_auth::EmployeeLoginUseCase>();
    // One refused and one granted sign-in, so the log lines of both outcomes are searched.
    await(login->call("2469", "Anna"));
    await(login->call("2468", "Anna"));
    const QString digest = zt_core::PasswordEncryption::password("2468");
    for (const auto& event : capture.logs().events) {
        const QString text = event.toLine();
        EXPECT_FALSE(text.contains("2468")) << text.toStdString();
        EXPECT_FALSE(text.contains(digest)) << text.toStdString();
    }
}

TEST_F(StaffSignIn, TheEmployeeListComesInTableOrder) {
    downloadStaff();
    const auto users = await(inject<zt_auth::GetUsersUseCase>()->call());
    QStringList names;
    for (const auto& u : users) names << u.userName;
    // Meera is listed although she is inactive: the list does not filter by activity, sign-in
    // does.
    EXPECT_EQ(names, QStringList({"Admin", "Anna", "Meera"}));
}

TEST_F(StaffSignIn, StaffLogoutSignsOutOfTableAndSessionAndAFailedWriteKeepsTheUserSignedIn) {
    downloadStaff();
    ASSERT_TRUE(zt_core::isResult(await(inject<zt_auth::EmployeeLoginUseCase>()->call("2468", "Anna"))));
    // The session user is set by hand, so that the logout below has something to keep or to clear.
    session().setUserId("2");
    session().setUserName("Anna");

    // No employee 99: nothing was written, so the session keeps its user and
    // the page is told.
    zt_auth::LogoutCubit failing;
    StateLog<zt_auth::LogoutCubit> failed(failing);
    await(failing.userLogout(99));
    // A staff logout emits one state and no loading state, unlike the device reset below, which
    // emits two.
    ASSERT_EQ(failed.states.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<zt_auth::LogoutFail>(failed.states[0]));
    EXPECT_EQ(session().userId(), QString("2"));
    EXPECT_EQ(session().userName(), QString("Anna"));
    EXPECT_EQ(loginStatusOf("Anna"), 1);

    // A new cubit with its own log keeps the earlier LogoutFail out of the count.
    zt_auth::LogoutCubit cubit;
    StateLog<zt_auth::LogoutCubit> log(cubit);
    await(cubit.userLogout(2));
    ASSERT_EQ(log.states.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<zt_auth::UserLogoutSuccess>(log.states[0]));
    EXPECT_FALSE(session().userId().has_value());
    EXPECT_FALSE(session().userName().has_value());
    EXPECT_EQ(loginStatusOf("Anna"), 0);
    // The stored preference must go together with the session's value, or the user id would
    // outlast the logout.
    EXPECT_EQ(preferences->getString("user_id"), std::nullopt);
}

TEST_F(StaffSignIn, ADeviceResetShowsLoadingThenTheBackOfficesAnswer) {
    session().setStoreID(kStore);
    struct Case {
        const char* fault;  // none: the simulator answers
        bool released;
    } cases[] = {{nullptr, true}, {"POST v1/merchant/*/resetDevice=status:500", false},
                 {"POST v1/merchant/*/resetDevice=drop", false}};
    for (const auto& c : cases) {
        // The simulator is shared by the rows, so the fault of one row must be gone before the
        // next one runs.
        office->clearFaults();
        if (c.fault) {
            // A fault text that is not accepted stops the test here; otherwise the row would run
            // against a simulator without the fault.
            ASSERT_TRUE(office->addFault(QString::fromLatin1(c.fault)));
        }
        zt_auth::LogoutCubit cubit;
        StateLog<zt_auth::LogoutCubit> log(cubit);
        await(cubit.resetDevice(QString::number(kStore), "7"));
        ASSERT_EQ(log.states.size(), 2u) << (c.fault ? c.fault : "none");
        EXPECT_TRUE(std::holds_alternative<zt_auth::LogoutLoading>(log.states[0]));
        EXPECT_EQ(std::holds_alternative<zt_auth::LogoutSuccess>(log.states[1]), c.released);
        EXPECT_EQ(std::holds_alternative<zt_auth::LogoutFail>(log.states[1]), !c.released);
    }
    // A reset touches nothing local: the session still has its store.
    EXPECT_EQ(session().storeID(), kStore);
}
