/*
 * Tests how the body of an answer becomes a typed record, and what the caller sees when it does
 * not. Reading goes through the parser table and has three ends: a value, no value when the type
 * is not in the table (444 for the caller), or a read error when the body breaks the record's
 * rules (555). Some tests send a real call to the simulator to cover the whole path, while the
 * others hand JSON straight to the table. The rules differ from record to record, so a case that
 * holds for one type says nothing about the next.
 */
#include <gtest/gtest.h>

#include "network_fixture.h"
#include "zt_core/models/catalogue/channel_response.h"
#include "zt_core/models/catalogue/hsn_code_list_dto.h"
#include "zt_core/models/catalogue/price_list_summary_response.h"
#include "zt_core/models/catalogue/product_stats.h"
#include "zt_core/models/customer/add_customer_response.h"
#include "zt_core/models/customer/postal_address_response.h"
#include "zt_core/models/inventory/vendor_invoice_response.h"
#include "zt_core/models/report/dashboard_responses.h"
#include "zt_core/models/sale/fee_breakdown_response.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/models/store/band_configuration_response.h"
#include "zt_core/models/tavoro/tavoro_account_responses.h"
#include "zt_core/models/tavoro/tavoro_device_validation_response.h"
#include "zt_core/models/tavoro/tavoro_payment_responses.h"
#include "zt_core/models/tavoro/tavoro_token_response.h"
#include "zt_core/models/online_order/online_order_detail_response.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/sales_order/sales_order_config_response.h"
#include "zt_core/models/sales_order/sales_order_response.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_network/data/model/nothing.h"
#include "zt_network/data/network/api_provider.h"
#include "zt_network/data/network/dto_parser.h"

using namespace zt_network;
using namespace zt_network::testing;
using zt_core::ChannelResponse;
using zt_core::MerchantLoggedInfo;

namespace {

// Reads a body through the application's own table, without a call around it. An empty result
// means the type is not listed; a listed type whose body does not fit throws JsonReadError
// instead. Tests that dereference the result directly rely on the type being listed.
template <typename T>
std::optional<T> parsed(const Json& body) {
    return zt_core::TableParser<T>(DTOParser::table()).parse(body);
}

}  // namespace

// Adds to the fixture a service made by a module that lives as long as the test, and the
// credentials the simulator accepts for the merchant query. Its own members are destroyed before
// those of the base fixture.
class ResponseParserTest : public NetworkFixture {
protected:
    // Replaces the module held before, so a second call in the same test would end the module
    // behind the first service. The tests here call it once.
    std::shared_ptr<ApiService> api() {
        module_ = std::make_unique<NetworkModule>(settings());
        return module_->buildApiService();
    }
    // Taken from the simulator's data rather than written out, so the query matches whatever
    // client it was set up with.
    Json merchantQuery() const {
        return Json{{"client_id", office->state().data.clientId().toStdString()},
                    {"client_secret", office->state().data.clientSecret().toStdString()}};
    }
    std::unique_ptr<NetworkModule> module_;
};

// Covers the whole path for an answer that is a bare array: each entry becomes one session, in the
// order sent, here stores 11 and 12 of the same chain.
TEST_F(ResponseParserTest, AnArrayAnswerReadAsMerchantSessionsGivesOneElementPerEntry) {
    auto client = api();
    auto answer = call<std::vector<MerchantLoggedInfo>>(client->client().post("v1/merchant", merchantQuery()), *client);
    // The message is evaluated only when the assertion fails, which is when an error response is
    // there to be dereferenced.
    ASSERT_TRUE(answer.succeeded) << answer.errorResponse->message.toStdString();
    ASSERT_EQ(answer.data->size(), 2u);
    EXPECT_EQ((*answer.data)[0], (MerchantLoggedInfo{11, backoffice_sim::DemoData::kChainId}));
    EXPECT_EQ((*answer.data)[1], (MerchantLoggedInfo{12, backoffice_sim::DemoData::kChainId}));
    // Wrong credentials: the simulator answers an empty array.
    auto none = call<std::vector<MerchantLoggedInfo>>(client->client().post("v1/merchant", Json{{"client_id", "unknown"}, {"client_secret", "wrong"}}), *client);
    // An empty array is still a success with a list of no elements. Callers have to look at the
    // size to notice wrong credentials, since no error is reported.
    ASSERT_TRUE(none.succeeded);
    EXPECT_TRUE(none.data->empty());
}

// Lists read from "data" are lenient about the key but not about the elements: a missing "data"
// gives an empty list, while an element of the wrong kind is a read error.
TEST_F(ResponseParserTest, ListsUnderDataReadEmptyWhenDataIsMissing) {
    const Json noData = Json{{"status", 200}};
    const Json array = Json{{"custom_key_list", Json::array({{{"ID", 1}}})}};
    EXPECT_TRUE(parsed<std::vector<ChannelResponse>>(noData)->empty());
    EXPECT_TRUE(parsed<std::vector<zt_core::PriceListSummaryResponse>>(noData)->empty());
    EXPECT_TRUE(parsed<std::vector<zt_core::HsnCodeListDTO>>(noData)->empty());
    // An array answer sits under "custom_key_list", so "data" is missing.
    EXPECT_TRUE(parsed<std::vector<ChannelResponse>>(array)->empty());
    // Two empty objects give two channels: entries are counted, not filtered, even when they carry
    // no fields.
    EXPECT_EQ(parsed<std::vector<ChannelResponse>>(Json{{"data", Json::array({Json::object(), Json::object()})}})->size(),
              2u);
    // The merchant session list needs its array.
    EXPECT_THROW(parsed<std::vector<MerchantLoggedInfo>>(noData), zt_core::JsonReadError);
    // The number 1 is not an object, so the whole list is refused. Skipping the entry would hide a
    // broken answer behind a shorter list.
    EXPECT_THROW(parsed<std::vector<ChannelResponse>>(Json{{"data", Json::array({1})}}), zt_core::JsonReadError);
}

// Nothing stands for answers whose content does not matter, so an empty object and one with an
// unknown key both give a value.
TEST_F(ResponseParserTest, NothingIsMadeOfAnyBodyAndANullableTypeReadsAsItself) {
    EXPECT_TRUE(parsed<Nothing>(Json::object()).has_value());
    EXPECT_TRUE(parsed<Nothing>(Json{{"anything", Json::array()}}).has_value());
    const Json stats = Json{{"productCount", 7}};
    // The result is an optional within an optional: the outer one tells that the type is listed,
    // the inner one holds the record. Both have to be tested, as an outer value alone could wrap
    // an empty one.
    auto nullable = parsed<std::optional<zt_core::ProductStats>>(stats);
    ASSERT_TRUE(nullable && *nullable);
    auto plain = parsed<zt_core::ProductStats>(stats);
    ASSERT_TRUE(plain);
}

TEST_F(ResponseParserTest, AnUnlistedTypeIs444WithTwoErrorEntriesNamingIt) {
    // Has to exist before the call, as the entries counted below are written while the answer is
    // being read.
    zt_testing::LogCapture capture;
    auto client = api();
    // The query is the one that succeeds in the session test, so only the requested type can make
    // this call fail.
    auto answer = call<QString>(client->client().post("v1/merchant", merchantQuery()), *client);
    ASSERT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.errorResponse->errorCode, 444);
    EXPECT_EQ(answer.errorResponse->message, "Data is not parsed make sure you have implemented in Response parser");
    std::vector<QString> naming;
    // Picks the error entries that name the type, whether in the message or as a quoted value in
    // the context, and keeps their tags in the order written. Other error entries are passed over,
    // so they do not disturb the count.
    for (const auto& event : capture.logs().atLevel(zt_logging::LogLevel::error)) {
        const QString context = QString::fromStdString(event.context.dump());
        if (event.message.contains("String") || context.contains("\"String\"")) naming.push_back(event.tag);
    }
    ASSERT_EQ(naming.size(), 2u);
    // The order follows the path of the answer: the table reports first that it has no such type,
    // then the code around the call reports that parsing gave nothing.
    EXPECT_EQ(naming[0], "DTOParser");
    EXPECT_EQ(naming[1], "API_PARSING");
    EXPECT_EQ(capture.logs().withTag("DTOParser").front().message, "Data returned null String");
}

// These replies mix strict and lenient rules. A configuration reply without its "data" is a read
// error, while an order list without it is read with the field left empty.
TEST_F(ResponseParserTest, SalesDocumentAndOnlineOrderRepliesAreListed) {
    const Json configs = Json::parse(R"({"status":true,"data":{"rows":[{"configID":4,"isActive":true}],"total":1}})");
    auto rows = parsed<zt_core::SalesOrderConfigResponse>(configs);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rows().size(), 1u);
    EXPECT_EQ(rows->rows()[0].configID, 4);
    // A reply that breaks a strict rule is a read error (the call's 555), not "not listed" (444).
    EXPECT_THROW(parsed<zt_core::SalesOrderConfigResponse>(Json{{"status", true}}), zt_core::JsonReadError);
    EXPECT_THROW(parsed<zt_core::SalesOrderResponse>(Json::object()), zt_core::JsonReadError);

    auto detail = parsed<zt_core::FetchOnlineOrdersDetailResponseDto>(
        Json::parse(R"({"invoice":[{"PISummary":[{"proformaInvoiceID":"PI-9"}]}]})"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->firstInvoice().PISummary.front().proformaInvoiceID, "PI-9");
    // The status arrives as the text "1" and is read as true, so the record accepts more than a
    // JSON flag here.
    auto list = parsed<zt_core::OnlineOrdersResponseDTO>(Json{{"status", "1"}});
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->status);
    EXPECT_FALSE(list->data.has_value());
}

namespace {

// What the wrapper makes of one parse: 444 when the type is not listed (no
// result), 555 when the answer breaks the record (a read error), else success.
template <typename T>
int outcomeOf(const Json& body) {
    // The test is on the presence of a value, not on the value: a record saying that the operation
    // failed still counts as 200. Only JsonReadError is turned into a number; another exception
    // would leave this function and fail the test.
    try {
        return parsed<T>(body) ? 200 : 444;
    } catch (const zt_core::JsonReadError&) {
        return 555;
    }
}

// One row of the table below. The type to read is fixed by the function pointer, so rows for
// different types fit in one array: &outcomeOf<int> with {"balance":12} must return 444, as int is
// not listed.
struct ShapeCase {
    const char* what;
    int (*outcome)(const Json&);
    const char* body;
    int expected;
};

}  // namespace

// Needs no simulator, hence a plain test without the fixture. It pins down, type by type, which
// bodies are read and which are refused, so loosening a record's rule turns an expected 555 into
// 200 and fails here.
TEST(DtoParserShapes, WrongShapedAnswersAreNeverASuccess) {
    using namespace zt_core;
    // Numbers are the subtle part. In the payment check "payedAmount" must be a floating number:
    // 500.0 reads and 500 is a 555, whereas the USSD start accepts the whole amount 10. A device
    // validation takes the code 0.0 but not the text "0", while the bank transfer start takes "0".
    // In the postal list a null "PostOffice" passes beside the status "Error" and is refused
    // beside "Success". A 200 speaks of the shape only: the device registration answering -1 is
    // one.
    const ShapeCase cases[] = {
        // Types that are not listed give no result whatever the answer holds.
        {"text", &outcomeOf<QString>, R"({"Status":"Success"})", 444},
        {"number", &outcomeOf<int>, R"({"balance":12})", 444},
        {"flag", &outcomeOf<bool>, R"({"status":true})", 444},
        {"list of another element", &outcomeOf<std::vector<PostalAddress>>,
         R"({"custom_key_list":[{"Name":"MG Road"}]})", 444},
        {"list of a listed record", &outcomeOf<std::vector<FeeBreakdownResponse>>,
         R"({"custom_key_list":[]})", 444},
        // Listed records: the right shape reads, a broken one is a read error.
        {"postal reply", &outcomeOf<PostalAddressResponse>,
         R"({"Status":"Success","Message":"1 found","PostOffice":[{"Name":"MG Road","State":"Karnataka"}]})", 200},
        {"postal reply without its offices", &outcomeOf<PostalAddressResponse>, R"({"Status":"Error"})", 555},
        {"fee breakdown", &outcomeOf<FeeBreakdownResponse>,
         R"({"responseCode":0,"feeBreakdownData":[{"type":"BANK_TRANSFER","ranges":[]}]})", 200},
        {"fee breakdown of another shape", &outcomeOf<FeeBreakdownResponse>, R"({"fees":[]})", 555},
        {"fee breakdown with ranges not a list", &outcomeOf<FeeBreakdownResponse>,
         R"({"feeBreakdownData":[{"type":"BANK_TRANSFER","ranges":{}}]})", 555},
        {"band configuration", &outcomeOf<BandConfigurationResponse>,
         R"({"status":true,"data":[],"walletTypeConfigDetail":[]})", 200},
        {"band configuration without its entities", &outcomeOf<BandConfigurationResponse>, R"({"status":true})", 555},
        {"vendor invoices", &outcomeOf<VendorInvoiceResponse>, R"({"data":[]})", 200},
        {"vendor invoices not a list", &outcomeOf<VendorInvoiceResponse>, R"({"data":"none"})", 555},
        {"merchant data", &outcomeOf<GetTavoroMerchantData>, R"({"responseCode":0,"message":"ok"})", 200},
        {"merchant data with feature flags not an object", &outcomeOf<GetTavoroMerchantData>,
         R"({"responseCode":0,"featureStatuses":[1]})", 555},
        {"device registration", &outcomeOf<RegisterDeviceForAuthResponse>, R"({"responseCode":-1,"message":"no"})",
         200},
        {"customer creation", &outcomeOf<AddCustomerResponse>, R"({"status":true,"message":"added"})", 200},
        {"dashboard home", &outcomeOf<DashboardHomeStatsResponse>, R"({})", 200},
        {"dashboard figures", &outcomeOf<KpiSummaryResponse>, R"({})", 200},
        {"dashboard payments", &outcomeOf<PaymentBreakupResponse>, R"({})", 200},
        {"dashboard top sellers", &outcomeOf<TopSellersResponse>, R"({})", 200},
        {"dashboard hours", &outcomeOf<SalesByHourDto>, R"({})", 200},
        {"dashboard hours with labels not a list", &outcomeOf<SalesByHourDto>, R"({"labels":"9-10"})", 555},
        {"dashboard operations", &outcomeOf<OperationsSummaryResponse>, R"({})", 200},
        // Plain JSON is never a known type: an answer is read as its record.
        {"plain json", &outcomeOf<Json>, R"({"responseCode":0})", 444},
        {"postal list", &outcomeOf<std::vector<PostalAddressResponse>>,
         R"({"custom_key_list":[{"Status":"Success","PostOffice":[{"Name":"MG Road"}]}]})", 200},
        {"postal list of a reply that found nothing", &outcomeOf<std::vector<PostalAddressResponse>>,
         R"({"custom_key_list":[{"Status":"Error","Message":"No records found","PostOffice":null}]})", 200},
        {"postal list whose found reply has no offices", &outcomeOf<std::vector<PostalAddressResponse>>,
         R"({"custom_key_list":[{"Status":"Success","PostOffice":null}]})", 555},
        {"postal answer that is not a list", &outcomeOf<std::vector<PostalAddressResponse>>,
         R"({"Status":"Success","PostOffice":[]})", 555},
        // The sibling product's token, payment rails and account.
        {"token grant", &outcomeOf<TavoroTokenResponse>,
         R"({"responseCode":0,"access_token":"t","deviceValidation":null})", 200},
        {"token grant with its device validation not an object", &outcomeOf<TavoroTokenResponse>,
         R"({"access_token":"t","deviceValidation":"SMS"})", 555},
        {"token grant with a device validation type not a text", &outcomeOf<TavoroTokenResponse>,
         R"({"deviceValidation":{"type":1}})", 555},
        {"device validation", &outcomeOf<TavoroDeviceValidationResponse>, R"({"responseCode":0.0})", 200},
        {"device validation with its code as text", &outcomeOf<TavoroDeviceValidationResponse>,
         R"({"responseCode":"0"})", 555},
        {"bank transfer start", &outcomeOf<TavoroBankTransferInitiateResponse>,
         R"({"responseCode":"0","fee":"50","expiryDate":1.5})", 200},
        {"payment check", &outcomeOf<TavoroBankXferCheckPaymentResponse>,
         R"({"responseCode":413,"payedAmount":500.0,"transactions":[{"transactionId":"T1","amount":5e2}]})", 200},
        {"payment check with a whole amount", &outcomeOf<TavoroBankXferCheckPaymentResponse>,
         R"({"responseCode":413,"payedAmount":500})", 555},
        {"payment check with a code as text", &outcomeOf<TavoroBankXferCheckPaymentResponse>,
         R"({"responseCode":"413"})", 555},
        {"payment check with transactions not objects", &outcomeOf<TavoroBankXferCheckPaymentResponse>,
         R"({"transactions":[1]})", 555},
        {"payment check with a transaction's fee whole", &outcomeOf<TavoroBankXferCheckPaymentResponse>,
         R"({"transactions":[{"fee":0}]})", 555},
        {"cancellation", &outcomeOf<TavoroCancelPaymentResponse>, R"({"success":"1"})", 200},
        {"USSD banks", &outcomeOf<GetUssdPaymentsBanksResponse>, R"({"banks":[{"bankName":"A"}]})", 200},
        {"USSD banks without the list", &outcomeOf<GetUssdPaymentsBanksResponse>, R"({"responseCode":0})", 555},
        {"USSD banks with a bank not an object", &outcomeOf<GetUssdPaymentsBanksResponse>, R"({"banks":["A"]})", 555},
        {"USSD start", &outcomeOf<InitiateBankUssdPaymentsResponse>, R"({"amount":10,"fee":0.5,"tax":0})", 200},
        {"USSD start with the amount as text", &outcomeOf<InitiateBankUssdPaymentsResponse>,
         R"({"amount":"10","fee":0.5,"tax":0})", 555},
        {"USSD start without a tax", &outcomeOf<InitiateBankUssdPaymentsResponse>, R"({"amount":10,"fee":0.5})",
         555},
        {"account balance", &outcomeOf<GetAccountBalanceResponse>, R"({"availableBalance":"abc"})", 200},
        {"history export", &outcomeOf<ExportTransactionHistoryResponse>, R"({"path":""})", 200},
    };
    // The rows are independent of each other, and a mismatch does not stop the loop, so one run
    // shows all the rows that changed.
    for (const auto& c : cases) {
        // Each body has to be valid JSON, because a syntax error would throw from this parse,
        // outside the function that maps read errors to 555. The label is printed on failure, as
        // the numbers alone would not tell which row it was.
        EXPECT_EQ(c.outcome(Json::parse(c.body)), c.expected) << c.what;
    }
}
