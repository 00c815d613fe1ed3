/*
 * Turns two back-office customer records into the one CustomerDetail a sale works with. A shared
 * template copies what both shapes name alike, then fromDTO or fromMainDTO fills in what differs:
 * the account id, the loyalty points and, for the search shape, the orders.
 */
#include "zt_core/models/customer/customer_detail.h"

#include "zt_core/models/customer/address.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/utils/name_utils.h"

namespace zt_core {

namespace {

// Both shapes name their fields alike; only the id, the account and the
// address list differ.
template <typename Record>
CustomerDetail build(const Record& c, qint64 customerId) {
    // The caller passes the id because the shapes name it differently. The account id and
    // available points are still 0 on return, so each caller must set them.
    CustomerDetail d;
    const CustomerType type = customerTypeFromKey(c.customerType);
    if (type == CustomerType::company) {
        CompanyInfo company;
        // A company has no name field of its own in the record; its name is spread over the three
        // name parts and is joined again here.
        company.companyName = buildFullName(c.firstName, c.middleName, c.lastName);
        company.gstNumber = c.gstNumber;
        company.customerAccountName = c.customerAccountName;
        company.companyContactPersonName = c.companyContactPersonName;
        company.countryCodeForCompanyPerson = c.countryCodeForCompanyPerson;
        company.companyContactPersonPhone = c.companyContactPersonPhone;
        d.companyInfo = company;
    }
    CustomerInfo& info = d.info;
    info.customerID = customerId;
    info.firstName = c.firstName;
    info.middleName = c.middleName;
    info.lastName = c.lastName;
    info.phone = c.phone;
    info.phoneCode = c.phoneCode;
    info.email = c.email;
    info.customerType = type;
    info.gender = c.gender;
    info.DOB = c.DOB;
    info.anniversary = c.anniversary;
    info.notes = c.notes;
    info.panNumber = c.panNumber;
    info.gstNumber = c.gstNumber;
    info.aadharNumber = c.aadharNumber;
    info.passportNumber = c.passportNumber;
    info.priceListID = c.priceListID;
    for (const Address& address : c.allAddress()) d.addresses.push_back(CustomerAddress::fromAddress(address));
    // The document numbers are held twice, here and in info, as is the price list id, so a later
    // change to one copy does not reach the other.
    d.identity = CustomerIdentity{c.panNumber, c.aadharNumber, c.passportNumber};
    d.accountDetail.balance = c.balance;
    d.accountDetail.discount = c.discount;
    d.accountDetail.discountPerOrder = c.discountPerOrder;
    d.accountDetail.purchase = c.purchase;
    d.accountDetail.revenuePerOrder = c.revenuePerOrder;
    d.priceListId = c.priceListID;
    return d;
}

}  // namespace

CustomerDetail CustomerDetail::fromDTO(const CustomerDto& customer) {
    CustomerDetail d = build(customer, customer.customerID);
    d.accountDetail.accountId = customer.accountID;
    d.accountDetail.availablePoints = customer.availablePoints;
    d.orders = customer.orders;
    return d;
}

CustomerDetail CustomerDetail::fromMainDTO(const CustomerMainDto& customer) {
    CustomerDetail d = build(customer, customer.custID);
    d.accountDetail.accountId = customer.customerAccountID;
    // The list shape supplies no points, so 0 here means not known from this record.
    d.accountDetail.availablePoints = 0;
    return d;
}

}  // namespace zt_core
