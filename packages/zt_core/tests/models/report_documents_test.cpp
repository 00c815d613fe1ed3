/*
 * These tests feed literal JSON replies to the stock ledger, proforma, mailed report and fee
 * models, then compare the fields read, the JSON written back and the errors thrown. Most follow
 * one path: Json::parse builds a value, fromJson turns it into a struct, and toJson().dump() gives
 * text to compare. That text holds the keys in written order, so moving a key in a writer fails a
 * test even when its value is right. Each test builds its own input, so none depends on another
 * having run.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/order/answers/pi_creation_response.h"
#include "zt_core/models/order/answers/pi_data.h"
#include "zt_core/models/report/email_report_request.h"
#include "zt_core/models/report/email_report_response.h"
#include "zt_core/models/sale/fee_breakdown_response.h"
#include "zt_core/models/store/ledger_response_stock.h"

using namespace zt_core;

// The summary is read into typed fields, while the other lists are checked for their kind, some
// more closely than others. Here stockAlertArray takes [5, "x"], a null updateArray passes, and
// ledgerDetailArray refuses [1] further down.
TEST(StockLedger, KeepsTheSummaryAndChecksTheKindOfTheOtherLists) {
    const LedgerResponseStock stock = LedgerResponseStock::fromJson(Json::parse(
        R"({"status": true, "ledgerID": "x", "ledgerSummaryArray": {"totalItemCount": 3, "totalItemQuantity": "12",
            "transactionID": "abc"}, "ledgerDetailArray": [{"productID": 1}], "updateArray": null,
            "stockAlertArray": [5, "x"]})"));
    // This has to stop the test on failure, because the next lines dereference the optional.
    ASSERT_TRUE(stock.ledgerSummaryArray);
    EXPECT_EQ(stock.ledgerSummaryArray->totalItemCount, 3);
    // The quantity arrives as the text "12" and still reads as a number, next to a count sent as a
    // plain 3.
    EXPECT_EQ(stock.ledgerSummaryArray->totalItemQuantity, 12);
    // A missing summary stays unset instead of becoming one full of defaults, so a reader must
    // test it before use.
    EXPECT_FALSE(LedgerResponseStock::fromJson(Json::object()).ledgerSummaryArray);

    // Each body breaks a single key: a number, an object or a text where a list belongs, a list of
    // non-objects, and a list where the summary object belongs.
    for (const char* bad : {R"({"updateArray": 5})", R"({"ledgerDetailArray": [1]})", R"({"updateChainArray": {}})",
                            R"({"stockAlertArray": {}})", R"({"insertCatalogueArray": "x"})",
                            R"({"ledgerSummaryArray": [1]})"}) {
        EXPECT_THROW(LedgerResponseStock::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}

TEST(ProformaCreation, AReportWithoutASummaryWritesTheEmptySummaryWhole) {
    const PICreationReport report = PICreationReport::fromJson(Json::parse(R"({"status": "SUCCESS"})"));
    // In Qt a null QString equals an empty one, so this holds for either.
    EXPECT_EQ(report.PISummary.proformaInvoiceID, QString());
    // The default for the device is -1, not 0 as for the bill, so an unset device can be told from
    // a device 0.
    EXPECT_EQ(report.PISummary.deviceID, -1);
    EXPECT_EQ(report.PISummary.netBill, 0);
    const Json summary = report.toJson()["PISummary"];
    // The count catches a key added to or lost from the writer that the checks below do not name.
    EXPECT_EQ(summary.size(), 30u);
    // The key must be known to exist before the next line, since operator[] on a const Json has
    // undefined behaviour for a missing key.
    ASSERT_TRUE(summary.contains("customersIDs"));
    EXPECT_TRUE(summary["customersIDs"].is_null());
    // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
    // with" test: 0 on a match, npos otherwise.
    EXPECT_EQ(summary.dump().rfind(R"({"proformaInvoiceID":"","currencyCode":"","timezone":"","userName":"",)", 0), 0u)
        << "written in the table's order";

    // Leaving the summary out is fine, as shown above, but a value of another kind is refused,
    // even an empty list.
    for (const char* bad : {R"({"PISummary": []})", R"({"PISummary": "x"})"}) {
        EXPECT_THROW(PICreationReport::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
    // A text stockHold is accepted in the next test ("none"), so its kind is not what throws here;
    // this body differs by having no PICreationReport.
    EXPECT_THROW(PICreationResponse::fromJson(Json::parse(R"({"stockHold": "1"})")), JsonReadError);
    EXPECT_THROW(PICreationResponse::fromJson(Json::parse(R"({"PICreationReport": [1]})")), JsonReadError);
}

// Eight texts are read but not written, so writing a response and reading it again loses them.
// Code that needs them must take them from the first read.
TEST(ProformaCreation, TheSummaryNeverWritesItsChargeAndTaxTexts) {
    const Json reply = Json::parse(R"({"PICreationReport": {"status": "SUCCESS", "proformaInvoiceID": "PI-7",
        "PISummary": {"proformaInvoiceID": "PI-7", "netBill": 90.5, "customersIDs": [4, 5],
                      "additionalChargeNames": "Packing", "additionalChargePrices": "10", "additionalChargeIDs": "1",
                      "PITaxIDs": "1,2", "PITaxNames": "CGST,SGST", "PITaxPercentages": "9,9",
                      "PITaxValues": "4.5,4.5", "additionalChargeValues": "10"},
        "allowOnlineOrderingForStore": 1}, "stockHold": "none"})");
    const PICreationResponse response = PICreationResponse::fromJson(reply);
    const PISummary& summary = response.PICreationReport.PISummary;
    EXPECT_EQ(summary.additionalChargeNames, QString("Packing"));
    EXPECT_EQ(summary.PITaxValues, QString("4.5,4.5"));
    // This needs a name of its own: writtenSummary below is a reference into it and would dangle
    // if it pointed into a temporary.
    const Json written = response.toJson();
    const Json& writtenSummary = written["PICreationReport"]["PISummary"];
    for (const char* key : {"additionalChargeIDs", "additionalChargeNames", "additionalChargePrices", "PITaxIDs",
                            "PITaxNames", "PITaxPercentages", "PITaxValues", "additionalChargeValues"}) {
        EXPECT_FALSE(writtenSummary.contains(key)) << key;
    }
    EXPECT_EQ(writtenSummary["customersIDs"].dump(), "[4,5]");
    EXPECT_EQ(writtenSummary["netBill"], 90.5);
    EXPECT_EQ(written["stockHold"], "none");
    // The reply itself cannot serve as the expected text, since the first write already drops the
    // eight texts. Comparing the second write with the first shows that nothing more is lost.
    EXPECT_EQ(PICreationResponse::fromJson(written).toJson().dump(), written.dump());

    // The proforma document reads the same summary.
    const PiData document = PiData::fromJson(Json{{"PISummary", Json::array({reply["PICreationReport"]["PISummary"]})}});
    // In this document PISummary is a list of summaries, while the creation report holds a single
    // object. The input comes from reply and not from written, which no longer has the tax texts.
    ASSERT_EQ(document.summaries.size(), 1u);
    EXPECT_EQ(document.summaries[0].PITaxIDs, QString("1,2"));
}

// The device has three states: unset, empty and filled. The JSON leaves the key out for the first
// two, while toString tells them apart as "null" and a blank.
TEST(EmailReport, TheRequestWritesADeviceOnlyWhenThereIsOne) {
    EmailReportRequest request{"12", "2024-01-01", "2024-01-31", QString(), "a@x.in;b@x.in"};
    EXPECT_EQ(request.toJson().dump(),
              R"({"storeID":"12","fromDate":"2024-01-01","toDate":"2024-01-31","email":"a@x.in;b@x.in"})");
    EXPECT_EQ(request.toString(), QString("EmailReportRequest(storeID: 12, fromDate: 2024-01-01, toDate: 2024-01-31, "
                                          "deviceID: , email: a@x.in;b@x.in)"));
    // Until here the optional held an empty text; reset makes it hold nothing.
    request.deviceID.reset();
    EXPECT_FALSE(request.toJson().contains("deviceID"));
    EXPECT_TRUE(request.toString().contains("deviceID: null, "));
    request.deviceID = "D-4";
    EXPECT_EQ(request.toJson()["deviceID"], "D-4");
}

// Figures are lenient and become numbers or none, but orderID must be a text or null. A number
// there throws, as the last bad body shows.
TEST(EmailReport, TheReplyReadsFiguresAsNumbersOrNumericTextsAndRoundTrips) {
    const Json reply = Json::parse(R"({"status": true, "message": "sent",
        "data": {"Sales": "1200.5", "Net Sales": 1000, "CGST": null, "Total NC Void": 0},
        "keys": ["Sales", "Net Sales"], "storeName": "Main",
        "getNetSalesOrder": [{"orderID": "7-1", "Sales": "20.5"}, {"orderID": null, "Sales": "x"}],
        "date": "2024-01-31", "mailStatus": "1", "mailMessage": "ok"})");
    const EmailReportResponse response = EmailReportResponse::fromJson(reply);
    ASSERT_TRUE(response.data);
    // Comparing an optional with a plain value is false when the optional is empty, so this also
    // proves that a figure was read.
    EXPECT_EQ(response.data->sales, 1200.5);
    EXPECT_EQ(response.data->netSales, 1000.0);
    EXPECT_FALSE(response.data->cgst);
    // This entry is a text field among the figures, so the number 0 becomes "0".
    EXPECT_EQ(response.data->totalNcVoid, QString("0"));
    ASSERT_TRUE(response.getNetSalesOrder);
    ASSERT_EQ(response.getNetSalesOrder->size(), 2u);
    EXPECT_EQ((*response.getNetSalesOrder)[0].sales, 20.5);
    EXPECT_FALSE((*response.getNetSalesOrder)[1].orderID);
    EXPECT_FALSE((*response.getNetSalesOrder)[1].sales);
    EXPECT_EQ(response.mailStatus, 1);

    const Json written = response.toJson();
    // The text "20.5" goes out as a number and the unreadable "x" as null, so a written reply can
    // differ from the one received.
    EXPECT_EQ(written["getNetSalesOrder"].dump(), R"([{"orderID":"7-1","Sales":20.5},{"orderID":null,"Sales":null}])");
    EXPECT_EQ(EmailReportResponse::fromJson(written).toJson().dump(), written.dump());

    // Absent parts are written as null and not left out, unlike the device in the request.
    const Json bare = EmailReportResponse::fromJson(Json::object()).toJson();
    EXPECT_TRUE(bare["data"].is_null());
    EXPECT_TRUE(bare["keys"].is_null());
    EXPECT_TRUE(bare["getNetSalesOrder"].is_null());

    for (const char* bad : {R"({"data": [1]})", R"({"keys": "Sales"})", R"({"keys": [1]})",
                            R"({"getNetSalesOrder": {}})", R"({"getNetSalesOrder": [{"orderID": 7}]})"}) {
        EXPECT_THROW(EmailReportResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}

// Every figure of the mailed report reads a number or a numeric text and
// gives none for null, a missing key or a text that is no number (the report
// was still mailed, so such a reply must not fail to read).
TEST(EmailReport, EachFigureReadsANumberOrNumericTextAndElseNone) {
    const struct {
        const char* value;  // the JSON of "Sales"; null pointer: the key is missing
        std::optional<double> read;
    } cases[] = {
        {"1200.5", 1200.5},
        {"\"1200.5\"", 1200.5},   // a numeric text
        {"\"-3\"", -3.0},
        {"0", 0.0},
        {"null", std::nullopt},
        {nullptr, std::nullopt},
        {"\"twelve hundred\"", std::nullopt},  // words: unreadable, so none
        {"\"\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& c : cases) {
        Json data = Json::object();
        // The value is parsed on its own, so 1200.5 is a JSON number and the same digits inside
        // escaped quotes are a JSON text.
        if (c.value) data["Sales"] = Json::parse(c.value);
        const EmailReportData read = EmailReportData::fromJson(data);
        // Both sides are optionals, so none equals only none. The "0" case must give a filled 0.0,
        // and true must give none, not 1.
        EXPECT_EQ(read.sales, c.read) << (c.value ? c.value : "missing");
        EXPECT_EQ(read.totalNcVoid, QString()) << "a missing text reads as empty";
    }

    const Json full = Json::parse(R"({"Sales": 1, "Discounts": "2", "Net Sales": 3, "CGST": "4.5", "SGST": 5,
        "IGST": null, "Rounding": "-0.5", "Gross Sales": 8, "Final Sales": "9", "Total Void": 10, "NC Amount": 11,
        "Final NC Amount": "12", "Total NC Void": "13 void"})");
    const EmailReportData data = EmailReportData::fromJson(full);
    // A figure with this value would read as none; the text field keeps it whole.
    EXPECT_EQ(data.totalNcVoid, QString("13 void"));
    EXPECT_EQ(data.cgst, 4.5);
    EXPECT_EQ(data.rounding, -0.5);
    const Json written = data.toJson();
    std::vector<std::string> keys;
    for (const auto& item : written.items()) keys.push_back(item.key());
    // IGST was sent as null and still has its place in the list, so a figure without a value does
    // not shift or drop a key.
    EXPECT_EQ(keys, (std::vector<std::string>{"Sales", "Discounts", "Net Sales", "CGST", "SGST", "IGST", "Rounding",
                                              "Gross Sales", "Final Sales", "Total Void", "NC Amount",
                                              "Final NC Amount", "Total NC Void"}));
    EXPECT_EQ(written["IGST"], nullptr);
    EXPECT_EQ(written["Discounts"], 2.0);

    // A reply whose figures are all words still reads, as a sent report.
    const EmailReportResponse words = EmailReportResponse::fromJson(Json::parse(
        R"({"status": true, "message": "Report sent", "data": {"Sales": "twelve hundred", "Total NC Void": "nil"}})"));
    EXPECT_TRUE(words.status);
    ASSERT_TRUE(words.data);
    EXPECT_FALSE(words.data->sales);
}

// The fee is rate times amount, held between 0 and the cap, and the tax is taken on that held fee.
// With rate 0.015 and amount 10000 the product is 150; a cap of 100 lowers it to 100, and tax at
// 0.075 is then 7.5 instead of 11.25.
TEST(FeeBreakdown, TheFeeIsTheRateTimesTheAmountWithinZeroAndTheCap) {
    const struct {
        const char* range;
        double amount;
        double fee;
        double tax;
    } cases[] = {
        {R"({"rate": 0.015, "cappedValue": 2000, "taxRate": 0.075})", 10000, 150, 11.25},
        {R"({"rate": 0.015, "cappedValue": 100, "taxRate": 0.075})", 10000, 100, 7.5},    // capped
        {R"({"rate": 0.015, "taxRate": 0.075})", 10000, 150, 11.25},                      // no cap at all
        {R"({"rate": 0.015, "cappedValue": null, "taxRate": 0.1})", 1000000, 15000, 1500}, // null is no cap
        {R"({"rate": 0.015, "cappedValue": 0, "taxRate": 0.075})", 10000, 0, 0},          // a cap of 0 holds
        {R"({"rate": -0.01, "cappedValue": 50})", 1000, 0, 0},                            // never below 0
        {R"({"rate": 0.02, "cappedValue": "40"})", 1000, 20, 0},                          // a numeric text cap
        {R"({"cappedValue": 40})", 1000, 0, 0},                                           // no rate, no fee
    };
    for (const auto& c : cases) {
        const FeeRange range = FeeRange::fromJson(Json::parse(c.range));
        const double fee = range.feeFor(c.amount);
        // Products such as 0.015 * 10000 need not be exact in binary, so the comparison allows a
        // few units in the last place.
        EXPECT_DOUBLE_EQ(fee, c.fee) << c.range;
        // A missing taxRate counts as 0: the row with the cap "40" has a fee of 20 and no tax.
        EXPECT_DOUBLE_EQ(range.taxOnFee(fee), c.tax) << c.range;
    }
}

TEST(FeeBreakdown, RangesAndEntriesAreRequiredLists) {
    // The numbers carry ".0" on purpose. The reply is compared as text below, where a real prints
    // as 5000.0 and an integer as 5000.
    const Json reply = Json::parse(R"({"responseCode": 0, "message": "ok", "feeBreakdownData": [
        {"type": "BANK_TRANSFER", "name": "Bank transfer", "ranges": [{"max": 5000.0, "cappedValue": 2000.0,
         "rate": 0.015, "taxRate": 0.075, "amount": 0.0, "surcharge": 0.0}]},
        {"type": "FUNDING_USSD", "name": "USSD", "ranges": []}]})");
    const FeeBreakdownResponse response = FeeBreakdownResponse::fromJson(reply);
    ASSERT_EQ(response.feeBreakdownData.size(), 2u);
    // An empty list of ranges is accepted; only a missing one is refused.
    EXPECT_TRUE(response.feeBreakdownData[1].ranges.empty());
    EXPECT_EQ(response.toJson().dump(), reply.dump());
    EXPECT_TRUE(FeeRange::fromJson(Json::object()).toJson()["cappedValue"].is_null());

    EXPECT_THROW(FeeBreakdownData::fromJson(Json::parse(R"({"type": "X"})")), JsonReadError);
    // The error of one entry passes out through the whole response, so a single bad entry fails
    // the read instead of being skipped.
    EXPECT_THROW(FeeBreakdownResponse::fromJson(Json::parse(R"({"feeBreakdownData": [{"type": "X"}]})")),
                 JsonReadError);
    EXPECT_THROW(FeeBreakdownResponse::fromJson(Json::object()), JsonReadError);
    EXPECT_THROW(FeeBreakdownData::fromJson(Json::parse(R"({"ranges": [1]})")), JsonReadError);
}
