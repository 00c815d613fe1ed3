// The proforma invoice calls as the list reads them: the kept invoices of the
// asked days as documents, their customers in the three forms the back office
// writes, the delete, and the stock check of a store marked short.

#include <map>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::SimFixture;

// A pending invoice with one product line and one customer. The id is left empty for the test to
// fill in, and the creation time is a parameter because the list picks invoices by day.
// Json::array is spelled out since a bare brace list of key and value pairs would become an
// object.
Json proformaBody(const char* created) {
    return {{"proformaInvoiceID", ""},
            {"chainID", 3},
            {"storeID", 11},
            {"productsList", Json::array({{{"orderSubID", 1}, {"productID", 7}, {"productName", "Tea"}, {"quantity", 2}}})},
            {"PICreationTimeLocal", created},
            {"posDate", "2026-12-16"},
            {"grossBill", 40},
            {"rounding", 0},
            {"userName", "Anna"},
            {"status", "PIST_PENDING"},
            {"customers", Json::array({{{"customerID", 41}, {"customerName", "Asha"}, {"phone", "98450"}}})}};
}

TEST_F(SimFixture, TheProformaListAnswersTheKeptInvoicesOfTheAskedDaysAsDocuments) {
    client->signIn();
    // Kept as the terminal posted them (the create call is checked with the sale's documents).
    Json body = proformaBody("2026-12-16 10:00:00");
    // The documents go straight into the office state without passing the create call, so the test
    // has to give them their ids itself.
    body["proformaInvoiceID"] = "PI-1";
    Json older = proformaBody("2026-11-01 09:00:00");
    older["proformaInvoiceID"] = "PI-2";
    office->state().documents[QStringLiteral("proforma")] = {body, older};

    const Json day = {{"deviceID", "ALL"}, {"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}};
    struct Case {
        const char* form;
        Json customersIds;
    };
    // The posted "customerName" is expected under the key "name" here.
    const Json list = Json::array({{{"customerID", 41}, {"name", "Asha"}, {"phone", "98450"}}});
    // The same customer in three shapes: "text" is the list dumped into a JSON string, "list" is a
    // real JSON array, and "plain" is the bare name "Asha".
    const Case cases[] = {{"text", list.dump()}, {"list", list}, {"plain", "Asha"}};
    for (const Case& c : cases) {
        // The form is read from the state when the list is asked for, so one kept invoice can be
        // answered in all three shapes without being stored again.
        office->state().proformaCustomersForm = QString::fromLatin1(c.form);
        const Json invoices = client->call("POST", "v1/merchant/3/oldPIDetail", &day).json()["invoice"];
        // PI-2 dates from November and has to stay out of this day. The check also guards the
        // index 0 used below.
        ASSERT_EQ(invoices.size(), 1u) << c.form;
        const Json summary = invoices[0]["PISummary"][0];
        EXPECT_EQ(summary["proformaInvoiceID"], "PI-1") << c.form;
        EXPECT_EQ(summary["grossBill"], 40) << c.form;
        EXPECT_EQ(summary["billingUsername"], "Anna") << c.form;
        EXPECT_EQ(summary["customersIDs"], c.customersIds) << c.form;
        // The detail renames the posted line's keys: "quantity" 2 comes back as "quantityOrdered",
        // and "orderSubID" 1 as "PISubID".
        EXPECT_EQ(invoices[0]["PIDetail"][0]["quantityOrdered"], 2) << c.form;
        EXPECT_EQ(invoices[0]["PIDetail"][0]["PISubID"], 1) << c.form;
        EXPECT_EQ(invoices[0]["customerInfo"].size(), 1u) << c.form;
    }
    // This range takes in both 1 November and 16 December, so PI-2 is shown to be kept and merely
    // filtered out above.
    const Json both = {{"deviceID", "ALL"}, {"fromDate", "2026-11-01"}, {"toDate", "2026-12-31"}};
    EXPECT_EQ(client->call("POST", "v1/merchant/3/oldPIDetail", &both).json()["invoice"].size(), 2u);

    const Json gone = {{"proformaInvoiceID", "PI-1"}};
    ASSERT_EQ(client->call("POST", "v1/merchant/3/deletePI", &gone).status, 200);
    // The day held PI-1 alone, so its list has to be empty once that invoice is deleted.
    EXPECT_TRUE(client->call("POST", "v1/merchant/3/oldPIDetail", &day).json()["invoice"].empty());
}

TEST_F(SimFixture, TheProformaDocumentCarriesWhatItsDetailReads) {
    client->signIn();
    // The invoice's charges as a posted list, or as the ids of its posted
    // charges; a line keeps its batch, charges, discounts and prices.
    Json listed = proformaBody("2026-12-16 10:00:00");
    listed["proformaInvoiceID"] = "PI-1";
    // A posted id text is expected back unchanged, with its space after the comma.
    listed["additionalChargeIDs"] = "3, 5";
    listed["productsList"][0]["batchVariantID"] = 4;
    listed["productsList"][0]["batchVariantName"] = "5 KG BAG";
    listed["productsList"][0]["additionalChargeIDs"] = "5,7,0";
    // The spaces and the repeated 2 are deliberate: the line's text has to come through as posted,
    // neither trimmed nor freed of duplicates. The same goes for the 0 in the line's charge ids.
    listed["productsList"][0]["discountIDs"] = " 2 , 2, 4";
    listed["productsList"][0]["priceIncludesTaxes"] = 1;
    Json charged = proformaBody("2026-12-16 11:00:00");
    charged["proformaInvoiceID"] = "PI-2";
    // There is no id text here, so the list is built from the charges themselves. The ids 8, 9 and
    // 8 become "8,9": a repeated id is written once, and there is no space after the comma.
    charged["additionalCharges"] = Json::array({{{"additionalChargeID", 8}, {"name", "Packing"}},
                                                {{"additionalChargeID", 9}}, {{"additionalChargeID", 8}}});
    // With neither an id text nor charges, the summary is expected to carry an empty text.
    Json plain = proformaBody("2026-12-16 12:00:00");
    plain["proformaInvoiceID"] = "PI-3";
    office->state().documents[QStringLiteral("proforma")] = {listed, charged, plain};

    const Json day = {{"deviceID", "ALL"}, {"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}};
    const Json invoices = client->call("POST", "v1/merchant/3/oldPIDetail", &day).json()["invoice"];
    ASSERT_EQ(invoices.size(), 3u);
    // Looking the invoices up by id keeps the checks below independent of the order in which the
    // list returns them.
    std::map<std::string, Json> byId;
    for (const Json& invoice : invoices) byId[invoice["PISummary"][0]["proformaInvoiceID"].get<std::string>()] = invoice;
    EXPECT_EQ(byId["PI-1"]["PISummary"][0]["additionalChargeIDs"], "3, 5");
    EXPECT_EQ(byId["PI-2"]["PISummary"][0]["additionalChargeIDs"], "8,9");
    EXPECT_EQ(byId["PI-3"]["PISummary"][0]["additionalChargeIDs"], "");
    const Json line = byId["PI-1"]["PIDetail"][0];
    EXPECT_EQ(line["batchVariantID"], 4);
    EXPECT_EQ(line["batchVariantName"], "5 KG BAG");
    EXPECT_EQ(line["additionalChargeIDs"], "5,7,0");
    EXPECT_EQ(line["discountIDs"], " 2 , 2, 4");
    EXPECT_EQ(line["priceIncludesTaxes"], 1);
    // The detail's customer block names the posted "customerName" as "firstName", unlike the
    // summary's list, which uses "name".
    EXPECT_EQ(byId["PI-1"]["customerInfo"][0]["firstName"], "Asha");
    EXPECT_EQ(byId["PI-1"]["customerInfo"][0]["phone"], "98450");
}

TEST_F(SimFixture, TheStockCheckFailsOnlyForAStoreMarkedShortOfALine) {
    client->signIn();
    // The state keys stores by text, while the request below sends store 11 as a number; the two
    // have to meet for the first case to fail the stock check.
    office->state().stockShortAt[QStringLiteral("11")] = {7};
    struct Case {
        Json store;
        int product;
        bool available;
    };
    // Only the pair of store 11 and product 7 is short. Changing the product to 8 or the store to
    // 12 makes the line available again, and so does "ALL", which does not take in store 11's
    // shortage.
    const Case cases[] = {{11, 7, false}, {11, 8, true}, {"ALL", 7, true}, {12, 7, true}};
    for (const Case& c : cases) {
        const Json body = {{"productsList", Json::array({{{"productID", c.product}, {"quantity", 1}}})}, {"storeID", c.store}};
        EXPECT_EQ(client->call("POST", "v1/merchant/3/checkStockInventoryForInvoice", &body).json()["status"], c.available)
            << c.store.dump() << " " << c.product;
    }
}

}  // namespace
}  // namespace backoffice_sim
