/*
 * Checks how customer records from several JSON shapes become the application's customer models,
 * and how those models are written back for orders and for customer creation. Search records and
 * list rows are first read into their own DTOs, then converted into one CustomerDetail, where
 * missing address rows are made up from the record's flat fields. The writing tests look at which
 * keys are present, null or left out, since these are three different results here. Each test
 * builds its own input, with the search tests sharing one sample record.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/customer/order_customer_info_dto.h"

using namespace zt_core;

namespace {

// The type is pasted into the JSON text unescaped, so pass plain letters without quotes or
// backslashes. The address list is deliberately present but empty, which makes conversions take
// the fallback address path, and the balance is a text while the points are a number, so both
// number readings are exercised.
Json searchRecord(const char* type) {
    return Json::parse(R"({"customerID": 41, "accountID": 7, "accountName": "Acme A/c",
        "customerAccountName": "Acme Ledger", "customerType": ")" +
                       std::string(type) + R"(", "gstNumber": "29ABCDE1234F1Z5",
        "companyContactPersonName": "Ravi", "countryCodeForCompanyPerson": "+91",
        "companyContactPersonPhone": "98450", "firstName": "Acme", "middleName": "", "lastName": "Foods",
        "phone": "9000000001", "phoneCode": "+91", "email": "a@acme.test", "addressLine1": "1 Main St",
        "city": "Pune", "country": "India", "availablePoints": 12.5, "balance": "40.25", "priceListID": 3,
        "address": [], "orders": ["O-1", "O-2"]})");
}

}  // namespace

TEST(CustomerDetailBuild, CustomerTypeDecidesCompanyInfoExactly) {
    const CustomerDetail company = CustomerDetail::fromDTO(CustomerDto::fromJson(searchRecord("COMPANY")));
    ASSERT_TRUE(company.companyInfo.has_value());
    EXPECT_EQ(company.info.customerType, CustomerType::company);
    // The company name is put together from the first and last name, with the empty middle name
    // adding no extra space; neither account name is used for it.
    EXPECT_EQ(company.companyInfo->companyName, "Acme Foods");
    EXPECT_EQ(company.companyInfo->gstNumber, "29ABCDE1234F1Z5");
    EXPECT_EQ(company.companyInfo->customerAccountName, "Acme Ledger");
    EXPECT_EQ(company.companyInfo->countryCodeForCompanyPerson, "+91");
    EXPECT_EQ(company.accountDetail.accountId, 7);
    EXPECT_DOUBLE_EQ(company.accountDetail.availablePoints, 12.5);
    // The record carries this balance as the text "40.25", so the read has to convert it.
    EXPECT_DOUBLE_EQ(company.accountDetail.balance, 40.25);
    EXPECT_EQ(company.orders, (QStringList{"O-1", "O-2"}));
    EXPECT_EQ(company.priceListId, 3);

    // The back office's keys are upper case; anything else is an individual.
    const CustomerDetail lower = CustomerDetail::fromDTO(CustomerDto::fromJson(searchRecord("company")));
    EXPECT_EQ(lower.info.customerType, CustomerType::individual);
    EXPECT_FALSE(lower.companyInfo.has_value());
}

TEST(CustomerDetailBuild, EmptyAddressListFallsBackToOneBillingAddress) {
    // With no address rows to copy, the conversion builds a single one from the flat fields. Its
    // ID is 0, since no stored row stands behind it, while the customer's own ID is still filled
    // in.
    const CustomerDetail d = CustomerDetail::fromDTO(CustomerDto::fromJson(searchRecord("INDIVIDUAL")));
    ASSERT_EQ(d.addresses.size(), 1u);
    const CustomerAddress& a = d.addresses.front();
    EXPECT_EQ(a.addressType, AddressType::billing);
    EXPECT_EQ(a.ID, 0);
    EXPECT_EQ(a.customerID, 41);
    EXPECT_EQ(a.countryCode, "India");  // the search shape keeps the country there
    EXPECT_EQ(a.addressLine1, "1 Main St");
    EXPECT_EQ(a.isPrimaryAddress, 1);
}

TEST(CustomerDetailBuild, SearchRecordWithoutOrdersFailsTheRead) {
    Json record = searchRecord("INDIVIDUAL");
    // Each required key is removed from a fresh record. Without the reassignment below, the second
    // check would still lack orders and would pass for the wrong reason.
    record.erase("orders");
    EXPECT_THROW(CustomerDto::fromJson(record), JsonReadError);
    record = searchRecord("INDIVIDUAL");
    record.erase("address");
    EXPECT_THROW(CustomerDto::fromJson(record), JsonReadError);
}

TEST(CustomerDetailBuild, ListRowUsesItsAccountAndNoPointsOrOrders) {
    const Json row = Json::parse(R"({"custID": 9, "customerAccountID": 55, "customerType": "INDIVIDUAL",
        "firstName": "Asha", "phone": "911", "countryCode": "+91", "address": "12 Lake Rd",
        "addressLine1": "12 Lake Rd", "balance": 5})");
    // List rows name their fields differently from search records: the ID comes from custID and
    // the account from customerAccountID. Points and orders do not occur in the row, so they end
    // up as 0 and an empty list.
    const CustomerDetail d = CustomerDetail::fromMainDTO(CustomerMainDto::fromJson(row));
    EXPECT_EQ(d.info.customerID, 9);
    EXPECT_EQ(d.accountDetail.accountId, 55);
    EXPECT_DOUBLE_EQ(d.accountDetail.availablePoints, 0);
    EXPECT_TRUE(d.orders.isEmpty());
    ASSERT_EQ(d.addresses.size(), 1u);
    // A textual address ends up as the location of the one generated address. The country code is
    // the row's real "+91" here, whereas the search shape puts the country name in that field.
    EXPECT_EQ(d.addresses[0].location, "12 Lake Rd");
    EXPECT_EQ(d.addresses[0].countryCode, "+91");
    EXPECT_EQ(d.addresses[0].isActive, 1);
}

TEST(CustomerMainDtoRead, AddressIsTextOrListAndNullFails) {
    // When address is a list, its rows are read and allAddress returns them, so no billing address
    // is generated in their place.
    const CustomerMainDto listed = CustomerMainDto::fromJson(
        Json::parse(R"({"custID": 1, "address": [{"ID": 4, "addressType": "SHIPPING", "city": "Goa"}]})"));
    ASSERT_EQ(listed.addresses.size(), 1u);
    EXPECT_EQ(listed.allAddress().front().ID, 4);
    EXPECT_EQ(listed.allAddress().front().city, "Goa");
    // Leaving the key out is accepted, but an explicit null is not; the two cases must stay apart.
    EXPECT_NO_THROW(CustomerMainDto::fromJson(Json::parse(R"({"custID": 1})")));
    EXPECT_THROW(CustomerMainDto::fromJson(Json::parse(R"({"custID": 1, "address": null})")), JsonReadError);
}

TEST(CustomerInfoResponseRead, RequiresDataAndReadsCountsFromText) {
    // Counts accept integers written as text, so "120" gives 120. A fractional 1.5 is not rounded
    // or cut to 1 but gives the marker -1.
    const CustomerInfoResponse r = CustomerInfoResponse::fromJson(
        Json::parse(R"({"data": [{"custID": 3}], "custCount": "120", "dataCount": 1.5})"));
    ASSERT_EQ(r.customers.size(), 1u);
    EXPECT_EQ(r.custCount, 120);
    EXPECT_EQ(r.dataCount, -1);
    // A try block is used instead of EXPECT_THROW because the wording of the error is compared as
    // well. FAIL returns from the test, so a read that succeeds cannot slip past.
    try {
        CustomerInfoResponse::fromJson(Json::object());
        FAIL() << "a reply without data must fail";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(e.what(), "Expected List<CustomerDTO> Data is null from key : data");
    }
}

TEST(CustomerInfoOrderForm, FixedShapeWithFallbacks) {
    CustomerInfo info;
    info.customerID = 77;
    info.firstName = "Asha";
    info.phone = "900";
    const Json j = info.toJson();
    // The number of keys stays at 55 even though just three fields were set, because unset values
    // are written as defaults or nulls and not dropped.
    EXPECT_EQ(j.size(), 55u);
    EXPECT_EQ(j.begin().key(), "DOB");
    EXPECT_EQ(j["anniversary"], "0000-00-00");
    // One customer ID is written under two keys, and both must carry the same value.
    EXPECT_EQ(j["id"], 77);
    EXPECT_EQ(j["customerID"], 77);
    EXPECT_EQ(j["customerType"], "INDIVIDUAL");
    // Unset fields do not share one fallback: email and phoneCode are written as null, but
    // countryCode as an empty text.
    EXPECT_TRUE(j["email"].is_null());
    EXPECT_TRUE(j["phoneCode"].is_null());
    EXPECT_EQ(j["countryCode"], "");
    // JSON comparison treats -1 and -1.0 as equal, so the type is checked separately to make sure
    // that no floating-point number is written.
    EXPECT_TRUE(j["customerAccountID"].is_number_integer());
    EXPECT_EQ(j["customerAccountID"], -1);
    EXPECT_EQ((--j.end()).key(), "workPhone");
}

TEST(CustomerInfoOrderForm, FullNameNeedsAFirstName) {
    CustomerInfo info;
    info.firstName = "Asha";
    info.lastName = "Rao";
    EXPECT_EQ(info.fullName(), "Asha Rao");
    // Without a first name the result is empty, even though a middle and a last name are still
    // set.
    info.firstName.clear();
    info.middleName = "K";
    EXPECT_EQ(info.fullName(), "");
}

TEST(CustomerCreateRequestJson, NameSplitAndOptionalKeys) {
    struct Case {
        const char* name;
        Json first, middle, last;
    };
    // Blanks around and between the words are dropped before the split. The first row therefore
    // has four words: the first and last are taken off and the two between are joined again with
    // one space. A single word leaves both other parts null, and an empty name gives an empty
    // first name, not a null one.
    const Case cases[] = {
        {"  Anil   Kumar  Singh   Rao ", "Anil", "Kumar Singh", "Rao"},
        {"Asha", "Asha", nullptr, nullptr},
        {"Asha Rao", "Asha", nullptr, "Rao"},
        {"", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const Json j = CustomerCreateRequest::createCustomer(CustomerType::individual, std::nullopt, c.name,
                                                             std::nullopt, "900", "+91", std::nullopt,
                                                             std::nullopt, std::nullopt, std::nullopt,
                                                             std::nullopt, std::nullopt)
                           .toJson();
        EXPECT_EQ(j["firstName"], c.first) << c.name;
        EXPECT_EQ(j["middleName"], c.middle) << c.name;
        EXPECT_EQ(j["lastName"], c.last) << c.name;
        // An unset email is left out altogether, an unset gender is written as an empty text and
        // an unset address as null.
        EXPECT_FALSE(j.contains("email"));
        EXPECT_EQ(j["gender"], "");
        EXPECT_TRUE(j["address"].is_null());
        EXPECT_EQ(j["registerCustomerOnEasyRewardz"], false);
    }
}

TEST(CustomerCreateRequestJson, AddressListUnderThreeKeysAndIdOnlyWhenKnown) {
    // An ID of 0 marks an address that is not stored yet. The second request is a copy that
    // differs in its ID alone, so any difference in the output comes from that.
    AddressRequest fresh;
    fresh.id = 0;
    fresh.city = "Pune";
    fresh.addressType = "BILLING";
    AddressRequest known = fresh;
    known.id = 17;
    const Json j = CustomerCreateRequest::createCompany(std::vector<AddressRequest>{fresh, known}, "Ravi", "98",
                                                        "+971", CustomerType::company, "a@b.test", "Acme Foods",
                                                        "29AB", std::nullopt, "900", "+91")
                       .toJson();
    // The full list is written twice under different keys, while "address" holds just its first
    // entry, not a list.
    EXPECT_EQ(j["addressList"], j["customerAddress"]);
    EXPECT_EQ(j["address"], j["addressList"][0]);
    // The key is omitted for ID 0, while the stored address sends its 17.
    EXPECT_FALSE(j["addressList"][0].contains("ID"));
    EXPECT_EQ(j["addressList"][1]["ID"], 17);
    // The address type has to be the last value written, so this check depends on the order of the
    // keys and not just on their content.
    EXPECT_EQ(j["addressList"][1].back(), "BILLING");
    EXPECT_EQ(j["customerType"], "COMPANY");
    EXPECT_EQ(j["email"], "a@b.test");
    EXPECT_EQ(j["countryCodeForCompanyPerson"], "+971");
    EXPECT_FALSE(j.contains("notes"));
    EXPECT_FALSE(j.contains("DOB"));
}

TEST(CustomerCreateRequestJson, GenderGoesAsTheBackOfficeValue) {
    const Json j = CustomerCreateRequest::createCustomer(CustomerType::individual, std::nullopt, "A", Gender::female,
                                                         "9", std::nullopt, std::nullopt, std::nullopt,
                                                         std::nullopt, std::nullopt, std::nullopt, std::nullopt)
                       .toJson();
    EXPECT_EQ(j["gender"], "FEMALE");
    // The written text must be readable by the parser again; this closes the loop between the two
    // directions.
    EXPECT_EQ(genderFromValue(j["gender"].get<std::string>().c_str()), Gender::female);
    try {
        // Matching is case-sensitive and there is no fallback value: an unknown text raises an
        // error that quotes it.
        genderFromValue("male");
        FAIL();
    } catch (const InvalidGenderError& e) {
        EXPECT_STREQ(e.what(), "Invalid Gender value: male");
    }
    // These texts carry the enum's name as a prefix and differ from the upper-case values sent in
    // JSON, so the two forms cannot replace each other.
    EXPECT_EQ(toString(Gender::male), "Gender.male");
    EXPECT_EQ(toString(CustomerType::company), "CustomerType.company");
    EXPECT_EQ(toString(AddressType::billing), "AddressType.billing");
}

TEST(OrderCustomerInfoDtoJson, NameIsBuiltFromPartsAndNotReadBack) {
    const OrderCustomerInfoDto d = OrderCustomerInfoDto::fromJson(
        Json::parse(R"({"customerID": 12, "firstName": " Asha ", "middleName": "  ", "lastName": "Rao", "city": "Goa"})"));
    // The numeric ID is held as text. The name parts are trimmed and a part of blanks alone is
    // skipped, so " Asha ", "  " and "Rao" give a name with a single space.
    EXPECT_EQ(d.customerID, "12");
    EXPECT_EQ(d.customerName, "Asha Rao");
    const Json j = d.toJson();
    EXPECT_EQ(j.begin().value(), "12");
    EXPECT_EQ(j["customerName"], "Asha Rao");
    // Reading ignores a ready-made customerName and builds the name from its parts. The written
    // form does not supply those parts, so the name comes back empty while the city survives the
    // round trip.
    EXPECT_EQ(OrderCustomerInfoDto::fromJson(j).customerName, "");
    EXPECT_EQ(OrderCustomerInfoDto::fromJson(j).city, "Goa");
}
