/*
 * Pins how staff replies are read from JSON, covering users, roles, permissions and counters. Each
 * test hands a literal or edited reply to a fromJson reader, then checks the fields it fills, the
 * defaults for missing keys and the JsonReadError thrown for shapes it refuses. Role cases start
 * from one complete role that a test copies and alters. Records that carry the staff password also
 * get a compile-time check that they offer no way to be written as text.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/staff/counter_list_response.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_core/models/staff/user_response.h"

using namespace zt_core;

namespace {

// Built anew on each call, so a case can erase or overwrite keys without touching the next.
// "isActive" is 0 here, the opposite of the default 1, so a reader that ignored the key would be
// noticed.
Json role() {
    return Json::parse(R"({"permissions": [{"permissionID": 3}], "roleID": 2, "roleName": "Cashier", "description": "Till",
                      "isActive": 0, "views": "billing", "actions": "sell", "roleForOrg": "STORE", "displayName": "Cashier"})");
}

// True when either call compiles on a const record; a missing member makes the concept false
// instead of stopping the build.
template <typename Record>
concept HasTextForm = requires(const Record& r) { r.toJson(); } || requires(const Record& r) { r.toString(); };

}  // namespace

TEST(StaffModels, PermissionLinksComeFromTheIdsThatRead) {
    const UserResponse users = UserResponse::fromJson(Json::parse(R"({"employeesList": [
        {"ID": 41, "userName": "asha", "password": "9f86d081", "isActive": 1, "permissions": "3,7,,x,12", "phoneCode": "91"},
        {"ID": 42, "isActive": 0, "permissions": " 5 ,0x10"},
        {"ID": 43, "isActive": 1, "permissions": ""}]})"));
    ASSERT_EQ(users.employeesList.size(), 3u);
    EXPECT_EQ(users.employeesList[0].password, "9f86d081");
    EXPECT_EQ(users.employeesList[0].phoneCode, 91);
    // "3,7,,x,12" gives 3, 7 and 12, with the empty and non-numeric pieces dropped. " 5 ,0x10"
    // gives 5 after trimming and 16 from hexadecimal. User 43 has no ids and so no row. The last
    // member follows the user's own isActive.
    const std::vector<UserPermissionMappingDto> expected{
        {41, 3, true}, {41, 7, true}, {41, 12, true}, {42, 5, false}, {42, 16, false}};
    EXPECT_EQ(UserPermissionMappingDto::linksOf(users.employeesList), expected);
    EXPECT_THROW(UserResponse::fromJson(Json::object()), JsonReadError);
    EXPECT_THROW(UserResponse::fromJson(Json{{"employeesList", {1}}}), JsonReadError);
    // The staff password verifier has no way into a text: no writer, no text form.
    static_assert(!HasTextForm<UserDTO>);
    static_assert(!HasTextForm<UserResponse>);
}

TEST(StaffModels, RolesTakeTheirValuesAsTheyStand) {
    const RoleDTO full = RoleDTO::fromJson(role());
    EXPECT_EQ(full.roleID, 2);
    EXPECT_EQ(full.roleName, "Cashier");
    EXPECT_EQ(full.isActive, 0);
    EXPECT_EQ(full.roleForOrg, "STORE");

    Json bare = role();
    // These three keys may be absent; the table below removes others to show that they may not.
    for (const char* key : {"isActive", "roleForOrg", "displayName"}) bare.erase(key);
    const RoleDTO defaults = RoleDTO::fromJson(bare);
    EXPECT_EQ(defaults.isActive, 1);  // a role without "isActive" is active
    EXPECT_EQ(defaults.roleForOrg, "");
    EXPECT_EQ(defaults.displayName, "");

    const struct {
        const char* key;
        Json value;  // discarded: the key is removed
    } failing[] = {
        {"description", Json(Json::value_t::discarded)}, {"roleID", 3.0},   {"roleID", "2"},
        {"roleName", 5},                                  {"views", nullptr}, {"actions", Json(Json::value_t::discarded)},
        {"isActive", "1"},                                {"roleForOrg", 1},  {"displayName", false},
        {"permissions", Json(Json::value_t::discarded)},  {"permissions", {1}},
    };
    // Every case damages a fresh role in one key, so the throw can only come from that key. Types
    // are strict: a "roleID" of 3.0 is refused although it is whole, and so is the text "2".
    for (const auto& c : failing) {
        Json reply = role();
        if (c.value.is_discarded()) {
            reply.erase(c.key);
        } else {
            reply[c.key] = c.value;
        }
        EXPECT_THROW(RoleResponse::fromJson(Json{{"data", {reply}}}), JsonReadError) << c.key << " " << c.value.dump();
    }
    // Equal roles are not merged: two copies in give two records out.
    EXPECT_EQ(RoleResponse::fromJson(Json{{"data", {role(), role()}}}).data.size(), 2u);
}

TEST(StaffModels, Permissions) {
    const PermissionResponse read = PermissionResponse::fromJson(Json::parse(R"({"permissionsList": [
        {"permissionID": "3", "permissionName": "VOID_ORDER", "displayName": "Void", "isActive": 1}]})"));
    ASSERT_EQ(read.permissionsList.size(), 1u);
    // Unlike a role's "roleID", the permission id may come as text: "3" is read as 3.
    EXPECT_EQ(read.permissionsList[0].permissionID, 3);
    EXPECT_EQ(read.permissionsList[0].permissionDescription, "");
    EXPECT_THROW(PermissionResponse::fromJson(Json{{"permissionsList", nullptr}}), JsonReadError);
}

TEST(StaffModels, CountersKeepTheirCodeAsItCame) {
    const CounterListResponse read = CounterListResponse::fromJson(Json::parse(R"({"status": true, "data": [
        {"counterID": 1, "storeID": 7, "counterName": "Front", "counterCode": 12, "isAvailable": 1, "isActive": 1, "userID": 41},
        {"counterID": "2", "counterName": "Back", "counterCode": "B-2"},
        {"counterID": 3, "counterCode": null}]})"));
    ASSERT_TRUE(read.data);
    ASSERT_EQ(read.data->size(), 3u);
    EXPECT_EQ((*read.data)[0].counterCodeText(), "12");
    EXPECT_EQ((*read.data)[1].counterCodeText(), "B-2");
    EXPECT_EQ((*read.data)[2].counterCodeText(), std::nullopt);
    // The numeric code is written back as 12, not "12"; only counterCodeText() turns it into text.
    // The exact dump also fixes the key order and shows absent texts written as empty ones.
    EXPECT_EQ((*read.data)[0].toJson().dump(),
              R"({"counterID":1,"storeID":7,"counterType":"","counterName":"Front","counterCode":12,)"
              R"("counterDescription":"","isAvailable":1,"isActive":1,"userID":41})");
    EXPECT_EQ(CounterListResponse::fromJson(read.toJson()).toJson().dump(), read.toJson().dump());

    // A missing "data" key leaves the list unset and still reads, while an explicit null, a text
    // or a null element throws.
    const CounterListResponse none = CounterListResponse::fromJson(Json{{"status", true}});
    EXPECT_FALSE(none.data);
    EXPECT_EQ(none.toJson().dump(), R"({"status":true,"data":null})");
    EXPECT_THROW(CounterListResponse::fromJson(Json{{"data", nullptr}}), JsonReadError);
    EXPECT_THROW(CounterListResponse::fromJson(Json{{"data", "x"}}), JsonReadError);
    EXPECT_THROW(CounterListResponse::fromJson(Json{{"data", {nullptr}}}), JsonReadError);
}
