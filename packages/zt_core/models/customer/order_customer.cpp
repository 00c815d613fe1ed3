/*
 * Builds the customer block of an order payload from a customer's full record. fromDetail copies
 * the parts a sale needs, and toJson lays the sale's values over the customer's own form, giving
 * empty text where company values are unset.
 */
#include "zt_core/models/customer/order_customer.h"

#include "zt_core/models/customer/customer_detail.h"

namespace zt_core {

OrderCustomer OrderCustomer::fromDetail(const CustomerDetail& detail, std::optional<Json> loyaltyPointsRedeemed) {
    OrderCustomer c;
    c.customer = detail.info;
    c.companyInfo = detail.companyInfo;
    c.loyaltyPointsRedeemed = std::move(loyaltyPointsRedeemed);
    c.customerAddress = detail.addresses;
    return c;
}

Json OrderCustomer::toJson() const {
    // The form comes first because the assignments below overwrite its keys with the sale's
    // values; reversed, the form's values would win.
    Json j = customer.toJson();
    j["customerPhone"] = customer.phone;
    const QString none;
    j["companyContactPersonName"] =
        companyInfo ? companyInfo->companyContactPersonName.value_or(none) : none;
    j["companyContactPersonPhone"] =
        companyInfo ? companyInfo->companyContactPersonPhone.value_or(none) : none;
    const QString personCode = companyInfo ? companyInfo->countryCodeForCompanyPerson : none;
    j["countryCodeForCompanyPerson"] = personCode;
    j["customerAccountName"] = companyInfo ? companyInfo->customerAccountName : none;
    j["companyContactPersonCompanyCode"] = personCode;
    QString gst = customer.gstNumber.value_or(none);
    // A company's number wins only when it has text: company "" with customer "X" sends "X".
    if (companyInfo && !companyInfo->gstNumber.isEmpty()) gst = companyInfo->gstNumber;
    j["gstNumber"] = gst;
    Json addresses = Json::array();
    for (const CustomerAddress& address : customerAddress) {
        Json a = address.toJson();
        a["customerID"] = address.customerID.value_or(customer.customerID);
        a["customerPhone"] = customer.phone;
        a["email"] = customer.email;
        a["name"] = customer.fullName();
        // An address's own code wins even when empty; only an unset one falls back to the
        // customer's, then to empty text.
        a["countryCode"] = address.countryCode ? *address.countryCode : customer.phoneCode.value_or(none);
        addresses.push_back(a);
    }
    j["customerAddress"] = addresses;
    j["loyaltyPointsRedeemed"] = loyaltyPointsRedeemed ? *loyaltyPointsRedeemed : Json(nullptr);
    j["priceListID"] = customer.priceListID;
    return j;
}

}  // namespace zt_core
