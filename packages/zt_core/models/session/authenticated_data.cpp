/*
 * Turns a login reply into session data, cutting each store down to the four values a store choice
 * needs.
 */
#include "zt_core/models/session/authenticated_data.h"

namespace zt_core {

AuthenticatedData AuthenticatedData::fromLogin(const LoginResponse& login) {
    AuthenticatedData data;
    data.userID = login.userID;
    data.chainID = login.chainID;
    data.industry = IndustryFactory::getIndustry(login.industry, login.industrySubType);
    data.stores = storeItemsOf(login.storeList);
    data.isAdmin = login.isAdmin > 0;
    data.roleID = login.roleID;
    return data;
}

std::vector<StoreItem> AuthenticatedData::storeItemsOf(const std::vector<Store>& stores) {
    std::vector<StoreItem> items;
    items.reserve(stores.size());
    // Values are matched by position, so their order must follow the declaration of StoreItem; two
    // of its members are ids of the same type.
    for (const Store& store : stores) items.push_back({store.storeID, store.storeName, store.address, store.regionID});
    return items;
}

}  // namespace zt_core
