/*
 * Checks how a SelectedCustomer is read from JSON, written back and built from a CustomerDetail,
 * and how AddCustomerParam is copied. Reading accepts several names for the same value, while
 * writing uses one fixed set of keys. Output of toJson must therefore survive being read again,
 * whatever names the first input used.
 */
#include <gtest/gtest.h>

#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/selected_customer.h"

using namespace zt_core;

TEST(SelectedCustomerJson, OlderKeysAreReadAndTheOwnKeysWritten) {
    const SelectedCustomer old = SelectedCustomer::fromJson(
        Json::parse(R"({"customerID": 41, "name": "Anna Demo", "customerPhone": "9876543210"})"));
    EXPECT_EQ(old.id, 41);
    EXPECT_EQ(old.firstName, QStringLiteral("Anna Demo"));
    EXPECT_EQ(old.phone, QStringLiteral("9876543210"));
    // All nine keys are written even when the input had three: absent values become null, and the
    // address list becomes [].
    EXPECT_EQ(old.toJson().dump(),
              R"({"id":41,"firstName":"Anna Demo","phone":"9876543210","phoneCode":null,"email":null,)"
              R"("gstNumber":null,"panNumber":null,"address":[],"priceListId":null})");
}

TEST(SelectedCustomerJson, FirstPresentKeyWinsAndAbsentGivesTheDefaults) {
    // Each row gives the input and the fields expected from it. For the id the order is "id",
    // "ID", "customerID", so a row with 3, 4 and 5 gives 3, and a row with none gives 0.
    const struct {
        const char* json;
        qint64 id;
        const char* name;
        std::optional<qint64> priceList;
        std::size_t addresses;
    } cases[] = {
        {R"({})", 0, "", std::nullopt, 0},
        {R"({"id": 3, "ID": 4, "customerID": 5})", 3, "", std::nullopt, 0},
        {R"({"ID": 4, "customerID": 5})", 4, "", std::nullopt, 0},
        {R"({"id": null, "customerID": 5})", 5, "", std::nullopt, 0},  // a null key is not present
        {R"({"firstName": "A", "name": "B"})", 0, "A", std::nullopt, 0},
        {R"({"priceListID": 9})", 0, "", 9, 0},
        {R"({"priceListId": 8, "priceListID": 9})", 0, "", 8, 0},
        {R"({"customerAddress": [{"addressLine1": "1 Main St"}]})", 0, "", std::nullopt, 1},
        {R"({"address": "not a list", "customerAddress": [{}]})", 0, "", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const SelectedCustomer s = SelectedCustomer::fromJson(Json::parse(c.json));
        EXPECT_EQ(s.id, c.id);
        EXPECT_EQ(s.firstName, QString::fromLatin1(c.name));
        EXPECT_EQ(s.priceListId, c.priceList);
        // A present "address" settles the choice even when it is no list: the last row gives 0
        // addresses although "customerAddress" holds one.
        EXPECT_EQ(s.address.size(), c.addresses);
    }
}

TEST(SelectedCustomerJson, RoundTripKeepsEveryField) {
    SelectedCustomer s;
    s.id = 7;
    s.firstName = QStringLiteral("Ravi Kumar");
    s.phone = QStringLiteral("9000000001");
    s.phoneCode = QStringLiteral("+91");
    s.email = QStringLiteral("r@demo.test");
    s.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    s.panNumber = QStringLiteral("ABCDE1234F");
    CustomerAddress a;
    a.addressLine1 = QStringLiteral("1 Main St");
    s.address.push_back(a);
    s.priceListId = 4;
    const SelectedCustomer back = SelectedCustomer::fromJson(s.toJson());
    // Comparing dumps covers what toJson writes. A field added later also needs a non-default
    // value above, because at its default both dumps would agree even if reading lost it.
    EXPECT_EQ(back.toJson().dump(), s.toJson().dump());
}

TEST(SelectedCustomerFromDetail, NameIsBuiltFromItsPartsAndTheCompanyGivesTheGstNumber) {
    CustomerDetail d;
    d.info.customerID = 12;
    d.info.firstName = QStringLiteral("Anna");
    // An empty middle name must not leave a double space between "Anna" and "Demo".
    d.info.middleName = QStringLiteral("");
    d.info.lastName = QStringLiteral("Demo");
    d.info.phone = QStringLiteral("9876543210");
    d.identity.panNumber = QStringLiteral("ABCDE1234F");
    d.priceListId = 3;
    SelectedCustomer s = SelectedCustomer::fromCustomerDetail(d);
    EXPECT_EQ(s.id, 12);
    EXPECT_EQ(s.firstName, QStringLiteral("Anna Demo"));
    // Without company information there is no GST number at all, rather than an empty one.
    EXPECT_EQ(s.gstNumber, std::nullopt);
    EXPECT_EQ(s.panNumber, QStringLiteral("ABCDE1234F"));
    EXPECT_EQ(s.priceListId, 3);
    // companyInfo is an optional, so it must be given a value before the arrow below may reach
    // into it.
    d.companyInfo = CompanyInfo{};
    d.companyInfo->gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    EXPECT_EQ(SelectedCustomer::fromCustomerDetail(d).gstNumber, QStringLiteral("29ABCDE1234F1Z5"));
}

TEST(AddCustomerParam, CopyWithReplacesOnlyTheFlag) {
    AddCustomerParam p{QStringLiteral("98765"), SelectedCustomer{}, false};
    // Only the flag is passed; the prefill text and the customer have to be carried over from p.
    const AddCustomerParam q = p.copyWith(true);
    EXPECT_TRUE(q.flag);
    EXPECT_EQ(q.prefillText, p.prefillText);
    EXPECT_TRUE(q.customer.has_value());
}
