/*
 * Writes a sale's customer as the record of an order payload and joins the name parts for display.
 * The payload mixes the customer's own data with fixed account values, so a figure such as balance
 * or orderCount says nothing about the real account.
 */
#include "zt_core/models/customer/customer_info.h"

#include "zt_core/utils/name_utils.h"

namespace zt_core {

Json CustomerInfo::toJson() const {
    const QString none;
    Json j = Json::object();
    j["DOB"] = DOB.value_or(none);
    j["aadharNumber"] = aadharNumber.value_or(none);
    // Just a missing anniversary gets the zero date; an empty text that is present goes out as it
    // is. A missing DOB becomes an empty text instead.
    j["anniversary"] = anniversary.value_or(QStringLiteral("0000-00-00"));
    j["applyIGST"] = 0;
    j["availablePoints"] = 0;
    j["balance"] = 0;
    j["companyContactPersonName"] = none;
    j["companyContactPersonPhone"] = none;
    // Carries the phone code, the same value as phoneCode below, but with an empty text when there
    // is none.
    j["countryCode"] = phoneCode.value_or(none);
    j["countryCodeForCompanyPerson"] = none;
    j["createdOnLocal"] = none;
    j["customerAccountID"] = -1;
    j["customerAccountName"] = none;
    j["customerCreditLimit"] = none;
    j["customerID"] = customerID;
    j["customerPhone"] = none;
    j["customerType"] = customerTypeKey(customerType);
    j["discount"] = 0;
    j["discountCount"] = 0;
    j["discountPerOrder"] = 0;
    j["easyRewardzPointRedeemed"] = 0;
    j["email"] = email;
    j["firstName"] = firstName;
    j["gender"] = gender.value_or(none);
    j["groupIDs"] = none;
    j["gstNumber"] = gstNumber.value_or(none);
    j["homePhone"] = none;
    // The same id as customerID, under a second key; -1 when the customer has none yet.
    j["id"] = customerID;
    j["isActive"] = 1;
    j["isContactAllowed"] = 1;
    j["isSelected"] = 0;
    j["lastModifiedTime"] = none;
    j["lastName"] = lastName.value_or(none);
    j["loyaltyPointsRedeemed"] = 0;
    j["middleName"] = middleName.value_or(none);
    j["nationality"] = none;
    j["notes"] = notes.value_or(none);
    j["orderCount"] = 0;
    j["orders"] = Json::array();
    j["panNumber"] = panNumber.value_or(none);
    j["passportNumber"] = passportNumber.value_or(none);
    j["phone"] = phone;
    j["phoneCode"] = phoneCode;
    j["photoLoc1"] = none;
    j["photoLoc2"] = none;
    j["priceListID"] = priceListID;
    j["purchase"] = 0;
    j["remarks"] = none;
    j["revenuePerOrder"] = 0;
    j["salutation"] = none;
    j["spouseName"] = none;
    j["systemRemarks"] = none;
    j["taxType"] = none;
    j["timezone"] = none;
    j["workPhone"] = none;
    return j;
}

// Missing parts are passed as empty texts, which buildFullName leaves out.
QString CustomerInfo::fullName() const {
    return buildFullName(firstName, middleName.value_or(QString()), lastName.value_or(QString()));
}

}  // namespace zt_core
