/*
 * Follows proforma invoice lines from JSON through PIDetail or the enclosing PiData into cart
 * lines and tax amounts, and checks the list reply and the request bodies beside them. The first
 * test reads a line directly, while the tests for lines read back go through the whole invoice, so
 * a fault in one entry that lost the line would show. Taxes can arrive as comma texts or as a list
 * of objects, and the tests settle which of the two counts.
 */
#include <gtest/gtest.h>

#include "zt_core/models/order/stored/comma_lists.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"

using namespace zt_core;

TEST(ProformaInvoiceRecords, LineToCartLine) {
    struct Case {
        double accepted, ordered, expected;
    };
    // An accepted quantity of zero counts as not given: 0 accepted of 3 ordered puts 3 in the
    // cart, while 2 accepted of 3 puts 2.
    for (const Case& c : std::vector<Case>{{0, 3, 3}, {2, 3, 2}}) {
        const PIDetail line = PIDetail::fromJson(Json{{"quantityAccepted", c.accepted}, {"quantityOrdered", c.ordered}});
        EXPECT_EQ(piDetailToCartItem(line).qty, c.expected) << c.accepted;
    }
    const PIDetail batch = PIDetail::fromJson(Json::parse(R"({"proformaInvoiceID": "PI77", "PISubID": 2, "productID": 9,
        "productName": "Oil", "productActualPrice": 250, "measurementUnitID": 3, "soldIn": "Litre", "quantityOrdered": 4,
        "taxIDs": "5, 5,,6", "additionalChargeIDs": "", "priceIncludesTaxes": 1, "barcode": "890", "batchVariantID": 12,
        "batchVariantName": "B12", "MRP": 260, "attribute1": "SN1", "attribute2": "2025-01-01", "attribute3": "2026-01-01",
        "attribute10": "x"})"));
    const CartItem item = piDetailToCartItem(batch);
    EXPECT_EQ(item.productId, 9);
    EXPECT_EQ(item.actualPrice, 250.0);
    EXPECT_TRUE(item.priceIncludesTaxes);
    EXPECT_EQ(item.taxIds, (QStringList{"5", "6"}));  // a repeat after a blank is still a repeat
    EXPECT_TRUE(item.chargeIds.isEmpty());
    // The two unit fields cross over in name: soldIn takes the number from measurementUnitID, and
    // soldInValue takes the text from the line's "soldIn".
    EXPECT_EQ(item.soldIn, 3);
    EXPECT_EQ(item.soldInValue, "Litre");
    EXPECT_EQ(item.piNumber, QStringLiteral("PI77"));
    EXPECT_EQ(item.purchaseOrderSubId, 2);
    ASSERT_TRUE(item.batchVariant.has_value());
    EXPECT_EQ(item.batchVariant->id, 12);
    // The batch's inventory is the line's quantity, here the 4 ordered because no accepted
    // quantity was sent. Among the numbered attributes, the first becomes the serial number and
    // the third the expiry date.
    EXPECT_EQ(item.batchVariant->inventory, 4);
    EXPECT_EQ(item.batchVariant->serialNumber, QStringLiteral("SN1"));
    EXPECT_EQ(item.batchVariant->expiryDate, QStringLiteral("2026-01-01"));
    EXPECT_EQ(item.batchVariant->attribute10, QStringLiteral("x"));
    EXPECT_FALSE(item.batchVariant->attribute11.has_value());

    // Zero means absent for the batch ID and the actual price: no batch is made and actualPrice
    // stays empty, while price itself is a plain 0.
    const CartItem plain = piDetailToCartItem(PIDetail::fromJson(Json{{"batchVariantID", 0}, {"productActualPrice", 0}}));
    EXPECT_FALSE(plain.batchVariant.has_value());
    EXPECT_FALSE(plain.batchVariantId.has_value());
    EXPECT_FALSE(plain.actualPrice.has_value());
    EXPECT_EQ(plain.price, 0);

    // Blank parts are dropped and repeats are kept once, but "0" is a real entry here and stays in
    // the list.
    EXPECT_TRUE(CommaLists::uniqueCompact(QStringLiteral(" , ,")).isEmpty());
    EXPECT_EQ(CommaLists::uniqueCompact(QStringLiteral("5,5")), QStringList{"5"});
    EXPECT_EQ(CommaLists::uniqueCompact(QStringLiteral("0,2")), (QStringList{"0", "2"}));
}

TEST(ProformaInvoiceRecords, ListReplyAndBodies) {
    // A reply without "invoice" gives an empty list, while an explicit null throws; the two are
    // not the same to the reader.
    EXPECT_TRUE(PIResponse::fromJson(Json::parse(R"({"status": true})")).invoices.empty());
    const PIResponse list = PIResponse::fromJson(
        Json::parse(R"({"invoice": [{"PISummary": [{"proformaInvoiceID": "PI1"}], "PIDetail": [], "customerInfo": []}]})"));
    ASSERT_EQ(list.invoices.size(), 1u);
    EXPECT_EQ(list.invoices[0].summaries.size(), 1u);
    EXPECT_THROW(PIResponse::fromJson(Json::parse(R"({"invoice": null})")), JsonReadError);

    // Just the dates are written, so the times 10:00 and 23:59 do not reach the body. The device
    // was not set and goes out as "ALL".
    const PIRequest request{QDateTime(QDate(2025, 3, 1), QTime(10, 0)), QDateTime(QDate(2025, 3, 31), QTime(23, 59))};
    EXPECT_EQ(request.toJson().dump(), R"({"deviceID":"ALL","fromDate":"2025-03-01","toDate":"2025-03-31"})");
    EXPECT_EQ((ViewProformaInvoiceRequest{"PI1", 41}.toJson().dump()), R"({"proformaInvoiceID":"PI1","chainID":41})");
    EXPECT_EQ(DeleteProformaInvoiceRequest{"PI1"}.toJson().dump(), R"({"proformaInvoiceID":"PI1"})");
    const SendProformaOrderEmailRequest mail{"PI1", "a@b.in"};
    EXPECT_EQ(mail.toJson().dump(), R"({"proformaInvoiceID":"PI1","email":"a@b.in"})");
    EXPECT_EQ(mail, (SendProformaOrderEmailRequest{"PI1", "a@b.in"}));
    // Equal requests must have equal hashes, or a lookup in a Qt hash could miss an entry that
    // compares equal.
    EXPECT_EQ(qHash(mail), qHash(SendProformaOrderEmailRequest{"PI1", "a@b.in"}));
    EXPECT_EQ(mail.toString(), "SendProformaOrderEmailRequest(orderID: PI1, email: a@b.in)");
}

// An invoice read back as the till posted it has an empty "taxIDs" and its
// taxes in a "taxes" list: the cart line billed from it carries those taxes,
// or the settled sale books none. The office's own "taxIDs" wins where given.
TEST(ProformaInvoiceRecords, ALineReadBackKeepsItsListedTaxesOnTheCart) {
    struct Case {
        const char* what;
        const char* line;
        QStringList taxIds;
    };
    // Entries with the ID 0, a text that is no number, no ID at all, or a bare 7 are each skipped,
    // leaving no taxes. An object in place of the list is ignored and does not fail the read.
    const Case cases[] = {
        {"the office's list", R"({"taxIDs": "5,6", "taxes": [{"taxID": 1}]})", {"5", "6"}},
        {"the posted taxes", R"({"taxIDs": "", "taxes": [{"taxID": 1, "taxValue": 2.19}, {"taxID": 2}]})", {"1", "2"}},
        {"a repeat kept once", R"({"taxIDs": "", "taxes": [{"taxID": 3}, {"taxID": 3}]})", {"3"}},
        {"no taxes", R"({"taxIDs": "", "taxes": []})", {}},
        {"no real id", R"({"taxIDs": "", "taxes": [{"taxID": 0}, {"taxID": "x"}, {"taxValue": 1}, 7]})", {}},
        {"no list", R"({"taxIDs": ""})", {}},
        {"not a list", R"({"taxes": {"taxID": 4}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json invoice{{"PIDetail", Json::array({Json::parse(c.line)})}};
        const PiData read = PiData::fromJson(invoice);
        // front() below needs at least one line, so the test must stop here if the line was lost.
        ASSERT_EQ(read.details.size(), 1u);
        EXPECT_EQ(piDetailToCartItem(read.details.front()).taxIds, c.taxIds);
    }
}

// A line's pricing read back as the till posted it (true or false) or as a
// number: a price with its taxes in stays so on the cart, never taxed again.
TEST(ProformaInvoiceRecords, ALineReadBackKeepsWhetherItsPriceHoldsItsTaxes) {
    struct Case {
        const char* line;
        bool inclusive;
    };
    // Both the boolean and the numeric form are read, and a missing key means the price does not
    // hold its taxes.
    const Case cases[] = {
        {R"({"priceIncludesTaxes": true})", true},
        {R"({"priceIncludesTaxes": false})", false},
        {R"({"priceIncludesTaxes": 1})", true},
        {R"({"priceIncludesTaxes": 0})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const PiData read = PiData::fromJson(Json{{"PIDetail", Json::array({Json::parse(c.line)})}});
        ASSERT_EQ(read.details.size(), 1u);
        EXPECT_EQ(piDetailToCartItem(read.details.front()).priceIncludesTaxes, c.inclusive);
    }
}

// The money of a line read back as the till posted it: its taxes from its
// "taxes" list when its tax texts are empty, an entry that does not read
// skipped without losing the invoice's lines; the office's texts win.
TEST(ProformaInvoiceRecords, ALineReadBackCarriesItsListedTaxesInItsMoney) {
    struct Case {
        const char* what;
        const char* line;
        std::size_t taxLines;
        double tax;
    };
    // In the second case three of four entries drop out: one with an object as ID, a bare 5, and
    // one with no ID and a zero value. That leaves one tax of 9. In the third case the texts
    // replace the list, so the tax is 12 and not 9 or 21.
    const Case cases[] = {
        {"the posted taxes", R"({"taxIDs": "", "taxes": [{"taxID": 1, "taxValue": 9}, {"taxID": 2, "taxValue": 9}]})", 2, 18},
        {"an entry that does not read", R"({"taxes": [{"taxID": 1, "taxValue": 9}, {"taxID": {}, "taxValue": []}, 5, {"taxValue": 0}]})", 1, 9},
        {"the office's texts", R"({"taxIDs": "4", "taxValues": "12", "totalTaxValue": 12, "taxes": [{"taxID": 1, "taxValue": 9}]})", 1, 12},
        {"no taxes", R"({"taxIDs": "", "taxes": []})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PiData read = PiData::fromJson(Json{{"PIDetail", Json::array({Json::parse(c.line)})}});
        ASSERT_EQ(read.details.size(), 1u) << "the invoice keeps its line";
        const AmountDetail money = read.details.front().amountDetail();
        EXPECT_EQ(money.taxes().size(), c.taxLines);
        // The separate tax lines and the stated total are checked against the same figure, so they
        // cannot drift apart: 9 + 9 must give 18 in both.
        double sum = 0;
        for (const CalculatedTax& tax : money.taxes()) sum += tax.taxValue;
        EXPECT_DOUBLE_EQ(sum, c.tax);
        EXPECT_DOUBLE_EQ(money.totalTax(), c.tax);
    }
}
