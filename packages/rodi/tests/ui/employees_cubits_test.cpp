// The staff and permission holders and the staff screens' texts, over the
// real repositories and a SQLite file the first-sync steps filled from the
// simulator on loopback, with rows a back office could also send added.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "employees_fixture.h"
#include "rodi/app/ui/catalog/employees/employee_detail_body.h"
#include "rodi/domain/catalog/employee_permission_cubit.h"
#include "rodi/domain/catalog/employee_texts.h"
#include "rodi/domain/catalog/employees_cubit.h"
#include "zt_testing/test_support.h"

namespace rodi::employees_cubits_test {

using employees_test::EmployeesTest;
using zt_testing::await;
using zt_testing::spinUntil;

QStringList firstNames(const EmployeesCubit& cubit) {
    QStringList names;
    if (const auto* shown = std::get_if<EmployeesLoaded>(&cubit.state()))
        for (const auto& employee : shown->employees) names << employee.firstName;
    return names;
}

QStringList shownNames(const EmployeePermissionCubit& cubit) {
    QStringList names;
    if (const auto* shown = std::get_if<EmployeePermissionLoaded>(&cubit.state()))
        for (const auto& permission : shown->permissions) names << permission.displayName.value_or(QString());
    return names;
}

// What one employee is shown for each permission id: "Enabled" or "Disabled".
std::map<qint64, QString> statuses(const EmployeePermissionCubit& cubit) {
    std::map<qint64, QString> out;
    if (const auto* shown = std::get_if<EmployeePermissionLoaded>(&cubit.state()))
        for (const auto& p : shown->permissions)
            out[p.permissionID] = EmployeePermissionCubit::isEnabled(p, shown->activePermissionIds) ? "Enabled" : "Disabled";
    return out;
}

TEST(EmployeeTexts, TileTitleSubtitleAndNameLeaveOutWhatIsMissing) {
    struct Case {
        const char* first;
        const char* last;
        const char* user;
        const char* title;
        const char* subtitle;
        const char* name;
    };
    const Case cases[] = {
        {"Asha", "", "asha01", "Asha [asha01]", "Asha", "Asha"},
        {"Asha", "", "", "Asha", "Asha", "Asha"},
        {"", "", "asha01", "[asha01]", "", ""},
        {"", "", "", "", "", ""},
        {"", "Rao", "asha01", "[asha01]", "Rao", "Rao"},
        // Blanks around a name or a user name are no part of the title.
        {"  Asha ", "", " asha01 ", "Asha [asha01]", "Asha", "  Asha "},
        {"Asha", "Rao", "asha01", "Asha [asha01]", "Asha Rao", "Asha Rao"},
    };
    for (const Case& c : cases) {
        zt_core::UserDetail employee;
        employee.firstName = c.first;
        employee.lastName = c.last;
        employee.userName = c.user;
        SCOPED_TRACE(std::string(c.first) + "|" + c.last + "|" + c.user);
        EXPECT_EQ(employee_texts::tileTitle(employee), c.title);
        EXPECT_EQ(employee_texts::tileSubtitle(employee), c.subtitle);
        EXPECT_EQ(employee_texts::fullName(employee), c.name);
    }
    EXPECT_EQ(employee_texts::valueOrDash(""), "-");
    EXPECT_EQ(employee_texts::valueOrDash("9000000001"), "9000000001");
}

TEST_F(EmployeesTest, EveryStoredEmployeeIsListedOnceHoweverOftenTheyAreFetched) {
    EmployeesCubit cubit;
    await(cubit.fetchEmployees());
    EXPECT_EQ(firstNames(cubit), (QStringList{"Admin", "Anna", "Ravi", "Meera"}));  // the inactive Meera too
    // A second fetch replaces the list: it once appended to it, and everyone showed twice.
    await(cubit.fetchEmployees());
    EXPECT_EQ(firstNames(cubit), (QStringList{"Admin", "Anna", "Ravi", "Meera"}));
    const auto& admin = std::get<EmployeesLoaded>(cubit.state()).employees.front();
    EXPECT_EQ(admin.id, 1);
    EXPECT_EQ(admin.userName, "Admin");
    EXPECT_EQ(admin.email, "admin@demo.sellory.example");
}

TEST_F(EmployeesTest, TheFilterMatchesFirstNamesAsTypedInAnyCase) {
    addEmployee(21, "asha01", "Asha");
    addEmployee(22, "prashant", "Prashant", "Iyer");
    addEmployee(23, "ashless", "");  // no first name: its user name holds "ash", and still it never matches
    EmployeesCubit cubit;
    await(cubit.fetchEmployees());
    struct Case {
        const char* text;
        QStringList shown;
    };
    const QStringList everyone{"Admin", "Anna", "Ravi", "Meera", "Asha", "Prashant", ""};
    const Case cases[] = {
        {"ash", {"Asha", "Prashant"}},
        {"ASH", {"Asha", "Prashant"}},
        {"a", {"Admin", "Anna", "Ravi", "Meera", "Asha", "Prashant"}},
        {" ash", {}},  // as typed: a leading blank is not trimmed away
        {"zz", {}},
        {"", everyone},  // an empty text shows everyone again, the one without first name too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cubit.filterEmployees(c.text);
        EXPECT_EQ(firstNames(cubit), c.shown);
    }
    // A text typed while the staff is read still holds for what it shows.
    cubit.filterEmployees("ash");
    await(cubit.fetchEmployees());
    EXPECT_EQ(firstNames(cubit), (QStringList{"Asha", "Prashant"}));
}

TEST_F(EmployeesTest, AFailedStaffReadIsAnErrorNotASpinnerForGood) {
    sql("DROP TABLE employee_entity");
    EmployeesCubit cubit;
    QSignalSpy changes(&cubit, &zt_core::StateNotifier::stateChanged);
    await(cubit.fetchEmployees());
    const auto* error = std::get_if<EmployeesError>(&cubit.state());
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->message.contains("employee_entity")) << error->message.toStdString();
    EXPECT_EQ(changes.count(), 2);  // Loading, then the error
}

// A permission open to all is Enabled for everyone (as the sale's permission
// check holds it); one that is not is Enabled only with an active mapping.
TEST_F(EmployeesTest, EachPermissionIsEnabledByItsOwnFlagOrAnActiveMapping) {
    addPermission(18, "ISSUE_CREDIT", "Issue credit", "Give a customer credit", false);
    grant(2, 18);         // Anna holds it
    grant(3, 18, false);  // Ravi's mapping is switched off
    struct Case {
        qint64 employee;
        std::map<qint64, QString> shown;
    };
    const QString on = "Enabled", off = "Disabled";
    const Case cases[] = {
        {3, {{1, on}, {2, on}, {3, on}, {4, off}, {5, off}, {6, off}, {7, off}, {8, off}, {9, off}, {18, off}}},  // Ravi
        {1, {{1, on}, {2, on}, {3, on}, {4, on}, {5, off}, {6, off}, {7, off}, {8, off}, {9, off}, {18, off}}},   // Admin
        {2, {{1, on}, {2, on}, {3, on}, {4, off}, {5, off}, {6, off}, {7, off}, {8, off}, {9, off}, {18, on}}},   // Anna
        {999, {{1, on}, {2, on}, {3, on}, {4, off}, {5, off}, {6, off}, {7, off}, {8, off}, {9, off}, {18, off}}},  // no such employee
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.employee);
        EmployeePermissionCubit cubit;
        await(cubit.fetchEmployeePermission(c.employee));
        ASSERT_TRUE(std::holds_alternative<EmployeePermissionLoaded>(cubit.state()));
        EXPECT_EQ(std::get<EmployeePermissionLoaded>(cubit.state()).employeeId, c.employee);
        EXPECT_EQ(statuses(cubit), c.shown);
    }
}

// The simulator's own staff as one real first sync of the restaurant (12),
// where Ravi works, stores it, with nothing added: Ravi and the admin show
// the rights the listing gives them. The retail store's sync lists no Ravi.
TEST_F(EmployeesTest, OneFirstSyncOfTheRestaurantGivesRaviAndTheAdminTheirRights) {
    sql("DELETE FROM employee_entity");
    sql("DELETE FROM users_permissions_mapping_entity");
    sql("DELETE FROM permission_entity");
    download<zt_sync::SyncEmployee>();  // the retail store, 11
    EmployeesCubit staff;
    await(staff.fetchEmployees());
    EXPECT_EQ(firstNames(staff), (QStringList{"Admin", "Anna", "Meera"}));

    sql("DELETE FROM employee_entity");
    sql("DELETE FROM users_permissions_mapping_entity");
    zt_auth::SessionManager::instance().setStoreID(12);
    download<zt_sync::SyncEmployeePermission>();
    download<zt_sync::SyncEmployee>();
    await(staff.fetchEmployees());
    EXPECT_EQ(firstNames(staff), (QStringList{"Admin", "Ravi", "Meera"}));
    const QString on = "Enabled", off = "Disabled";
    const std::pair<qint64, std::map<qint64, QString>> cases[] = {
        {3, {{1, on}, {2, on}, {3, on}, {4, off}, {5, off}, {6, off}, {7, off}, {8, off}, {9, off}}},  // Ravi
        {1, {{1, on}, {2, on}, {3, on}, {4, on}, {5, off}, {6, off}, {7, off}, {8, off}, {9, off}}},   // Admin
    };
    for (const auto& [employee, shown] : cases) {
        SCOPED_TRACE(employee);
        EmployeePermissionCubit cubit;
        await(cubit.fetchEmployeePermission(employee));
        EXPECT_EQ(statuses(cubit), shown);
    }
}

// Choosing one employee and then another before the first answer came: only
// the second one's answer is shown (the first once showed the second's name
// with the first's permissions when the answers crossed).
TEST_F(EmployeesTest, AnAnswerForAnEarlierChoiceIsDropped) {
    EmployeePermissionCubit cubit;
    std::vector<std::optional<qint64>> loadedFor;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] {
        if (const auto* shown = std::get_if<EmployeePermissionLoaded>(&cubit.state())) loadedFor.push_back(shown->employeeId);
    });
    auto admin = cubit.fetchEmployeePermission(1);
    auto ravi = cubit.fetchEmployeePermission(3);
    await(std::move(admin));
    await(std::move(ravi));
    EXPECT_EQ(loadedFor, (std::vector<std::optional<qint64>>{3}));
    EXPECT_EQ(statuses(cubit).at(4), "Disabled");  // Ravi's, not the admin's
    // The same for the other order of reads and the whole list.
    loadedFor.clear();
    auto all = cubit.fetchAllPermissions();
    auto adminAgain = cubit.fetchEmployeePermission(1);
    await(std::move(all));
    await(std::move(adminAgain));
    EXPECT_EQ(loadedFor, (std::vector<std::optional<qint64>>{1}));
    EXPECT_EQ(statuses(cubit).at(4), "Enabled");
}

TEST_F(EmployeesTest, FailedReadsAreErrorsOfTheEmployeeAskedFor) {
    struct Case {
        const char* what;
        const char* drop;
        bool mappingRead;
    };
    const Case cases[] = {
        {"the mappings", "users_permissions_mapping_entity", true},
        {"the permissions", "permission_entity", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql(std::string("DROP TABLE IF EXISTS ") + c.drop);
        EmployeePermissionCubit cubit;
        await(cubit.fetchEmployeePermission(3));
        const auto* error = std::get_if<EmployeePermissionError>(&cubit.state());
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->message.contains(c.drop)) << error->message.toStdString();
        EXPECT_EQ(error->employeeId, 3);
        if (c.mappingRead) {
            // The whole list reads no mapping, so it still loads.
            await(cubit.fetchAllPermissions());
            EXPECT_TRUE(std::holds_alternative<EmployeePermissionLoaded>(cubit.state()));
        }
    }
}

TEST_F(EmployeesTest, ThePermissionListFiltersAsTypedOnDisplayNameOrDescription) {
    addPermission(18, "REFUND_CASH", "Cash back", "Pay a REFUND in cash", false);
    addPermission(19, "DOUBLE_BLANK", "Two  blanks", "A name with two blanks", false);
    EmployeePermissionCubit cubit;
    await(cubit.fetchAllPermissions());
    const QStringList all{"Billing", "Manage day", "Revert day", "Real-time discount", "Disable hold order",
                          "Disable deleting a held order", "Refund by credit note only",
                          "Stock in through requisitions only", "Stock in through transfers only", "Cash back", "Two  blanks"};
    ASSERT_EQ(shownNames(cubit), all);
    EXPECT_TRUE(std::get<EmployeePermissionLoaded>(cubit.state()).activePermissionIds.empty());
    struct Case {
        const char* text;
        QStringList shown;
    };
    const Case cases[] = {
        {"refund", {"Refund by credit note only", "Cash back"}},  // the name or the description, any case
        {"REFUND", {"Refund by credit note only", "Cash back"}},
        {"till", {"Billing", "Real-time discount"}},              // descriptions only
        {"  ", {"Two  blanks"}},                                   // blanks filter on blanks, not trimmed
        {"no such right", {}},
        {"", all},                                                 // cleared: all again, in the order read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cubit.filterEmployeePermission(c.text);
        EXPECT_EQ(shownNames(cubit), c.shown);
    }
}

TEST(EmployeeDetailFilter, TrimmedAnyCaseAndBlanksKeepAll) {
    const auto permission = [](qint64 id, const char* shown, std::optional<QString> about) {
        zt_core::Permission p;
        p.permissionID = id;
        p.displayName = QString::fromUtf8(shown);
        p.permissionDescription = std::move(about);
        return p;
    };
    const std::vector<zt_core::Permission> all = {permission(1, "Billing", QString("Sell at the till")),
                                                  permission(2, "Refund by credit note only", std::nullopt),
                                                  permission(3, "Manage day", QString("Open the DAY"))};
    struct Case {
        const char* text;
        std::vector<qint64> shown;
    };
    const Case cases[] = {
        {"   ", {1, 2, 3}}, {"", {1, 2, 3}}, {"  REFUND ", {2}}, {"day", {3}}, {"till", {1}}, {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<qint64> ids;
        for (const auto& p : EmployeeDetailBody::filtered(all, c.text)) ids.push_back(p.permissionID);
        EXPECT_EQ(ids, c.shown);
    }
}

}  // namespace rodi::employees_cubits_test
