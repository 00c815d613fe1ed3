/*
 * Copies the back office's wallet answer into plain structs, one MapParse call for each key. Both
 * readers build a fresh record and return it by value, so they share no state and can be called in
 * either order.
 */
#include "zt_core/models/sale/customer_wallet.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

// Every member is assigned, so the -1 and 0 initialisers in the struct do not survive the read;
// what an absent key gives is decided by the MapParse helper used for it. A new member needs its
// own line here or it keeps its initialiser.
CustomerWallet CustomerWallet::fromJson(const Json& map) {
    CustomerWallet r;
    r.walletID = MapParse::parseInt(map, "walletID");
    r.walletGUID = MapParse::parseString(map, "walletGUID");
    r.accountID = MapParse::parseInt(map, "accountID");
    r.accountName = MapParse::parseString(map, "accountName");
    r.employeeID = MapParse::parseInt(map, "employeeID");
    r.customerID = MapParse::parseInt(map, "customerID");
    r.userType = MapParse::parseString(map, "userType");
    r.balance = MapParse::parseDouble(map, "balance");
    // Times stay as the received text in local and UTC form; nothing is parsed or converted here.
    r.creationTimeLocal = MapParse::parseString(map, "creationTimeLocal");
    r.creationTimeUTC = MapParse::parseString(map, "creationTimeUTC");
    r.timezone = MapParse::parseString(map, "timezone");
    r.lastUpdatedAtLocal = MapParse::parseString(map, "lastUpdatedAtLocal");
    r.lastUpdatedAtUTC = MapParse::parseString(map, "lastUpdatedAtUTC");
    r.lastTransactionID = MapParse::parseString(map, "lastTransactionID");
    r.lastTransactionAmount = MapParse::parseDouble(map, "lastTransactionAmount");
    r.lastTransactionType = MapParse::parseString(map, "lastTransactionType");
    r.walletStatus = MapParse::parseString(map, "walletStatus");
    // walletStatus and isActive come from separate keys, and neither is derived from the other.
    r.isActive = MapParse::isNumberOne(map, "isActive");
    return r;
}

CustomerWalletInfo CustomerWalletInfo::fromJson(const Json& map) {
    CustomerWalletInfo r;
    r.name = MapParse::parseString(map, "name");
    r.phone = MapParse::parseString(map, "phone");
    r.email = MapParse::parseString(map, "email");
    r.notes = MapParse::parseString(map, "notes");
    r.panNumber = MapParse::parseString(map, "panNumber");
    r.aadharNumber = MapParse::parseString(map, "aadharNumber");
    r.address = MapParse::parseString(map, "address");
    r.gstNumber = MapParse::parseString(map, "gstNumber");
    r.customerType = MapParse::parseString(map, "customerType");
    r.userName = MapParse::parseString(map, "userName");
    return r;
}

}  // namespace zt_core
