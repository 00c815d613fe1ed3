#include "zt_core/models/user/user_info.h"

namespace zt_core {

Json UserInfo::toJson() const {
    Json j = Json::object();
    j["userId"] = userId;
    j["userName"] = userName;
    return j;
}

}  // namespace zt_core
