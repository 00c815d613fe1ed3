/*
 * Runs safeApiCall against a scripted server on the loopback address and checks the record,
 * message, error code and log lines that come out. The fixture puts one answer on the server,
 * sends a GET through HttpClient and lets the parser table of TestApi turn the body into the
 * requested type. A failed call comes back as a BaseResponse with errorResponse set; getData,
 * tested apart, turns such a response into a throw. The page test sends each answer twice, once
 * decoded and once with its bytes kept, and compares the two outcomes.
 */
#include <gtest/gtest.h>

#include <QTcpServer>

#include "network_test_support.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;

namespace {

struct Store {
    QString name;
    static Store fromJson(const Json& j) { return {MapParse::parseString(j, "name")}; }
};

// A record whose reader is strict about a nested list.
struct StoreWithCounters {
    std::vector<Store> counters;
    static StoreWithCounters fromJson(const Json& j) {
        // requiredList throws when "counters" is no list, and its text names the key; the 555 test
        // relies on both.
        return {MapParse::requiredList(j, "counters", [](const Json& c) { return Store::fromJson(c); })};
    }
};

// A download whose answer leaves "data" out when there is nothing to give.
struct Channel {
    QString name;
    static Channel fromJson(const Json& j) { return {MapParse::parseString(j, "name")}; }
};

// Has no entry in the table of TestApi, so a call for it takes the path for types without a
// parser.
struct NotInTable {};

// Hands safeApiCall its parsers by result type. The page parser captures `this`, so an object has
// to stay where it was built: a copy would share the table and still count into the first object's
// treeReads.
class TestApi : public ParserProviderMixin {
public:
    TestApi() {
        auto table = std::make_shared<ParserTable>();
        table->add<Store>(&Store::fromJson);
        // Given no key, this reads an answer that is itself an array; such an answer reaches the
        // parsers under "custom_key_list".
        table->addList<Store>(&Store::fromJson);
        table->add<StoreWithCounters>(&StoreWithCounters::fromJson);
        // readsEmpty covers only a missing "data": {"status": true} gives an empty list, while
        // {"data": "none"} still fails with 555.
        table->addList<Channel>(&Channel::fromJson, "data", MissingList::readsEmpty);
        // Counts the pages that went through the tree.
        table->addPage<ProductResponse>(
            [this](const Json& j) {
                ++treeReads;
                return ProductResponse::fromJson(j);
            },
            &ProductResponse::fromPageText);
        // After the constructor the table can be reached only as const, so every entry has to be
        // added above.
        table_ = table;
    }

    // Goes up only when a page is read from decoded JSON. The text reader leaves it alone, so 0
    // after a successful call means that the page came straight from its bytes.
    int treeReads = 0;

protected:
    std::shared_ptr<const ParserTable> parserTable() const override { return table_; }

private:
    std::shared_ptr<const ParserTable> table_;
};

ScriptedReply reply(int status, QByteArray body, QByteArray contentType = "application/json") {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

struct FailureCase {
    const char* name;
    ScriptedReply answer;
    QString message;
    // Expected errorCode: mostly the HTTP status, but an integer responseCode replaces it on a
    // 412, and a 200 whose body is no usable JSON gives 444.
    int code;
};

class SafeApiCallTest : public ::testing::Test {
protected:
    // Answers any request with `answer` and runs the event loop until the call has ended. T picks
    // the parser, so one body can be tried against several result types.
    template <typename T>
    BaseResponse<T> call(const ScriptedReply& answer) {
        // Captured by value because the server keeps the script after this function has returned.
        server.setScript([answer](const ReceivedRequest&) { return answer; });
        // The log test expects this same path in the warning, so the two have to change together.
        return zt_testing::await(safeApiCall<T>(client.get(QStringLiteral("v1/merchant/7/store")), api));
    }

    LogCapture capture;
    ScriptedHttpServer server{[](const ReceivedRequest&) { return ScriptedReply{}; }};
    // Takes the address from `server`, which therefore has to be declared, and so built, before
    // it.
    HttpClient client{HttpBaseOptions{server.baseUrl(), {}, {}}};
    TestApi api;
};

}  // namespace

TEST_F(SafeApiCallTest, FailuresCarryTheReadableMessageAndTheRightCode) {
    // The message is taken from the body where one is found, and trimmed. Nested errors give the
    // innermost text, so "second" wins over "first"; in an errors array an entry without a text,
    // such as {"code": 3}, is passed over. With no text in the body the status decides: 403 gives
    // "Forbidden", while 409 gets the general sentence. On a 412 the number 1007 becomes the code,
    // but the text "1007" leaves it at 412.
    const std::vector<FailureCase> cases = {
        {"status false on 200", reply(200, R"({"status": false, "message": "  Store is closed  "})"),
         "Store is closed", 200},
        {"200 without body", reply(200, ""), "Invalid backend response shape", 444},
        {"200 with plain text", reply(200, "all good", "text/plain"), "Invalid backend response shape", 444},
        {"206 is not a success", reply(206, R"({"message": "Partial content"})"), "Partial content", 206},
        {"412 with integer responseCode", reply(412, R"({"responseCode": 1007, "message": "Shift not open"})"),
         "Shift not open", 1007},
        {"412 with a text responseCode", reply(412, R"({"responseCode": "1007", "message": "Shift not open"})"),
         "Shift not open", 412},
        {"412 without body", reply(412, ""), "Precondition Failed", 412},
        {"422 two error levels deep",
         reply(422, R"({"error": {"data": {"message": "first"}, "error": {"data": {"message": " second "}}}})"),
         "second", 422},
        {"HTML 500 page", reply(500, "<!DOCTYPE html><html><body>Oops</body></html>", "text/html"),
         "Internal Server Error", 500},
        {"errors array, second has msg", reply(400, R"({"errors": [{"code": 3}, {"msg": "Quantity too high"}]})"),
         "Quantity too high", 400},
        {"error as plain text", reply(404, R"({"error": "No such store"})"), "No such store", 404},
        {"401 without message", reply(401, "{}"), "Unauthorized access", 401},
        {"403 without message", reply(403, "[]"), "Forbidden", 403},
        {"409 uses the default fallback", reply(409, "{}"), "Something went wrong. Please try again.", 409},
        {"JSON text as error body", reply(400, R"({"message": "Bad qty"})", "text/plain"), "Bad qty", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BaseResponse<Store> r = call<Store>(c.answer);
        EXPECT_FALSE(r.succeeded);
        // Has to be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(r.errorResponse.has_value());
        EXPECT_EQ(r.errorResponse->message, c.message);
        EXPECT_EQ(r.errorResponse->errorCode, c.code);
    }
}

TEST_F(SafeApiCallTest, StatusFalseLogsOneWarningWithTheRequest) {
    auto r = call<Store>(reply(200, R"({"status": false, "message": "Closed", "token": "abc"})"));
    EXPECT_EQ(r.errorResponse->errorCode, 200);
    const auto warnings = capture.logs().atLevel(zt_logging::LogLevel::warning);
    // Guards the index below, and also proves that the failure is not reported twice at this
    // level.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "Backend returned status=false");
    EXPECT_EQ(warnings[0].tag, "API_VALIDATION");
    EXPECT_EQ(warnings[0].context["method"], "GET");
    EXPECT_EQ(warnings[0].context["path"], "v1/merchant/7/store");
    EXPECT_EQ(warnings[0].context["uri"], (server.baseUrl() + "v1/merchant/7/store").toStdString());
    EXPECT_EQ(warnings[0].context["payload"]["message"], "Closed");
    // The payload is logged with its keys, but the value under "token" is masked: "abc" must not
    // show up.
    EXPECT_EQ(warnings[0].context["payload"]["token"], "***");
}

TEST_F(SafeApiCallTest, SuccessesAreParsed) {
    auto created = call<Store>(reply(201, R"({"status": true, "name": "Main street"})"));
    ASSERT_TRUE(created.succeeded);
    EXPECT_EQ(created.data->name, "Main street");

    // Only the JSON value false fails a call.
    auto textFalse = call<Store>(reply(200, R"({"status": "false", "name": "Dock"})"));
    ASSERT_TRUE(textFalse.succeeded);
    EXPECT_EQ(textFalse.data->name, "Dock");

    // A bare array is a valid answer for a list type, although it has no place for a status field.
    auto list = call<std::vector<Store>>(reply(200, R"([{"name": "A"}, {"name": "B"}])"));
    ASSERT_TRUE(list.succeeded);
    ASSERT_EQ(list.data->size(), 2u);
    EXPECT_EQ((*list.data)[1].name, "B");

    // Plain Json is no known type: an answer is read as its record or not at all.
    auto raw = call<Json>(reply(200, R"([1, 2])"));
    ASSERT_FALSE(raw.succeeded);
    EXPECT_EQ(raw.errorResponse->errorCode, 444);

    // TestApi has no entry for QString, yet a 204 succeeds with an empty text. The same status
    // fails for Store, which cannot be made from nothing.
    auto empty = call<QString>(reply(204, ""));
    ASSERT_TRUE(empty.succeeded);
    EXPECT_EQ(*empty.data, "");
    // Covers every call above: neither the text "false" nor the failed raw read may leave a
    // warning.
    EXPECT_TRUE(capture.logs().atLevel(zt_logging::LogLevel::warning).empty());
}

TEST_F(SafeApiCallTest, AnUnknownResultTypeIs444AndLogged) {
    auto r = call<NotInTable>(reply(200, R"([{"name": "A"}])"));
    ASSERT_FALSE(r.succeeded);
    EXPECT_EQ(r.errorResponse->errorCode, 444);
    EXPECT_EQ(r.errorResponse->message, "Data is not parsed make sure you have implemented in Response parser");
    const auto parsing = capture.logs().withTag("API_PARSING");
    ASSERT_EQ(parsing.size(), 1u);
    EXPECT_EQ(parsing[0].context["expected_type"], "NotInTable");
    // The array was put under this key before the lookup failed, so the logged payload is an
    // object and not the bare list.
    EXPECT_TRUE(parsing[0].context["payload"].contains("custom_key_list"));
}

TEST_F(SafeApiCallTest, AParserExceptionIs555WithItsText) {
    auto r = call<StoreWithCounters>(reply(200, R"({"counters": "none"})"));
    ASSERT_FALSE(r.succeeded);
    EXPECT_EQ(r.errorResponse->errorCode, 555);
    // Looks for the key alone, so the rest of the exception's wording is free to change.
    EXPECT_TRUE(r.errorResponse->message.contains("counters")) << r.errorResponse->message.toStdString();
    EXPECT_EQ(capture.logs().withTag("safeApiCall").size(), 2u);  // the report and "safeApiCall failed"
}

TEST_F(SafeApiCallTest, AListAnswerOfTheWrongShapeIs555) {
    struct ShapeCase {
        const char* name;
        const char* body;
        bool channels;  // read as the "data" list that may be absent, else as the array answer
    };
    // Every body is well-formed JSON on a 200, so the 555 comes from the list readers. One bad
    // element, such as the 7 after a good record, fails the whole list; it is not skipped.
    const std::vector<ShapeCase> cases = {
        {"object without the array", R"({"status": true, "name": "A"})", false},
        {"array key holding an object", R"({"custom_key_list": {"name": "A"}})", false},
        {"array with a number", R"([{"name": "A"}, 7])", false},
        {"array with a null", R"([null])", false},
        {"data holding a text", R"({"data": "none"})", true},
        {"data with a nested list", R"({"data": [{"name": "C"}, []]})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = reply(200, c.body);
        // The result types differ, but errorResponse has the same type in both branches, so one
        // loop can check both readers.
        const auto error = c.channels ? call<std::vector<Channel>>(answer).errorResponse
                                      : call<std::vector<Store>>(answer).errorResponse;
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->errorCode, 555);
    }
}

TEST_F(SafeApiCallTest, ADataListThatMayBeAbsentReadsEmptyOnlyWhenAbsent) {
    auto absent = call<std::vector<Channel>>(reply(200, R"({"status": true})"));
    ASSERT_TRUE(absent.succeeded);
    EXPECT_TRUE(absent.data->empty());
    auto present = call<std::vector<Channel>>(reply(200, R"({"status": true, "data": [{"name": "Dine in"}]})"));
    ASSERT_TRUE(present.succeeded);
    ASSERT_EQ(present.data->size(), 1u);
    EXPECT_EQ((*present.data)[0].name, "Dine in");
}

TEST_F(SafeApiCallTest, A204ForARecordTypeIsAnUnexpectedFailure) {
    auto r = call<Store>(reply(204, ""));
    ASSERT_FALSE(r.succeeded);
    // An empty 200 gives 444 for the same type; a 204 is let through as a success status and fails
    // only when a record is needed.
    EXPECT_EQ(r.errorResponse->errorCode, 555);
}

TEST(SafeApiCallTransport, ConnectionRefusedIsAConnectionError) {
    quint16 port;
    {
        // Port 0 lets the system pick a free port. The probe closes at the end of the block, which
        // leaves a known port with no listener behind it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    HttpClient client(HttpBaseOptions{QStringLiteral("http://127.0.0.1:%1/").arg(port), {}, {}});
    TestApi api;
    auto r = zt_testing::await(safeApiCall<Store>(client.get(QStringLiteral("ping")), api));
    ASSERT_FALSE(r.succeeded);
    EXPECT_EQ(r.errorResponse->message, "Connection error");
    // No HTTP status was received, so the code is -1 and cannot be taken for one.
    EXPECT_EQ(r.errorResponse->errorCode, -1);
}

TEST(BaseResponseGetData, ThrowsTheVeryErrorResponse) {
    auto failing = []() -> QCoro::Task<BaseResponse<int>> {
        co_return BaseResponse<int>::fromError(QStringLiteral("Shift not open"), 412);
    };
    try {
        zt_testing::await(getData(failing()));
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below by and fails the test as well.
        FAIL() << "expected a throw";
    } catch (const ErrorResponse& e) {
        EXPECT_EQ(e.message, "Shift not open");
        EXPECT_EQ(e.errorCode, 412);
    }
    auto emptySuccess = []() -> QCoro::Task<BaseResponse<int>> {
        BaseResponse<int> r;
        // Claims success while data stays empty. getData has no value to give then, and no
        // ErrorResponse to throw, so it has to raise a NetworkError.
        r.succeeded = true;
        co_return r;
    };
    EXPECT_THROW(zt_testing::await(getData(emptySuccess())), NetworkError);
    auto good = []() -> QCoro::Task<BaseResponse<int>> { co_return BaseResponse<int>::success(5); };
    EXPECT_EQ(zt_testing::await(getData(good())), 5);
}

namespace {

// Builds the text of a product page. `extra` is placed right before the closing brace, so it has
// to begin with a comma, as in ,"status":true. descriptionBytes pads each record to make a page
// large; 0 products give an empty list with all the closing fields.
QByteArray productPage(int products, const QByteArray& extra = "", qsizetype descriptionBytes = 8) {
    const QByteArray description(descriptionBytes, 'd');
    QByteArray page = R"({"productList":[)";
    for (int i = 0; i < products; ++i) {
        page += (i ? "," : "") + QByteArray(R"({"productID":)") + QByteArray::number(i + 1) +
                R"(,"productName":"Shirt \u00e9 )" + QByteArray::number(i) + R"(","price":"10.50","barcode":"89)" +
                QByteArray::number(i) + R"(","longDescription":")" + description + R"("})";
    }
    return page + R"(],"storeLogID":3,"chainLogID":4,"queryExecutionTime":0.5,"arrayConversionTime":0.1,)"
                  R"("chainLogIDTime":0.01,"storeLogIDTime":0.01,"totalTime":0.7)" +
           extra + "}";
}

}  // namespace

// A page kept as its bytes is read straight into its records when it can be,
// and otherwise decoded and read as before: either way the call comes to what
// the decoded answer comes to, message and code alike.
TEST_F(SafeApiCallTest, APageKeptAsItsTextEndsAsTheDecodedAnswerDoes) {
    struct Case {
        const char* name;
        ScriptedReply answer;
        // True when the text reader has to do the whole job; false when the decoded tree is needed
        // or the call fails before any page parser runs.
        bool straight;
    };
    // The descriptions alone come to 100 * 3000 = 300,000 bytes; the check below fails if the
    // threshold ever grows past the page.
    const QByteArray large = productPage(100, "", 3000);
    ASSERT_GE(large.size(), kDecodeElsewhereBytes);  // read on a pool thread
    // A page with the JSON value false as status must not be read straight, or a failure would
    // pass for a page. The text "false" is no failure, so that page may be.
    const std::vector<Case> cases{
        {"a page", reply(200, productPage(3)), true},
        {"a large page", reply(200, large), true},
        {"status given as a text", reply(200, productPage(1, R"(,"status":"false")")), true},
        {"status true", reply(201, productPage(1, R"(,"status":true)")), true},
        {"status false", reply(200, productPage(1, R"(,"status":false,"message":"Closed")")), false},
        {"a timing missing", reply(200, R"({"productList":[],"storeLogID":1})"), false},
        {"a record that is no object", reply(200, R"({"productList":[1],"totalTime":1})"), false},
        {"a list for an answer", reply(200, "[]"), false},
        {"not JSON", reply(200, R"({"productList":[)"), false},
        {"JSON sent as text", reply(200, productPage(1), "text/plain"), false},
        {"a 206", reply(206, productPage(1)), false},
        {"an empty 200", reply(200, ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setScript([answer = c.answer](const ReceivedRequest&) { return answer; });
        // Fetches the scripted answer with keepRawBody as the one difference. The counter and the
        // captured events are cleared first, so that the second run does not inherit those of the
        // first.
        const auto callWith = [this](bool keepRaw) {
            HttpRequest request = client.newRequest(QStringLiteral("GET"), QStringLiteral("v1/merchant/7/productsTest"));
            request.keepRawBody = keepRaw;
            api.treeReads = 0;
            capture.logs().events.clear();
            auto r = zt_testing::await(safeApiCall<ProductResponse>(client.fetch(std::move(request)), api));
            std::vector<std::pair<QString, QString>> logged;
            // Keeps tag and message only, so a difference in the context of an event does not
            // count.
            for (const auto& e : capture.logs().events) logged.emplace_back(e.tag, e.message);
            return std::make_tuple(std::move(r), api.treeReads, std::move(logged));
        };
        auto [decoded, decodedTreeReads, decodedLogs] = callWith(false);
        auto [raw, rawTreeReads, rawLogs] = callWith(true);
        EXPECT_EQ(raw.succeeded, decoded.succeeded);
        if (decoded.succeeded) {
            EXPECT_EQ(decodedTreeReads, 1);
            EXPECT_EQ(raw.data->toJson().dump(), decoded.data->toJson().dump());
        } else {
            ASSERT_TRUE(raw.errorResponse && decoded.errorResponse);
            EXPECT_EQ(raw.errorResponse->message, decoded.errorResponse->message);
            EXPECT_EQ(raw.errorResponse->errorCode, decoded.errorResponse->errorCode);
        }
        // Straight: no tree at all; otherwise the tree reads the decoded answer reads.
        EXPECT_EQ(rawTreeReads, c.straight ? 0 : decodedTreeReads);
        // Falling back to the tree has to be silent: one extra line about it would make the lists
        // differ.
        EXPECT_EQ(rawLogs, decodedLogs);
    }
}
