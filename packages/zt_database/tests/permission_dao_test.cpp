/*
 * Joins employees to permissions through grants and checks who counts as a holder, then covers
 * name limits, upserts and roles. It is one long test on shared rows, so the order matters: later
 * steps change grants and permissions that earlier checks rely on.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/permission_dao.h"
#include "zt_database/daos/user_permission_mapping_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// The name is also used as the display name, so the long names below lengthen both texts.
zt_core::PermissionDTO permissionDaoRecord(qint64 id, const QString& name, qint64 active = 1) {
    zt_core::PermissionDTO p;
    p.permissionID = id;
    p.permissionName = name;
    p.permissionForOrg = "ORG";
    p.displayName = name;
    p.isActive = active;
    return p;
}

zt_core::UserDTO permissionDaoEmployee(qint64 id, const QString& name, qint64 active = 1) {
    zt_core::UserDTO u;
    u.ID = id;
    u.userName = name;
    u.isActive = active;
    return u;
}

QStringList permissionDaoNames(const std::vector<Employees>& list) {
    QStringList out;
    for (const auto& e : list) out << e.userName;
    return out;
}

class PermissionDaoTest : public OfflineWorkTest {};

}  // namespace

TEST_F(PermissionDaoTest, HoldersOfAPermissionAndTheRevertRight) {
    PermissionDao permissions(db);
    EmployeeDao employees(db);
    UserPermissionMappingDao grants(db);
    await(permissions.insertFromNetwork({permissionDaoRecord(1, "MANAGE_DAY"), permissionDaoRecord(2, "manage_revert_day"),
                                         permissionDaoRecord(3, "MANAGE_REVERT_DAY", 0)}));
    await(employees.insertFromNetwork({permissionDaoEmployee(10, "asha"), permissionDaoEmployee(11, "ravi"),
                                       permissionDaoEmployee(12, "gone", 0)}));
    // Each entry is employee id, permission id and active flag. Ravi (11) has an inactive grant
    // for permission 1 and an active one for permission 3, which is itself inactive.
    await(grants.insertFromNetwork({{10, 1, true}, {11, 1, false}, {12, 1, true}, {10, 2, true}, {11, 3, true}}));

    // An inactive employee or grant drops out; the permission's own flag does not count.
    EXPECT_EQ(permissionDaoNames(await(grants.getEmployeeListByPermission("MANAGE_DAY"))), QStringList({"asha"}));
    EXPECT_EQ(permissionDaoNames(await(grants.getEmployeeListByPermission("MANAGE_REVERT_DAY"))), QStringList({"ravi"}));
    EXPECT_TRUE(await(grants.getEmployeeListByPermission("NONE")).empty());
    EXPECT_FALSE(await(grants.hasPermission(10)));  // "manage_revert_day" is another name
    EXPECT_TRUE(await(grants.hasPermission(11)));   // an inactive permission held by an active grant
    // Of ravi's two grants only the active one counts, although the permission it leads to is
    // inactive.
    EXPECT_EQ(await(grants.getPermissionsByUser(11)).size(), 1u);
    EXPECT_EQ(await(grants.getMappingsByUser(11)).size(), 2u);  // inactive grants too

    // A grant pair written twice is one row, holding the later flag.
    await(grants.insert({10, 1, false}));
    // The batch wrote five pairs and the count is still five. With asha's grant off, MANAGE_DAY
    // has no holder left: ravi's grant is off and employee 12 is inactive.
    EXPECT_EQ(count("users_permissions_mapping_entity"), 5);
    EXPECT_TRUE(permissionDaoNames(await(grants.getEmployeeListByPermission("MANAGE_DAY"))).isEmpty());

    // Name bounds, and an upsert by id.
    await(permissions.insertDto(permissionDaoRecord(4, QString(255, 'P'))));
    EXPECT_THROW(await(permissions.insertDto(permissionDaoRecord(5, QString(256, 'P')))), InvalidDataException);
    await(permissions.insertDto(permissionDaoRecord(1, "MANAGE_DAY_2")));
    // Three permissions were seeded, id 4 was added with the longest allowed name of 255
    // characters, id 5 was refused at 256, and id 1 was renamed in place: 3 + 1 = 4.
    EXPECT_EQ(await(permissions.getAll()).size(), 4u);

    RoleDao roles(db);
    zt_core::RoleDTO role;
    role.roleID = 7;
    role.roleName = "Cashier";
    role.isActive = 2;
    await(roles.insertDto(role));
    ASSERT_EQ(await(roles.getAll()).size(), 1u);
    // A role flag of 2 reads as inactive, so being above zero is not enough here.
    EXPECT_FALSE(await(roles.getAll()).front().isActive);
    EXPECT_EQ(count("role_permissions_mapping_entity"), 0);
}
