/*
 * Checks the text helpers, row readers, search filters and load states behind two stock sheets,
 * and the store sent and status read by an invoice stock check. The plain functions run over
 * tables of input and expected output. The two state holders take their loader as a coroutine
 * lambda, so a test decides what the answer is and when it comes. A holder asks for its data as it
 * is constructed and again on load(), and the tests spin until its state variant leaves the first
 * alternative.
 */
#include <gtest/gtest.h>

#include "rodi/domain/inventory/stock_sheets/stock_sheets.h"
#include "zt_core/models/inventory/stock_inventory_invoice.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// Passing no SKU leaves the optional unset, which is not the same as an empty SKU; the search test
// relies on rows that have a name alone.
zt_core::BatchVariantRow variantRow(const char* name, const char* sku = nullptr) {
    zt_core::BatchVariantRow row;
    row.batchVariantName = QString::fromUtf8(name);
    if (sku) row.sku = QString::fromUtf8(sku);
    return row;
}

}  // namespace

// A name that was escaped twice comes out whole in one call: the ampersand reference is decoded
// first, and the lt reference that this completes is decoded after it. Swapping that order would
// leave the third row half decoded.
TEST(StockSheetTexts, ReferencesInNamesBecomeCharacters) {
    struct Case {
        const char* sent;
        const char* shown;
    };
    // Numeric references come in both bases: hexadecimal 41 is 65 and gives A, decimal 66 gives B.
    // 128512 is 0x1F600, which does not fit one 16-bit QString unit, so it has to become a
    // surrogate pair.
    const Case cases[] = {{"Tea &amp; Coffee", "Tea & Coffee"},
                          {"&#x41;&#66;", "AB"},
                          {"&amp;lt;", "<"},
                          {"&lt;b&gt; &quot;x&quot; &apos;y&apos;&nbsp;z", "<b> \"x\" 'y' z"},
                          {"&#X41;", "&#X41;"},  // the x must be lower case
                          {"&#xe9;t&#xE9;", "\u00e9t\u00e9"},
                          {"&#128512;", "\U0001F600"},
                          {"no references", "no references"},
                          {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(unescapeProductName(QString::fromUtf8(c.sent)), QString::fromUtf8(c.shown)) << c.sent;
    }
}

TEST(StockSheetTexts, FriendlyMessagesTiersAndKeys) {
    // A null string counts as an empty message and gives the fixed sentence.
    EXPECT_EQ(friendlyMessage(QString()), QString("Something went wrong. Please try again."));
    // The prefix goes together with the run of spaces after it; the same word later in the text,
    // as in the timeout case below, stays.
    EXPECT_EQ(friendlyMessage("Exception:   No route"), QString("No route"));
    EXPECT_EQ(friendlyMessage("exception: kept"), QString("exception: kept")) << "the prefix is case-sensitive";
    EXPECT_EQ(friendlyMessage("Timeout. Exception: x"), QString("Timeout. Exception: x"));

    struct Tier {
        qint64 stock;
        StockTier tier;
        const char* figure;
    };
    // The rows sit on both sides of each boundary: 0 is still red and 1 is amber, 4 is still amber
    // and 5 is green. Negative stock falls in the red tier too.
    for (const Tier& t : {Tier{-3, StockTier::red, "#CC5555"}, Tier{0, StockTier::red, "#CC5555"},
                          Tier{1, StockTier::amber, "#A16207"}, Tier{4, StockTier::amber, "#A16207"},
                          Tier{5, StockTier::green, "#15803D"}}) {
        EXPECT_EQ(stockTierOf(t.stock), t.tier) << t.stock;
        EXPECT_EQ(stockTierColours(t.tier).figure, QString(t.figure)) << t.stock;
    }
    EXPECT_EQ(productGroupSheetKey(42), QString("group:42"));
    // The underscore holds the place of a missing variant, so the sheet of a whole group never
    // shares a key with the sheet of one of its variants.
    EXPECT_EQ(storeSheetKey(42, std::nullopt), QString("store:42:_"));
    EXPECT_EQ(storeSheetKey(42, 9001), QString("store:42:9001"));
    // The register is static and so shared by the whole test process. tryAdd answers false for a
    // key that is already there, which is how a second sheet for the same thing is told apart from
    // the first.
    EXPECT_TRUE(OpenSheetRegister::tryAdd("group:42"));
    EXPECT_FALSE(OpenSheetRegister::tryAdd("group:42"));
    EXPECT_TRUE(OpenSheetRegister::tryAdd("store:42:_")) << "other keys are independent";
    // Both keys are given back here; one left behind would make a later tryAdd of it fail, in this
    // test run again or in another one.
    OpenSheetRegister::remove("group:42");
    OpenSheetRegister::remove("store:42:_");
    EXPECT_FALSE(OpenSheetRegister::contains("group:42"));
}

// The readers' whole-number rule for every kind of JSON value.
TEST(StockSheetTexts, InventoryValuesReadAsWholeNumbers) {
    struct Case {
        const char* json;
        qint64 inventory;
    };
    // Fractions are cut toward zero, so -2.7 gives -2 and not -3. Text counts when it is a whole
    // number: "7" gives 7, but "7.5" gives 0 rather than 7. currentInventory steps in when
    // inventory is null or absent, while an inventory of 1 wins over a currentInventory of 9.
    const Case cases[] = {{R"({"inventory":null})", 0},         {R"({"inventory":7})", 7},
                          {R"({"inventory":2.7})", 2},          {R"({"inventory":-2.7})", -2},
                          {R"({"inventory":"7"})", 7},          {R"({"inventory":"7.5"})", 0},
                          {R"({"inventory":"abc"})", 0},        {R"({"inventory":true})", 0},
                          {R"({"currentInventory":3})", 3},     {R"({"inventory":null,"currentInventory":"4"})", 4},
                          {R"({"inventory":1,"currentInventory":9})", 1}, {R"({})", 0}};
    for (const Case& c : cases) {
        const auto json = zt_core::Json::parse(c.json);
        // The same JSON goes through both row types, so the two readers cannot drift apart in how
        // they treat a value.
        EXPECT_EQ(zt_core::BatchVariantRow::fromJson(json).inventory, c.inventory) << c.json;
        EXPECT_EQ(zt_core::StoreInventoryRow::fromJson(json).inventory, c.inventory) << c.json;
    }
    // Neither name has visible text, one being spaces and the other empty, so the name is built
    // from batchVariantID.
    const auto nameless = zt_core::BatchVariantRow::fromJson(zt_core::Json::parse(
            R"({"batchVariantID":9003,"batchVariantName":"  ","variantName":"","sku":"  "})"));
    EXPECT_EQ(nameless.batchVariantName, QString("Variant #9003"));
    EXPECT_FALSE(nameless.sku.has_value()) << "a blank SKU gives no tag";
}

TEST(StockSheetTexts, TheSearchOfBothSheets) {
    // "Loose" matches the query through its SKU XAB1 alone, and "Abc" through its name with no SKU
    // set, so the search has to look at both and cope with a missing one.
    const std::vector<zt_core::BatchVariantRow> variants = {variantRow("Abc"), variantRow("Loose", "XAB1"),
                                                            variantRow("Other", "Q1")};
    // The filter returns pointers to rows, so the vector they were taken from stays alive as a
    // local for the whole test.
    auto names = [](const auto& rows) {
        QStringList out;
        for (const auto* r : rows) out << r->batchVariantName;
        return out;
    };
    EXPECT_EQ(names(filterVariantRows(variants, "ab")), (QStringList{"Abc", "Loose"}));
    EXPECT_EQ(names(filterVariantRows(variants, "AB")), (QStringList{"Abc", "Loose"}));
    EXPECT_EQ(names(filterVariantRows(variants, " ab")), QStringList{}) << "the query is not trimmed";
    EXPECT_EQ(names(filterVariantRows(variants, "")).size(), 3);
    EXPECT_EQ(variantsBadge(variants.size()), QString("3 variants"));
    std::vector<zt_core::StoreInventoryRow> stores(2);
    stores[0].storeName = "Demo Retail";
    stores[1].storeName = "Demo Restaurant";
    // "rest" is part of "Restaurant" but not of "Retail", and it matches despite the capital R.
    EXPECT_EQ(filterStoreRows(stores, "rest").size(), 1u);
    EXPECT_EQ(filterStoreRows(stores, "").size(), 2u);
    EXPECT_EQ(storeTotalBadge(15), QString("15 Total"));
}

TEST(StockSheetHolders, LoadStatesRetryAndTheMissingUserName) {
    struct Case {
        const char* why;
        int rows;
        const char* failure;  // null: answers
        // Index of the alternative that the state variant holds: 0 while waiting, 1 with rows, 2
        // for an answer without rows, 3 after a failure. Reordering the variant's alternatives
        // would break these numbers.
        std::size_t state;
        const char* message;
    };
    const Case cases[] = {{"rows", 2, nullptr, 1, ""},
                          {"none", 0, nullptr, 2, ""},
                          {"a failure's text", 0, "Exception: Connection refused", 3, "Connection refused"},
                          {"an empty failure", 0, "", 3, "Something went wrong. Please try again."}};
    for (const Case& c : cases) {
        // Declared before the holder because the loader writes to it by reference, so it also
        // outlives the holder.
        int calls = 0;
        ProductGroupCubit group(42, [&](qint64 id) -> QCoro::Task<zt_core::ProductGroupResponse> {
            ++calls;
            EXPECT_EQ(id, 42);
            // The thrown text reaches the error state in its friendly form: the prefix is dropped,
            // and an empty text becomes the fixed sentence.
            if (c.failure) throw std::runtime_error(c.failure);
            zt_core::ProductGroupResponse r;
            for (int i = 0; i < c.rows; ++i) r.rows.push_back(variantRow("v"));
            co_return r;
        });
        ASSERT_TRUE(zt_testing::spinUntil([&] { return group.state().index() != 0; }, 5000)) << c.why;
        EXPECT_EQ(group.state().index(), c.state) << c.why;
        if (const auto* e = std::get_if<ProductGroupError>(&group.state())) EXPECT_EQ(e->message, QString(c.message));
        // Construction made the first call and this makes the second, hence the count of 2 below,
        // whether the first load answered or failed.
        group.load();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return group.state().index() != 0; }, 5000));
        EXPECT_EQ(calls, 2) << "Retry loads again";
    }

    int sent = 0;
    // With an empty user name the error is there as soon as the constructor returns, so the state
    // is read without spinning first.
    StoreInventoryCubit signedOut(std::nullopt, 42, QString(),
                                  [&](std::optional<qint64>, qint64, QString) -> QCoro::Task<zt_core::StoreInventoryResponse> {
                                      ++sent;
                                      co_return zt_core::StoreInventoryResponse{};
                                  });
    ASSERT_TRUE(std::holds_alternative<StoreInventoryError>(signedOut.state()));
    EXPECT_EQ(std::get<StoreInventoryError>(signedOut.state()).message, sessionExpiredMessage());
    signedOut.load();
    EXPECT_EQ(sent, 0) << "no request without a user name, also on Retry";

    // Starts at a value that is neither empty nor 9001, so the last check cannot pass unless the
    // loader was really handed the variant.
    std::optional<qint64> variantAsked = -1;
    StoreInventoryCubit stores(9001, 42, "asha",
                               [&](std::optional<qint64> v, qint64, QString user) -> QCoro::Task<zt_core::StoreInventoryResponse> {
                                   variantAsked = v;
                                   EXPECT_EQ(user, QString("asha"));
                                   zt_core::StoreInventoryResponse r;
                                   r.rows.resize(2);
                                   // The rows are default ones with no quantity set, so the 15 in
                                   // the loaded state comes from this field and not from adding up
                                   // the rows.
                                   r.total = 15;
                                   co_return r;
                               });
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<StoreInventoryLoaded>(stores.state()); }, 5000));
    EXPECT_EQ(std::get<StoreInventoryLoaded>(stores.state()).total, 15);
    EXPECT_EQ(variantAsked, std::optional<qint64>(9001));
}

TEST(StockSheetHolders, TheLateAnswerOfAClosedSheetIsDropped) {
    zt_testing::CoroutineGate gate;
    // The gate has to be closed before the holder is made, since construction starts the load;
    // this way the loader is parked at the gate when the holder is deleted.
    gate.close();
    bool answered = false;
    // Made with new so that the test can end its life in the middle of a load rather than at the
    // end of the scope.
    auto* group = new ProductGroupCubit(42, [&](qint64) -> QCoro::Task<zt_core::ProductGroupResponse> {
        co_await gate.wait();
        answered = true;
        zt_core::ProductGroupResponse r;
        r.rows.push_back(variantRow("late"));
        co_return r;
    });
    delete group;  // the sheet closed
    gate.open();
    // Shows that the loader did run on past the gate after the delete, so there really was a late
    // answer to drop.
    EXPECT_TRUE(answered);
}

// The invoice stock check's reading: "ALL" for every store, and which
// answers count as in stock.
TEST(InvoiceStockCheck, TheStoreSentAndTheStatusRead) {
    zt_core::StockInventoryInvoiceRequest every;
    // -1 stands for every store and is sent as the text "ALL", whereas a single store goes out as
    // a number; the JSON type of the field depends on the value.
    every.storeID = -1;
    EXPECT_EQ(every.toJson()["storeID"], "ALL");
    zt_core::StockInventoryInvoiceRequest one;
    one.storeID = 11;
    EXPECT_EQ(one.toJson()["storeID"], 11);
    struct Case {
        const char* answer;
        bool available;
    };
    // The status may come as a boolean, a number or text. A missing status reads as not available,
    // the same as false or "0".
    for (const Case& c : {Case{R"({"status":"1"})", true}, Case{R"({"status":true})", true},
                          Case{R"({"status":"true"})", true}, Case{R"({"status":1})", true},
                          Case{R"({})", false}, Case{R"({"status":false})", false}, Case{R"({"status":"0"})", false}}) {
        const auto read = zt_core::StockInventoryInvoiceResponse::fromJson(zt_core::Json::parse(c.answer));
        EXPECT_EQ(zt_core::InventoryStatus::fromResponse(read).status, c.available) << c.answer;
    }
}
