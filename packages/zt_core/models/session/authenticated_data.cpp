#include "zt_core/models/session/authenticated_data.h"

namespace zt_core {

AuthenticatedData AuthenticatedData::fromLogin(const LoginResponse& login) {
    AuthenticatedData data;
    data.userID = login.userID;
    data.chainID = login.chainID;
    data.industry = IndustryFactory::getIndustry(login.industry, login.industrySubType);
    data.stores.reserve(login.storeList.size());
    for (const Store& store : login.storeList) {
        data.stores.push_back({store.storeID, store.storeName, store.address, store.regionID});
    }
    data.isAdmin = login.isAdmin > 0;
    data.roleID = login.roleID;
    return data;
}

}  // namespace zt_core
