/*
 * Pins the reading and writing rules of the customer records, addresses, credit notes, lookup
 * replies and request bodies, field by field. Most tests build a JSON value, pass it through
 * fromJson and compare either the fields or the exact dump, so key order and number types matter.
 * Much of the work lies in separating tolerant fields, which convert or fall back to a default
 * such as -1, from strict ones, which raise JsonReadError. Two local helpers supply address rows
 * and capture error texts.
 */
#include <gtest/gtest.h>

#include "catalogue_samples.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/customer/add_customer_response.h"
#include "zt_core/models/customer/crm_detail_dto.h"
#include "zt_core/models/customer/customer_address.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/customer/gst_details_response.h"
#include "zt_core/models/customer/postal_address_response.h"
#include "zt_core/models/customer/state_response.h"

using namespace zt_core;
using catalogue_test::keysOf;

namespace {

// Returns the message of a JsonReadError, so that a test can compare the wording in one
// expression. A read that succeeds gives "no failure", which then shows up in the failed
// comparison; exceptions of other types are not caught here and fail the test by themselves.
std::string failureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const JsonReadError& e) {
        return e.what();
    }
    return "no failure";
}

// Rows are written through Address itself, so they carry its full set of keys and can be compared
// by dump after a round trip. The customer ID 5 matches the records that use these rows, and the
// row with ID 1 is the one marked as primary.
Json address(qint64 id, const char* type, const char* line1) {
    Address a;
    a.ID = id;
    a.customerID = 5;
    a.addressType = type;
    a.addressLine1 = line1;
    a.city = "Pune";
    a.state = "MH";
    a.country = "India";
    a.pincode = "411001";
    a.isPrimaryAddress = id == 1 ? 1 : 0;
    a.isActive = 1;
    a.phone = "9000000000";
    return a.toJson();
}

}  // namespace

TEST(CustomerSearchRecord, ACustomerWithTwoAddressesAndAnAccountRoundTrips) {
    // Starting from the model's own output gives the keys in the order it writes them. Assigning
    // to an existing key keeps its position, so the result can later be compared as text. Address
    // and orders have to be supplied even here, since the read refuses a record without them.
    Json sent = CustomerDto::fromJson(Json{{"address", Json::array()}, {"orders", Json::array()}}).toJson();
    sent["customerID"] = 5;
    sent["accountID"] = 88;
    sent["accountName"] = "Asha account";
    sent["firstName"] = "Asha";
    sent["balance"] = 250.5;
    sent["creditLimit"] = 1000;
    sent["amountDue"] = 40.0;
    sent["address"] = Json::array({address(1, "BILLING", "1 Main St"), address(2, "SHIPPING", "2 Side St")});
    sent["orders"] = Json::array({"INV-1", "INV-2"});
    sent["salesOrders"] = Json::array({"SO-1"});
    // Coupons need not share one shape: an object and a bare number sit in the same list, and both
    // must come back unchanged.
    sent["coupons"] = Json::array({Json{{"code", "X"}}, 7});

    const CustomerDto read = CustomerDto::fromJson(sent);
    ASSERT_EQ(read.address.size(), 2u);
    // The text comparison also catches a changed number type: a creditLimit of 1000 written as
    // 1000.0 would fail here, though the values are equal.
    EXPECT_EQ(read.toJson().dump(), sent.dump());
    EXPECT_EQ(CustomerDto::fromJson(read.toJson()).toJson().dump(), sent.dump());
    // With real rows present, no generated billing address may be added to them.
    EXPECT_EQ(read.allAddress().size(), 2u);
    EXPECT_FALSE(read.toJson().contains("customerAccountName"));

    const CustomerDetail detail = CustomerDetail::fromDTO(read);
    ASSERT_EQ(detail.addresses.size(), 2u);
    // The rows keep their order in the conversion, and the type text "SHIPPING" becomes the enum
    // value.
    EXPECT_EQ(detail.addresses[1].addressType, AddressType::shipping);
    EXPECT_EQ(detail.accountDetail.accountId, 88);
    EXPECT_EQ(detail.accountDetail.balance, 250.5);
}

TEST(CustomerSearchRecord, NoAddressRowsGiveOneBillingAddressFromTheRecord) {
    const CustomerDto c = CustomerDto::fromJson(Json{{"customerID", 5},
                                                     {"firstName", "Asha"},
                                                     {"addressLine1", "1 Main St"},
                                                     {"city", "Pune"},
                                                     {"country", "India"},
                                                     {"gstNumber", "GST1"},
                                                     {"address", Json::array()},
                                                     {"orders", Json::array()}});
    // The empty list makes allAddress assemble one row from the record's flat fields. The country
    // name goes into countryCode, the first name into name, and location stays empty because the
    // street is already in addressLine1. The row counts as primary, being the only one.
    const std::vector<Address> all = c.allAddress();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].addressType, "BILLING");
    EXPECT_EQ(all[0].countryCode, "India");
    EXPECT_EQ(all[0].ID, 0);
    EXPECT_EQ(all[0].customerID, 5);
    EXPECT_EQ(all[0].name, "Asha");
    EXPECT_EQ(all[0].gstNumber, "GST1");
    EXPECT_EQ(all[0].location, "");
    EXPECT_EQ(all[0].isPrimaryAddress, 1);
}

TEST(CustomerSearchRecord, StrictListsFailTheRead) {
    // Holds the least that a record needs to be readable. The last two cases copy it and add a
    // single bad field, so a failure there can be put down to that field alone.
    const Json ok{{"address", Json::array()}, {"orders", Json::array()}};
    struct Case {
        const char* name;
        Json record;
    };
    // Both lists are required and a null does not count as an empty one. The number 1 among the
    // orders is refused, not converted, which is stricter than the handling of salesOrders further
    // down.
    for (const Case& c : std::vector<Case>{{"no address", Json{{"orders", Json::array()}}},
                                           {"no orders", Json{{"address", Json::array()}}},
                                           {"address null", Json{{"address", nullptr}, {"orders", Json::array()}}},
                                           {"orders not texts", Json{{"address", Json::array()}, {"orders", Json::array({1})}}},
                                           {"coupons not a list", [&] { Json j = ok; j["coupons"] = 3; return j; }()},
                                           {"credit note id a text", [&] {
                                                Json j = ok;
                                                j["creditNoteList"] = Json::array({Json{{"creditNoteID", "42"}}});
                                                return j;
                                            }()}}) {
        EXPECT_THROW(CustomerDto::fromJson(c.record), JsonReadError) << c.name;
    }
    // A reply without the customers key is an empty result, but one unreadable customer inside the
    // list fails the whole reply and is not skipped.
    EXPECT_TRUE(CustomerResponse::fromJson(Json::object()).customers.empty());
    EXPECT_THROW(CustomerResponse::fromJson(Json{{"customers", Json::array({Json{{"address", Json::array()}}})}}),
                 JsonReadError);
    const CustomerDto c = CustomerDto::fromJson(Json{{"address", Json::array()}, {"orders", Json::array()},
                                                     {"salesOrders", Json::array({12, "SO", 1.5})}});
    // Sales orders are tolerant: numbers become their text, so 12 gives "12" and 1.5 gives "1.5".
    EXPECT_EQ(c.salesOrders, (QStringList{"12", "SO", "1.5"}));
}

TEST(CustomerCreditNote, ReadsItsNumbersTolerantlyButTheIdStrictly) {
    // Amounts may arrive as text or as a number, and 150.5 must not be cut to 150 in either field.
    const CreditNote note =
        CreditNote::fromJson(Json{{"ID", 3}, {"amount", "150.5"}, {"creditNoteBalance", 150.5}, {"creditNoteID", 42}});
    EXPECT_EQ(note.amount, 150.5);
    EXPECT_EQ(note.creditNoteBalance, 150.5) << "a part-redeemed balance keeps its fraction";
    EXPECT_EQ(note.creditNoteID, 42);
    // The ID is read strictly: a text that looks like a number and a fractional number both fail,
    // while null is allowed and leaves the field without a value.
    EXPECT_THROW(CreditNote::fromJson(Json{{"creditNoteID", "42"}}), JsonReadError);
    EXPECT_THROW(CreditNote::fromJson(Json{{"creditNoteID", 4.5}}), JsonReadError);
    EXPECT_FALSE(CreditNote::fromJson(Json{{"creditNoteID", nullptr}}).creditNoteID.has_value());
}

TEST(CustomerAddressRecord, OnlyLineOneWritesAllNineteenKeys) {
    // Whole numbers that are absent read as -1, which keeps them apart from a real 0. The pincode
    // is held as text, so a number given for it is converted.
    const Address a = Address::fromJson(Json{{"addressLine1", "1 Main St"}, {"pincode", 560001}});
    EXPECT_EQ(a.ID, -1);
    EXPECT_EQ(a.isPrimaryAddress, -1);
    EXPECT_EQ(a.pincode, "560001");
    const Json written = a.toJson();
    // The vector comparison checks the order as well as the presence of the keys: all nineteen are
    // written although the input had two. The parentheses keep the macro from splitting the list
    // at its commas.
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"ID", "customerID", "addressType", "addressLine1",
                                                         "addressLine2", "city", "state", "country", "pincode",
                                                         "location", "landmark", "isPrimaryAddress", "isActive",
                                                         "countryCode", "name", "email", "phone", "gstNumber",
                                                         "tanNumber"}));
}

TEST(CustomerStoredRecord, AddressIsATextOrAListOfRows) {
    // A text under address stays in the text field and leaves the row list empty; allAddress then
    // wraps it into one billing row, with the text as its location.
    const CustomerDTO asText = CustomerDTO::fromJson(Json{{"custID", 9}, {"address", "1 Main St, Pune"}});
    EXPECT_EQ(asText.address, "1 Main St, Pune");
    EXPECT_TRUE(asText.addresses.empty());
    ASSERT_EQ(asText.allAddress().size(), 1u);
    EXPECT_EQ(asText.allAddress()[0].location, "1 Main St, Pune");
    EXPECT_EQ(asText.allAddress()[0].addressType, "BILLING");

    const Json row = address(4, "SHIPPING", "4 Hill Rd");
    const CustomerDTO asList = CustomerDTO::fromJson(Json{{"address", Json::array({row})}});
    ASSERT_EQ(asList.addresses.size(), 1u);
    EXPECT_EQ(asList.allAddress()[0].ID, 4);
    // When the key holds a list, the text field is still filled, with the JSON of the list itself.
    // Code that shows this field must therefore expect either form.
    EXPECT_EQ(asList.address.toStdString(), Json::array({row}).dump());
    // Null is refused, but a missing key is accepted and gives no rows.
    EXPECT_THROW(CustomerDTO::fromJson(Json{{"address", nullptr}}), JsonReadError);
    EXPECT_TRUE(CustomerDTO::fromJson(Json::object()).addresses.empty());
}

TEST(CustomerStoredRecord, BuiltFromASearchRecord) {
    // The list rows and the flat fields are filled separately, which lets the checks tell which of
    // the two the conversion uses for each target field.
    CustomerDto found = CustomerDto::fromJson(Json{{"address", Json::array({address(1, "BILLING", "1 Main St")})},
                                                   {"orders", Json::array()}});
    found.customerID = 5;
    found.accountID = 88;
    found.accountName = "Account";
    found.country = "India";
    found.addressLine1 = "1 Main St";
    CustomerDTO stored = CustomerDTO::fromSearchRecord(found);
    EXPECT_EQ(stored.custID, 5);
    EXPECT_EQ(stored.customerAccountID, 88);
    // The account's name stands in while the record has no customerAccountName of its own; once
    // that is set below, it takes precedence.
    EXPECT_EQ(stored.customerAccountName, "Account");
    // The country name is carried over into countryCode, just as in the address generated from a
    // search record.
    EXPECT_EQ(stored.countryCode, "India");
    // The text field takes addressLine1, and the single address row is carried over beside it.
    EXPECT_EQ(stored.address, "1 Main St");
    EXPECT_EQ(stored.addresses.size(), 1u);
    EXPECT_FALSE(stored.customerGroupName.has_value());
    found.customerAccountName = "Own name";
    EXPECT_EQ(CustomerDTO::fromSearchRecord(found).customerAccountName, "Own name");
}

TEST(CustomerSaleRecord, WritesItsFiftyFiveKeysInOrder) {
    CustomerInfo info;
    info.customerID = 41;
    info.firstName = "Asha";
    info.phone = "9000000000";
    const Json j = info.toJson();
    // Keys are compared in sequence, not as a set. They follow plain byte order, in which capitals
    // come before small letters, so "DOB" stands ahead of "aadharNumber". A new key has to be
    // inserted at its sorted place, and the count below changes with it.
    EXPECT_EQ(keysOf(j),
              (std::vector<std::string>{
                  "DOB", "aadharNumber", "anniversary", "applyIGST", "availablePoints", "balance",
                  "companyContactPersonName", "companyContactPersonPhone", "countryCode", "countryCodeForCompanyPerson",
                  "createdOnLocal", "customerAccountID", "customerAccountName", "customerCreditLimit", "customerID",
                  "customerPhone", "customerType", "discount", "discountCount", "discountPerOrder",
                  "easyRewardzPointRedeemed", "email", "firstName", "gender", "groupIDs", "gstNumber", "homePhone", "id",
                  "isActive", "isContactAllowed", "isSelected", "lastModifiedTime", "lastName", "loyaltyPointsRedeemed",
                  "middleName", "nationality", "notes", "orderCount", "orders", "panNumber", "passportNumber", "phone",
                  "phoneCode", "photoLoc1", "photoLoc2", "priceListID", "purchase", "remarks", "revenuePerOrder",
                  "salutation", "spouseName", "systemRemarks", "taxType", "timezone", "workPhone"}));
    EXPECT_EQ(j.size(), 55u);
    EXPECT_EQ(j["anniversary"], "0000-00-00");
    EXPECT_EQ(j["id"], 41);
    EXPECT_EQ(j["customerID"], 41);
    EXPECT_TRUE(j["email"].is_null());
    // Comparing the dumped text separates the integer -1 from -1.0, which a comparison of JSON
    // values would treat as equal.
    EXPECT_EQ(j["customerAccountID"].dump(), "-1");
}

TEST(CustomerEnums, GenderIsReadExactlyAndEnumsHaveTheirTextForms) {
    EXPECT_EQ(genderFromValue("MALE"), Gender::male);
    EXPECT_EQ(genderFromValue("FEMALE"), Gender::female);
    // The message is part of what is checked, so the exception is caught by hand; the wrong case
    // must raise an error instead of picking a default.
    try {
        genderFromValue("male");
        FAIL() << "lower-case gender read";
    } catch (const InvalidGenderError& e) {
        EXPECT_STREQ(e.what(), "Invalid Gender value: male");
    }
    EXPECT_EQ(toString(Gender::female), "Gender.female");
    EXPECT_EQ(toString(CustomerType::company), "CustomerType.company");
    EXPECT_EQ(toString(AddressType::shipping), "AddressType.shipping");
}

TEST(CustomerSaleAddress, TypeIsMatchedByNameAndBillingOtherwise) {
    struct Case {
        Json value;
        AddressType expected;
    };
    // Matching ignores case here, unlike the reading of a gender. Unknown texts, null and even a
    // number give billing without an error, so a bad type never costs the caller the rest of the
    // address.
    for (const Case& c : std::vector<Case>{{"shipping", AddressType::shipping},
                                           {"SHIPPING", AddressType::shipping},
                                           {"ShIpPiNg", AddressType::shipping},
                                           {"BILLING", AddressType::billing},
                                           {"home", AddressType::billing},
                                           {nullptr, AddressType::billing},
                                           {3, AddressType::billing}}) {
        EXPECT_EQ(CustomerAddress::fromJson(Json{{"addressType", c.value}}).addressType, c.expected) << c.value.dump();
    }
    EXPECT_EQ(CustomerAddress::fromJson(Json::object()).toJson()["addressType"], "BILLING");
    // An address read from an empty object has ID -1, whereas the one made by empty() in the next
    // test has 0. Code that tests for an unsaved address has to allow for both.
    EXPECT_EQ(CustomerAddress::fromJson(Json::object()).ID, -1);
}

TEST(CustomerSaleAddress, AnEmptyAddressWritesItsDefaults) {
    // Not all defaults are zero or blank: a new address starts as active and of type BILLING, but
    // not as primary.
    EXPECT_EQ(CustomerAddress::empty().toJson().dump(),
              R"({"addressLine1":"","addressLine2":"","addressType":"BILLING","city":"","country":"","customerID":0,)"
              R"("countryCode":"","ID":0,"isActive":1,"isPrimaryAddress":0,"landmark":"","localID":0,"location":"",)"
              R"("pincode":"","phone":"","state":""})");
}

TEST(CustomerSaleAddress, ValidityAndOneLineForm) {
    CustomerAddress a;
    a.addressLine1 = "1 Main St";
    a.city = "Pune";
    a.state = "MH";
    a.country = "India";
    a.pincode = "411001";
    EXPECT_TRUE(a.isAddressValid());
    EXPECT_EQ(a.address(), "1 Main St, Pune, MH, India, 411001");
    // The second line is optional. It is inserted after the first when it has content and adds
    // neither text nor comma when it is empty.
    a.addressLine2 = "Block B";
    EXPECT_EQ(a.address(), "1 Main St, Block B, Pune, MH, India, 411001");
    a.addressLine2 = "";
    a.state = "";
    // The state is not skipped in the same way: an empty one leaves its separators, hence ", ," in
    // the middle of the line. The same address also stops being valid.
    EXPECT_EQ(a.address(), "1 Main St, Pune, , India, 411001");
    EXPECT_FALSE(a.isAddressValid());
    a.state = "MH";
    // A city made of blanks counts as missing, so validity looks at the trimmed text and not just
    // at the length.
    a.city = "  \t";
    EXPECT_FALSE(a.isAddressValid());
}

TEST(CustomerLookups, RepliesReadTheirListsStrictly) {
    // The list itself is required, whereas fields inside a row are tolerant: the ID "4" is read as
    // 4, a missing number is written as -1 and a missing text as an empty one.
    EXPECT_THROW(AccountsInformationResponse::fromJson(Json::object()), JsonReadError);
    const auto accounts = AccountsInformationResponse::fromJson(
        Json{{"accountsInformation", Json::array({Json{{"accountID", "4"}, {"accountName", "Cash"}}})}});
    EXPECT_EQ(accounts.toJson().dump(),
              R"({"accountsInformation":[{"accountID":4,"accountTypeValueID":-1,"accountName":"Cash","accountType":""}]})");

    // The error has to name the list's key, here PostOffice, even when the reply carries other
    // fields such as a status.
    EXPECT_EQ(failureOf([] { PostalAddressResponse::fromJson(Json{{"Status", "Error"}}); }),
              "Expected List<PostalAddress> Data is null from key : PostOffice");
    EXPECT_EQ(failureOf([] { StateResponse::fromJson(Json{{"country", "India"}}); }),
              "Expected List<StateDTO> Data is null from key : stateList");
    // Three conversions meet in these rows. The text "12" is accepted as 12, but the number 12.0
    // gives -1 because it is a floating-point value, and a true for isActive also gives -1 instead
    // of 1.
    const StateResponse states = StateResponse::fromJson(
        Json{{"stateList", Json::array({Json{{"id", "12"}, {"stateName", "Kerala"}, {"isActive", true}},
                                        Json{{"id", 12.0}}})}});
    EXPECT_EQ(states.stateList[0].id, 12);
    EXPECT_EQ(states.stateList[0].isActive, -1);
    EXPECT_EQ(states.stateList[1].id, -1);
    EXPECT_EQ(states.stateList[0].toJson().dump(),
              R"({"id":12,"stateName":"Kerala","country":"","shortCode":"","isActive":-1})");

    // The status accepts 1 as true and the numeric text "2" is read as 2. A reply without data is
    // not an error and leaves the optional empty.
    const GstDetailsResponse gst =
        GstDetailsResponse::fromJson(Json{{"status", 1}, {"data", Json{{"Gstin", "X"}, {"AddrFlno", "2"}}}});
    EXPECT_TRUE(gst.status);
    ASSERT_TRUE(gst.data.has_value());
    EXPECT_EQ(gst.data->AddrFlno, 2);
    EXPECT_EQ(keysOf(gst.toJson()), (std::vector<std::string>{"status", "message", "data"}));
    EXPECT_FALSE(GstDetailsResponse::fromJson(Json::object()).data.has_value());
    // Tolerance goes both ways in this reply: the text "true" becomes a boolean, and the number 5
    // becomes a text.
    EXPECT_EQ(AddCustomerResponse::fromJson(Json{{"status", "true"}, {"message", 5}}).toJson().dump(),
              R"({"status":true,"message":"5"})");
}

TEST(CustomerLookups, LoyaltySettingsNeedTheirAmountsAsNumbers) {
    // The amounts mix integers, a fraction and a zero, so all of these must pass as numbers; 0 is
    // a usable amount and is not taken for a missing one.
    const Json numbers{{"purchaseAmount", 100},
                       {"redeemAmount", 10},
                       {"minimumOrderValueToEarnPoints", 0.5},
                       {"minimumOrderValueToRedeemPoints", 0},
                       {"sendOtpToRedeemPoints", 1},
                       {"loyaltyName", "Stars"}};
    const CrmDetailDTO crm = CrmDetailDTO::fromJson(numbers);
    EXPECT_EQ(crm.redeemAmount, 10.0);
    EXPECT_EQ(crm.sendOtpToRedeemPoints, 1);
    EXPECT_EQ(crm.loyaltyName, "Stars");
    // Every amount is tried twice on a fresh copy, once as the text "10" and once removed. Both
    // must fail, so no default is silently used for a loyalty amount, and the streamed key tells
    // which one broke.
    for (const char* key : {"purchaseAmount", "redeemAmount", "minimumOrderValueToEarnPoints",
                            "minimumOrderValueToRedeemPoints"}) {
        Json asText = numbers;
        asText[key] = "10";
        EXPECT_THROW(CrmDetailDTO::fromJson(asText), JsonReadError) << key;
        Json missing = numbers;
        missing.erase(key);
        EXPECT_THROW(CrmDetailDTO::fromJson(missing), JsonReadError) << key;
    }
}

TEST(CustomerRequests, BodiesWriteTheirKeys) {
    // A search without a mobile writes an empty object, not a null or an empty text under the key.
    EXPECT_EQ(CustomerSearchRequest{}.toJson().dump(), "{}");
    EXPECT_EQ(CustomerSearchRequest{QString("98")}.toJson().dump(), R"({"mobile":"98"})");
    EXPECT_EQ(GstDetailRequest{"29X"}.toJson().dump(), R"({"GSTNNumber":"29X"})");
    // The printable form masks the number, while the JSON body above carries it in full. Keep the
    // two apart, so that text made for printing does not reveal the value.
    EXPECT_EQ(GstDetailRequest{"29X"}.toString(), "GSTNNumber(gstnNumber: ***)");
    // The outer parentheses are needed because braces do not shield commas from the preprocessor;
    // without them the macro would see too many arguments.
    EXPECT_EQ((UpdateCustomerPhoneRequest{"1", "2"}).toJson().dump(), R"({"oldPhone":"1","phone":"2"})");
    // The points travel as a text and keep their ".0", while the store ID is written as a number.
    EXPECT_EQ((SendRedeemOtpRequest{"98", 7, "150.0"}).toJson().dump(),
              R"({"mobile":"98","storeID":7,"redeemPoints":"150.0"})");
}
