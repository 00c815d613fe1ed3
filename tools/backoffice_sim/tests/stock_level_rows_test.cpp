// The stock level report of a store and the two stock sheets of a product as
// the demo catalogue answers them.

#include <gtest/gtest.h>

#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::SimFixture;

// Posts stock requests to the simulated back office as a signed-in client and compares the JSON
// answers with the catalogue held in the office's own state. The report test loops over stores,
// keeps two of the answers, then examines their rows and finally changes the state to alter the
// row count. The stock sheet test reads one product by variant and by store, then checks a
// refusal.
TEST_F(SimFixture, TheStockLevelOfAStoreIsTheCataloguesStockOfThatStore) {
    client->signIn();
    struct Case {
        const char* why;
        Json body;
        bool rows;
    };
    const Case cases[] = {{"the retail store", {{"sourceID", "11"}, {"sourceType", "STORE"}}, true},
                          {"the restaurant", {{"sourceID", "12"}, {"sourceType", "STORE"}}, true},
                          {"a place the chain does not have", {{"sourceID", "99"}, {"sourceType", "STORE"}}, false}};
    Json retail, restaurant;
    for (const Case& c : cases) {
        Json body = c.body;
        const Json answer = client->call("POST", "v1/merchant/3/inventoryLevel", &body).json();
        // A JSON null also counts as empty, so without this check a null list would pass as the
        // rowless answer expected for store 99.
        ASSERT_TRUE(answer["variantList"].is_array()) << c.why;
        EXPECT_EQ(!answer["variantList"].empty(), c.rows) << c.why;
        EXPECT_EQ(answer["count"], answer["variantList"].size()) << c.why;
        if (c.body["sourceID"] == "11") retail = answer["variantList"];
        if (c.body["sourceID"] == "12") restaurant = answer["variantList"];
    }
    // Stops the test before retail[0] is read if the store 11 answer was never kept or lacks a row
    // for some product.
    ASSERT_EQ(retail.size(), static_cast<size_t>(office->state().data.productCount()));
    const Json first = office->state().data.product(0);
    EXPECT_EQ(retail[0]["productName"], first["productName"]);
    EXPECT_EQ(retail[0]["categoryName"], first["categoryName"]);
    EXPECT_EQ(retail[0]["brandName"], first["brandName"]);
    // The catalogue holds the quantity as text and the report as a number: a product kept as "12"
    // must be reported as 12.75 in row 0.
    EXPECT_DOUBLE_EQ(retail[0]["inventory"].get<double>(), std::stod(first["inventory"].get<std::string>()) + 0.75)
        << "every eleventh row carries a fraction";
    EXPECT_EQ(retail[0]["enableProductGroup"], 1) << "a sized family is a product group";
    // No single row can set both flags, so the restaurant needs at least two rows without stock.
    bool zero = false, negative = false;
    for (const Json& row : restaurant) {
        zero = zero || row["inventory"].get<double>() == 0;
        negative = negative || row["inventory"].get<double>() < 0;
    }
    EXPECT_TRUE(zero && negative) << "the restaurant has rows without stock";

    // Set only after the comparison with productCount(), because it changes how many rows the same
    // store answers.
    office->state().generatedStockLevelRows = 25;
    Json body = {{"sourceID", "11"}, {"sourceType", "STORE"}};
    EXPECT_EQ(client->call("POST", "v1/merchant/3/inventoryLevel", &body).json()["variantList"].size(), 25u);
}

TEST_F(SimFixture, TheStockSheetsOfACatalogueProduct) {
    client->signIn();
    // Product 1 is the first sized family: three variants share its id.
    Json group = {{"productID", 1}};
    const Json variants = client->call("POST", "v1/merchant/3/fetchProductGroupForSingleItem", &group).json()["data"];
    ASSERT_EQ(variants.size(), 6u);
    EXPECT_EQ(variants[0]["batchVariantID"], 1);
    // Quantities are text in this answer, unlike the numbers in the report, so "7" is compared as
    // a string.
    EXPECT_EQ(variants[3]["inventory"], "7");
    EXPECT_EQ(variants[4]["inventory"], "7.5");
    EXPECT_EQ(variants[5]["batchVariantName"], "  ");
    EXPECT_EQ(variants[5]["variantName"], "");
    // A product the catalogue does not know keeps the two fixed rows.
    Json unknown = {{"productID", 5}};
    EXPECT_EQ(client->call("POST", "v1/merchant/3/fetchProductGroupForSingleItem", &unknown).json()["data"].size(), 2u);

    Json whole = {{"productID", 1}, {"userName", "asha"}};
    const Json stores = client->call("POST", "v1/merchant/3/getStoreBatchVariantInventory", &whole).json();
    ASSERT_EQ(stores["data"].size(), 2u);
    EXPECT_EQ(stores["data"][1]["inventory"], "7");
    // Adding batchVariantID narrows the sheet to one variant: the second store's figure goes from
    // "7" to "7.5".
    Json variant = {{"productID", 1}, {"userName", "asha"}, {"batchVariantID", 2}};
    EXPECT_EQ(client->call("POST", "v1/merchant/3/getStoreBatchVariantInventory", &variant).json()["data"][1]["inventory"],
              "7.5");
    // Without a user the other stores' stock is refused.
    office->clearFindings();
    Json nameless = {{"productID", 1}};
    EXPECT_EQ(client->call("POST", "v1/merchant/3/getStoreBatchVariantInventory", &nameless).status, 401);
    // Drops whatever the deliberately refused request left behind.
    office->clearFindings();
}

}  // namespace
}  // namespace backoffice_sim
