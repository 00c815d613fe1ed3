#include <cstdint>
#include <limits>

#include "zt_core/models/staff/counter_list_response.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(UserDTO, ZT_USER_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(UserResponse, ZT_USER_RESPONSE_FIELDS)

std::vector<UserPermissionMappingDto> UserPermissionMappingDto::linksOf(const std::vector<UserDTO>& users) {
    std::vector<UserPermissionMappingDto> links;
    for (const UserDTO& user : users) {
        for (const QString& piece : user.permissions.split(QLatin1Char(','))) {
            if (const auto permissionID = parseIntegerText(piece.toStdString())) {
                links.push_back({user.ID, *permissionID, user.isActive == 1});
            }
        }
    }
    return links;
}

namespace {

// The role's values as they stand: a missing value or one of another kind fails.
const Json& roleValue(const Json& json, const char* key) {
    const Json* value = MapParse::lookup(json, key);
    if (!value) throw JsonReadError(std::string("Expected a value under key : ") + key + ", found null");
    return *value;
}

qint64 roleInteger(const Json& value, const char* key) {
    const bool fits = value.is_number_integer() &&
                      (!value.is_number_unsigned() ||
                       value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()));
    if (!fits) throw JsonReadError(std::string("Expected an integer under key : ") + key);
    return value.get<qint64>();
}

QString roleText(const Json& value, const char* key) {
    if (!value.is_string()) throw JsonReadError(std::string("Expected a text under key : ") + key);
    return QString::fromStdString(value.get<std::string>());
}

QString roleTextOrEmpty(const Json& json, const char* key) {
    const Json* value = MapParse::lookup(json, key);
    return value ? roleText(*value, key) : QString();
}

}  // namespace

RoleDTO RoleDTO::fromJson(const Json& json) {
    RoleDTO role;
    (void)MapParse::requiredList(json, "permissions", &PermissionDTO::fromJson);
    role.roleID = roleInteger(roleValue(json, "roleID"), "roleID");
    role.roleName = roleText(roleValue(json, "roleName"), "roleName");
    role.description = roleText(roleValue(json, "description"), "description");
    if (const Json* isActive = MapParse::lookup(json, "isActive")) role.isActive = roleInteger(*isActive, "isActive");
    (void)roleText(roleValue(json, "views"), "views");
    (void)roleText(roleValue(json, "actions"), "actions");
    role.roleForOrg = roleTextOrEmpty(json, "roleForOrg");
    role.displayName = roleTextOrEmpty(json, "displayName");
    return role;
}

RoleResponse RoleResponse::fromJson(const Json& json) {
    return RoleResponse{MapParse::requiredList(json, "data", &RoleDTO::fromJson)};
}

ZT_DEFINE_FROM_JSON(PermissionDTO, ZT_PERMISSION_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(PermissionResponse, ZT_PERMISSION_RESPONSE_FIELDS)

std::optional<QString> CounterData::counterCodeText() const {
    if (counterCode.is_null()) return std::nullopt;
    return QString::fromStdString(jsonTextForm(counterCode));
}

ZT_DEFINE_FROM_JSON(CounterData, ZT_COUNTER_DATA_FIELDS)
ZT_DEFINE_TO_JSON(CounterData, ZT_COUNTER_DATA_FIELDS)

CounterListResponse CounterListResponse::fromJson(const Json& json) {
    CounterListResponse response;
    response.status = MapParse::parseBool(json, "status");
    if (MapParse::hasKey(json, "data")) response.data = MapParse::requiredList(json, "data", &CounterData::fromJson);
    return response;
}

ZT_DEFINE_TO_JSON(CounterListResponse, ZT_COUNTER_LIST_RESPONSE_FIELDS)

}  // namespace zt_core
