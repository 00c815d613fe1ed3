#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// "password" is the verifier the staff login compares an encoded typed
// password against: the record has no text form and no writer, so it reaches
// no log line, screen or JSON text; only the employee table stores it.
#define ZT_USER_DTO_FIELDS(F)                 \
    F(Int, ID, "ID")                          \
    F(Text, userName, "userName")             \
    F(Text, userType, "userType")             \
    F(Text, password, "password")             \
    F(Text, firstName, "firstName")           \
    F(Text, middleName, "middleName")         \
    F(Text, lastName, "lastName")             \
    F(Int, phoneCode, "phoneCode")            \
    F(Text, phone, "phone")                   \
    F(Text, email, "email")                   \
    F(Text, gender, "gender")                 \
    F(Int, roleID, "roleID")                  \
    F(Int, isActive, "isActive")              \
    F(Text, photolocation, "photolocation")   \
    F(Text, permissions, "permissions")       \
    F(Text, storeList, "storeList")           \
    F(Text, wareList, "wareList")

// One employee of the store; "permissions" holds the permission ids, joined by ",".
struct UserDTO {
    ZT_USER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static UserDTO fromJson(const Json& json);
};

#define ZT_USER_RESPONSE_FIELDS(F) F(RequiredList<UserDTO>, employeesList, "employeesList")

// The reply of the employee download.
struct UserResponse {
    ZT_USER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static UserResponse fromJson(const Json& json);
};

// One user-to-permission link of the mapping table.
struct UserPermissionMappingDto {
    qint64 userID = -1;
    qint64 permissionID = -1;
    bool isActive = false;

    bool operator==(const UserPermissionMappingDto&) const = default;

    // The links of every user, in order: one per piece of "permissions" that
    // reads as an integer ("3,7,,x,12" gives 3, 7 and 12), active exactly when
    // the user's isActive is 1.
    static std::vector<UserPermissionMappingDto> linksOf(const std::vector<UserDTO>& users);
};

}  // namespace zt_core
