#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/catalogue/industry.h"
#include "zt_core/models/session/sign_in_responses.h"

namespace zt_core {

// One store offered for selection after a login.
struct StoreItem {
    qint64 storeID = -1;
    QString storeName;
    QString address;
    qint64 regionID = -1;

    bool operator==(const StoreItem&) const = default;
};

// What a merchant login leaves for the session and the store choice.
struct AuthenticatedData {
    qint64 userID = -1;
    qint64 chainID = -1;
    Industry industry;
    std::vector<StoreItem> stores;
    bool isAdmin = false;
    qint64 roleID = -1;

    // An administrator is an "isAdmin" above 0, so the -1 of a missing or
    // unreadable value is not one. Throws UnknownIndustryTypeError when the
    // industry text is no industry type's code: the login cannot go on.
    static AuthenticatedData fromLogin(const LoginResponse& login);
    // The stores of a sign-in answer, in the server's order.
    static std::vector<StoreItem> storeItemsOf(const std::vector<Store>& stores);
};

}  // namespace zt_core
