/*
 * Exercises the API client against a simulated back office and checks both ends of each exchange:
 * the request the simulator recorded and the typed reply the client handed back. The fixture
 * stores a device, chain, store and sign-in token in the preferences, and api() then builds a
 * client on them, so a preference meant for a client has to be written before that client is
 * built. Tests share the simulator's state with the client: they seed payments, documents or
 * faults in it, call an operation, wait for its coroutine and read the recorded requests. Most of
 * the checks count requests, so the record is cleared first wherever an earlier call could still
 * be in it. Small helpers turn a typed reply into a failure text, which lets operations with
 * different reply types stand in one table.
 */
#include <functional>
#include <map>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "network_fixture.h"
#include "zt_core/locale/languages_response.h"
#include "zt_core/models/catalogue/brand_list_response.h"
#include "zt_core/models/catalogue/bundle_response.h"
#include "zt_core/models/catalogue/category_response.h"
#include "zt_core/models/catalogue/channel_response.h"
#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/catalogue/department_response.h"
#include "zt_core/models/catalogue/global_type_information_response.h"
#include "zt_core/models/catalogue/hsn_code_list_dto.h"
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/catalogue/measurement_unit_response.h"
#include "zt_core/models/catalogue/modifier_group_map_response.h"
#include "zt_core/models/catalogue/modifier_group_response.h"
#include "zt_core/models/catalogue/modifier_product_map_response.h"
#include "zt_core/models/catalogue/modifier_response.h"
#include "zt_core/models/catalogue/price_list_summary_response.h"
#include "zt_core/models/catalogue/product_image_response.h"
#include "zt_core/models/catalogue/product_request.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/catalogue/product_stats.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/customer/state_response.h"
#include "zt_core/models/day/batch_detail_rows.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/shift_info_response.h"
#include "zt_core/models/day/store_day_request.h"
#include "zt_core/models/day/store_shift_request.h"
#include "zt_core/models/inventory/batch_variant_response.h"
#include "zt_core/models/inventory/vendor_response.h"
#include "zt_core/models/inventory/warehouse_response.h"
#include "zt_core/models/order/answers/global_remark_response.h"
#include "zt_core/models/order/answers/last_order_response.h"
#include "zt_core/models/order/answers/order_detail_response.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/order_search_response.h"
#include "zt_core/models/order/answers/order_summary_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/order/answers/send_order_message_response.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_core/models/order/answers/view_invoice_response.h"
#include "zt_core/models/order/answers/void_kot_detail_response.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/models/order/requests/order_search_request.h"
#include "zt_core/models/order/requests/order_summary_request.h"
#include "zt_core/models/order/requests/send_order_email_request.h"
#include "zt_core/models/order/requests/send_order_message_request.h"
#include "zt_core/models/order/requests/table_info_request.h"
#include "zt_core/models/order/requests/update_print_count_request.h"
#include "zt_core/models/order/requests/view_invoice_request.h"
#include "zt_core/models/order/requests/void_kot_detail_request.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_core/models/peripherals/receipt_settings_response.h"
#include "zt_core/models/restaurant/table_info_response.h"
#include "zt_core/models/sale/mapped_payment_terminal_request.h"
#include "zt_core/models/sale/mapped_payment_terminal_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_core/models/sales_order/sales_order_config_response.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/models/settings/app_setting_response.h"
#include "zt_core/models/settings/app_update_records.h"
#include "zt_core/models/staff/counter_list_response.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/models/store/chain_response.h"
#include "zt_core/models/store/device_response.h"
#include "zt_core/models/store/reset_device_response.h"
#include "zt_core/models/store/store_response.h"
#include "zt_core/models/catalogue/manufacturer_response.h"
#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_creation_response.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/customer/gst_details_response.h"
#include "zt_core/models/inventory/add_stock_transfer_response.h"
#include "zt_core/models/inventory/create_purchase_order_records.h"
#include "zt_core/models/inventory/expense_requests.h"
#include "zt_core/models/inventory/expense_responses.h"
#include "zt_core/models/inventory/purchase_order_detail_response.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/inventory/purchase_order_response.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/inventory/stock_inventory_invoice.h"
#include "zt_core/models/inventory/stock_remark_validation.h"
#include "zt_core/models/inventory/stock_requisition.h"
#include "zt_core/models/inventory/stock_requisition_response.h"
#include "zt_core/models/inventory/stock_transaction.h"
#include "zt_core/models/inventory/stock_transaction_response.h"
#include "zt_core/models/inventory/stock_transfer_rules.h"
#include "zt_core/models/online_order/online_order_detail_response.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/online_order/update_online_order_status_response.h"
#include "zt_core/models/order/answers/credit_history_response.h"
#include "zt_core/models/order/answers/credit_invoice_response.h"
#include "zt_core/models/order/answers/credit_settlement_response.h"
#include "zt_core/models/order/answers/marketplace_responses.h"
#include "zt_core/models/order/answers/pi_creation_response.h"
#include "zt_core/models/order/answers/unicommerce_generate_easy_ecom_invoice_response.h"
#include "zt_core/models/order/requests/credit_history_request.h"
#include "zt_core/models/order/requests/credit_invoice_payment.h"
#include "zt_core/models/order/requests/credit_settlement_request.h"
#include "zt_core/models/order/requests/e_way_bill_request.h"
#include "zt_core/models/order/requests/marketplace_requests.h"
#include "zt_core/models/order/requests/unicommerce_cancellation_order_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_easy_ecom_invoice_pdf_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_invoice_pdf_request.h"
#include "zt_core/models/peripherals/get_printer_response.h"
#include "zt_core/models/peripherals/printer_configuration_response.h"
#include "zt_core/models/peripherals/printer_requests.h"
#include "zt_core/models/report/email_report_request.h"
#include "zt_core/models/report/email_report_response.h"
#include "zt_core/models/report/employee_sales_report.h"
#include "zt_core/models/report/entity_wise_sales_report.h"
#include "zt_core/models/report/product_sales_report.h"
#include "zt_core/models/report/sales_summary_report.h"
#include "zt_core/models/report/stock_level_report.h"
#include "zt_core/models/report/stock_movement_report.h"
#include "zt_core/models/sale/cloud_payment_records.h"
#include "zt_core/models/sale/merchant_transaction_records.h"
#include "zt_core/models/sale/nector_requests.h"
#include "zt_core/models/sale/nector_responses.h"
#include "zt_core/models/sale/network_device_records.h"
#include "zt_core/models/sale/paytm_records.h"
#include "zt_core/models/sale/razorpay_records.h"
#include "zt_core/models/sale/world_line_transaction_request.h"
#include "zt_core/models/sale/worldline_records.h"
#include "zt_core/models/sales_order/fulfill_sales_order_request.h"
#include "zt_core/models/sales_order/get_sales_order_detail_request.h"
#include "zt_core/models/sales_order/get_sales_order_fulfillment_detail_request.h"
#include "zt_core/models/sales_order/get_sales_order_fulfillments_request.h"
#include "zt_core/models/sales_order/get_sales_orders_request.h"
#include "zt_core/models/sales_order/invoice_sales_order_request.h"
#include "zt_core/models/sales_order/process_return_sales_order_request.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/models/sales_order/return_sales_order_request.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"
#include "zt_core/models/sales_order/sales_order_fulfillment_detail_response.h"
#include "zt_core/models/sales_order/sales_order_fulfillment_list_response.h"
#include "zt_core/models/sales_order/sales_order_list_response.h"
#include "zt_core/models/sales_order/sales_quotation_requests.h"
#include "zt_core/models/sales_order/sales_quotation_responses.h"
#include "zt_core/models/store/estore_records.h"
#include "zt_core/order_payload/create_proforma_invoice_request.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_core/order_payload/create_sales_quotation_request.h"
#include "zt_core/order_payload/create_order.h"
#include "zt_core/network/http_exception.h"
#include "zt_network/data/model/nothing.h"
#include "zt_network/data/network/api_path.h"
#include "zt_network/data/network/api_provider.h"
#include "zt_testing/json_keys.h"

using namespace zt_network;
using namespace zt_network::testing;
using zt_testing::keysOf;

namespace {

// The number 12 is also written out in the expected paths, in the device serial "SIM-12-1" and in
// the invoice number "S12-000001". Changing the constant alone makes the requests differ from
// those literals, so they have to change together.
constexpr qint64 kEndpointStore = 12;
// The login reply in the first-start test is expected to carry this same chain, and the expected
// paths spell it as "3". It is therefore tied to the simulator's demo data as well as to the
// literals below.
constexpr qint64 kEndpointChain = 3;

using Keys = std::vector<std::string>;
using EndpointCall = std::function<QCoro::Task<QString>(ApiService&)>;

// The failure text of a typed reply, empty for a success: the reply was read
// as the operation's own type.
template <typename T>
QCoro::Task<QString> endpointFailure(QCoro::Task<zt_core::BaseResponse<T>> pending) {
    // The task is taken by value and moved into the await, because a QCoro task cannot be copied.
    // Holding it as a parameter also keeps it in this coroutine's own frame until the reply has
    // arrived.
    zt_core::BaseResponse<T> reply = co_await std::move(pending);
    // Both conditions are needed for a success: a reply flagged as succeeded but without data
    // falls through to the next lines and gets a failure text. An empty string therefore means
    // that a value of type T really was read.
    if (reply.succeeded && reply.data) co_return QString();
    if (!reply.errorResponse) co_return QStringLiteral("no data and no error");
    // The error code is put in brackets after the message, and the table of operations compares
    // this text exactly. A message "paymentList is required" with code 400 becomes "paymentList is
    // required (400)".
    co_return QStringLiteral("%1 (%2)").arg(reply.errorResponse->message).arg(reply.errorResponse->errorCode);
}

// The failure text of a raw-map call, empty when it gave an object.
QCoro::Task<QString> endpointMapFailure(QCoro::Task<Json> pending) {
    // A raw-map call has no reply wrapper, so its errors arrive as exceptions, which pass through
    // this await to the test instead of becoming a failure text. An empty object counts as a
    // failure here too, because these calls give an empty map when the answer held no object.
    const Json answer = co_await std::move(pending);
    co_return answer.is_object() && !answer.empty() ? QString() : QStringLiteral("no map");
}

// Runs one call to its end and returns the whole reply, for tests that look inside the data or the
// error. Since it returns only when the reply is there, calls written one after another are also
// recorded in that order, which the tests indexing the recorded requests depend on.
template <typename T>
zt_core::BaseResponse<T> endpointReply(QCoro::Task<zt_core::BaseResponse<T>> pending) {
    return zt_testing::await(std::move(pending));
}

// Gives the expected keys of a body from the sample's own JSON form. Comparing keys alone shows
// that the right request type went out with the right fields, but not that the values are right;
// tests that care about values compare the body text instead.
Keys endpointKeys(const Json& body) { return keysOf(body); }

// Separates three cases: no body gives an empty optional, readable JSON gives its value, and
// unreadable text gives a discarded value. An empty JSON object is still a body, so "{}" does not
// count as absent.
std::optional<Json> endpointBody(const backoffice_sim::RecordedRequest& request) {
    if (request.body.isEmpty()) return std::nullopt;
    // The last argument turns parse exceptions off. Broken text then yields a discarded value that
    // is not an object, so the caller's assertion fails and prints the raw body instead of the
    // test ending in an exception.
    return Json::parse(request.body.toStdString(), nullptr, false);
}

// Pages count from 1, and the client turns page and size into a limit and an offset. Page 3 with
// 5000 rows is expected as limit 5000 and offset 10000, that is (3 - 1) * 5000.
zt_core::ProductRequest endpointPage(qint64 page, qint64 size) {
    zt_core::ProductRequest request;
    request.page = page;
    request.limit = size;
    return request;
}

// One operation as the back office sees it.
struct EndpointCase {
    // Serves only as the trace text, so a failing check inside the shared loop says which row it
    // belongs to. It is not compared with anything the client sends.
    const char* operation;
    // Compared byte for byte with the recorded method. Cancelling an order is a PUT, and the
    // manufacturer list is a POST although it has no body, so the method cannot be worked out from
    // the presence of a body.
    QByteArray method;
    // Written without a leading slash and in the escaped form the simulator records, so an id
    // containing a slash would appear here with "%2F".
    QString path;
    std::optional<Keys> bodyKeys;  // none: no body at all
    // Headers that must be present with exactly these values. Others on the request are not
    // reported, with one exception: a row without a body and without listed headers must not carry
    // a "limit" header.
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    // Takes the service as an argument instead of capturing one, which allows the whole table to
    // be built before a client exists. Its result is the failure text, so rows with different
    // reply types fit one signature.
    EndpointCall call;
    // The simulator's refusal of this sample body, where its rules need data
    // the sample does not hold (a payment, unpaid orders): the request is
    // still checked.
    const char* refusedWith = nullptr;
};

// Adds a signed-in terminal to the network fixture. GoogleTest creates a new fixture object for
// each test and runs SetUp on it, so the preferences written there are in place before a test body
// starts, and a test that needs other values overwrites them before it calls api().
class EndpointTest : public NetworkFixture {
protected:
    void SetUp() override {
        // The base part has to run first, because the lines below use the preferences and the
        // sign-in that the base class provides.
        NetworkFixture::SetUp();
        preferences->putString("device_no", "7");
        // The chain and the store are kept as integers while the device number is kept as text.
        // The first-start test writes the same keys with the same types after clearing them, so
        // the two places have to stay in step.
        preferences->putInt("chain_id", kEndpointChain);
        preferences->putInt("store_id", kEndpointStore);
        // Puts a token in place before any client is built, so ordinary tests start signed in and
        // no token request shows up among the requests they count.
        preferences->putString("token", signIn());
    }

    // A client whose token refresh hands out a new simulator token.
    std::shared_ptr<ApiProvider> api() {
        // Works on the settings object returned for this call and replaces only the token refresh.
        // The other settings, among them the aggregator's authorisation value, stay as the base
        // fixture gives them.
        NetworkModuleSettings s = settings();
        // This lambda is itself a coroutine, so its captured pointer lives in the function object
        // and not in the coroutine frame. The function object, and the fixture it points to, must
        // outlive a running refresh.
        s.refreshToken = [this]() -> QCoro::Task<QString> {
            const QString token = signIn();
            // The new token is stored as well as returned, so the preferences and the client that
            // asked for the renewal agree on it. The log upload test relies on the renewal: it
            // expects its second request to carry a different Authorization header from the first.
            preferences->putString("token", token);
            co_return token;
        };
        // Each call builds another module and lets go of the one before. A test that calls api()
        // several times therefore gets a separate client each time, built on the preferences as
        // they stand at that moment.
        module_ = std::make_shared<NetworkModule>(s);
        // The tests need the concrete provider, for instance to reach its HTTP client and add an
        // interceptor. If the built service were of another type the cast would give a null
        // pointer, and the first call through it would be invalid.
        return std::dynamic_pointer_cast<ApiProvider>(module_->buildApiService());
    }

    // Holds the module built last until the next api() call or the end of the fixture. It never
    // refers to the earlier ones, so a test that wants to keep using an earlier client has to hold
    // the pointer it was given.
    std::shared_ptr<NetworkModule> module_;
};

// An order as the sale flow builds it, with the fields the simulator reads.
zt_core::CreateOrder endpointOrder(const QString& orderId) {
    // Only the id varies between callers, and the id is what tells orders apart: posting the same
    // id twice is answered as a repeat with the same invoice number. Each test therefore picks its
    // own id. No bill amount is set here; the report test adds one to the JSON form.
    zt_core::CreateOrder order;
    order.orderID = orderId;
    order.deviceID = QStringLiteral("7");
    order.posDate = QStringLiteral("2026-12-16");
    order.userName = QStringLiteral("Admin");
    order.orderType = QStringLiteral("TAKEAWAY");
    return order;
}

}  // namespace

// Builds one sample request per operation, lists what the back office should record for it, and
// then runs the rows in order against a single simulator. Later rows act on what earlier ones left
// behind, such as order 7-1, which is posted before it is cancelled, so moving a row can change
// the reply it gets.
TEST_F(EndpointTest, EveryOperationSendsItsRequestAndReadsItsReplyType) {
    // Two different pages are used so that the offset is seen to be calculated: page 1 gives
    // offset 0 and page 3 gives offset 10000. With the first page alone, a constant 0 would pass
    // as well.
    const auto page1 = endpointPage(1, 5000);
    const auto page3 = endpointPage(3, 5000);
    zt_core::PageRequest customers;
    // Page 2 with a limit of 100 gives offset (2 - 1) * 100 = 100, the value listed for the
    // getAllCustomers row. Limit and offset happen to be equal here, while the product pages cover
    // the case where they differ.
    customers.page = 2;
    customers.limit = 100;

    zt_core::GenerateTokenRequest token;
    // The credentials are read from the simulator's own data, not typed in, so the token request
    // is accepted whatever values that data holds. The merchantLoginInfo row uses the same two
    // fields again.
    token.client_id = office->state().data.clientId();
    token.client_secret = office->state().data.clientSecret();
    zt_core::AuthClientRequest client;
    client.userID = QStringLiteral("1");
    // The store goes into this request as text, so it is written as the string form of the store
    // constant and has to follow if that constant changes.
    client.storeID = QStringLiteral("12");
    zt_core::LoginRequest login;
    login.username = QStringLiteral("admin");
    login.password = QStringLiteral("1234");
    zt_core::DemoRequest demo;
    zt_core::SendOtpForForgotPasswordRequest sendOtp;
    sendOtp.username = QStringLiteral("admin");
    zt_core::VerifyOtpForForgotPasswordRequest verifyOtp;
    verifyOtp.username = QStringLiteral("admin");
    verifyOtp.otp = QStringLiteral("123456");  // the simulator's one code
    // Left at its defaults on purpose of the check: the row looks at the path, the keys and
    // whether the reply can be read, and needs no real data. A default sample must still be
    // answered without an error, unless its row names the refusal it expects.
    zt_core::UpdateLoginPasswordRequest newPassword;
    zt_core::CheckThirdPartyUserOnboardingStatusRequest onboarding;
    const auto buildCheck = zt_core::CheckBuildUpdateRequest::forBuild(QStringLiteral("prod"), QStringLiteral("3.0.0"));
    zt_core::DownloadBuildUpdateRequest buildDownload;
    buildDownload.downloadId = QStringLiteral("42");
    zt_core::MappedPaymentTerminalRequest terminals;
    // Both fields are filled because the row lists exactly these two keys as the expected body.
    // The chain is in the path as well, there as a number and here as text.
    terminals.principleDeviceID = QStringLiteral("7");
    terminals.chainID = QString::number(kEndpointChain);
    zt_core::TableInfoRequest tables;
    tables.storeID = QString::number(kEndpointStore);

    // Order 7-1 is the one that the later cancel, print-count, detail, invoice and message samples
    // refer to, so the createOrder row has to stay ahead of those rows.
    const zt_core::CreateOrder order = endpointOrder(QStringLiteral("7-1"));
    // The raw call gets its own order id. With 7-1 again, the back office would treat the post as
    // a repeat of the typed one, and the raw cancel further down would have no separate order to
    // act on.
    const Json rawOrder = endpointOrder(QStringLiteral("7-2")).toJson();
    zt_core::VoidOrderRequest voidRequest;
    voidRequest.orderID = QStringLiteral("7-1");
    // Starts from the typed request's JSON form, so the raw cancel has the same fields, and then
    // only the id is swapped. Typed and raw cancels thus hit different orders, 7-1 and 7-2.
    Json rawVoid = voidRequest.toJson();
    rawVoid["orderID"] = "7-2";
    zt_core::UpdatePrintCountRequest printCount{QStringLiteral("7-1"), 2};
    zt_core::VoidKotDetailRequest kotVoid;
    zt_core::OrderSummaryRequest summary;
    zt_core::OrderSearchRequest search;
    zt_core::OrderDetailRequest detail;
    detail.orderID = QStringLiteral("7-1");
    zt_core::ViewInvoiceRequest invoice;
    invoice.orderID = QStringLiteral("7-1");
    zt_core::SendOrderMessageRequest message;
    message.orderID = QStringLiteral("7-1");
    message.sendOnSMS = true;
    zt_core::SendOrderEmailRequest email{QStringLiteral("7-1"), QStringLiteral("anna@demo.sellory.example")};
    zt_core::StoreDayRequest day;
    // One day sample serves the open, close and revert rows, which the table runs in that order.
    // Giving the rows different ids would break the link between them, since each is about the
    // same day D-1.
    day.dayID = QStringLiteral("D-1");
    day.deviceID = QStringLiteral("7");
    day.posDate = QStringLiteral("2026-12-16");
    zt_core::StoreShiftRequest shift;
    // The shift is opened and later closed with this same object, and the raw batch bodies below
    // name the same id, B-1. A changed id here has to be carried over to them.
    shift.batchID = QStringLiteral("B-1");
    shift.deviceID = QStringLiteral("7");
    shift.userName = QStringLiteral("Admin");
    // These bodies are plain JSON because their operations take a raw body. In this JSON library a
    // brace list whose elements are all pairs starting with a string becomes an object, so even
    // this single pair gives an object with one key and not an array.
    const Json lastBatch{{"deviceID", "7"}};
    // The value 1 is already a number here. Other forms of it, such as text or a boolean, and a
    // body without the key are covered by the separate batch details test.
    const Json batch{{"batchID", "B-1"}, {"deviceID", "7"}, {"posDate", "2026-12-16"}, {"nonZeroValues", 1}};
    // The keys appear in the same order as in the list of the postBankTransaction row. The empty
    // tender list is written as an explicit array, because empty braces would give a null value in
    // its place.
    const Json bank{{"batchID", "B-1"},         {"posDate", "2026-12-16"},
                    {"deviceID", "7"},          {"userName", "Admin"},
                    {"amount", 250.0},          {"storeID", kEndpointStore},
                    {"transactionType", "TRN_CASH_IMPREST"}, {"tenderDeclarations", Json::array()}};

    // Customers, credit, coupons, vouchers, loyalty, tax documents.
    zt_core::CustomerSearchRequest customerSearch;
    customerSearch.mobile = QStringLiteral("9800000001");
    zt_core::CustomerCreateRequest newCustomer;
    newCustomer.phone = QStringLiteral("9811111111");
    // Begins with the number that newCustomer was given just above, so the row that changes the
    // phone works on the customer created by the row before it.
    zt_core::UpdateCustomerPhoneRequest phoneChange{QStringLiteral("9811111111"), QStringLiteral("9822222222")};
    zt_core::CreditInvoicePayment advance;
    zt_core::CreditNoteOtpRequest creditNoteOtp;
    creditNoteOtp.mobile = QStringLiteral("9800000001");
    zt_core::CreditHistoryRequest unpaid;
    unpaid.mobile = QStringLiteral("9800000001");
    zt_core::CreditSettlementRequest settlement;
    zt_core::ValidateCouponRequest coupon;
    // The same coupon request is used to validate and then to unblock. The order matters, because
    // a validated coupon stays blocked until it is released, as the coupon test below shows in
    // full.
    coupon.couponCode = QStringLiteral("WELCOME10");
    zt_core::ValidateVoucherRequest voucher;
    voucher.voucherCode = QStringLiteral("GV-100");
    voucher.amount = 100;
    // Names the voucher that the validateVoucher row has just blocked, so the release finds
    // something to release. Both codes have to be changed together.
    zt_core::UnblockVoucherRequest voucherRelease{QStringLiteral("GV-100")};
    zt_core::SendRedeemOtpRequest redeemOtp;
    redeemOtp.mobile = QStringLiteral("9800000001");
    zt_core::NectorSendOtpRequest nectorOtp{QStringLiteral("9800000001"), 150.0, QStringLiteral("7-1")};
    zt_core::NectorRedemptionRequest nectorPreview;
    nectorPreview.action = QStringLiteral("list");
    nectorPreview.mobile = QStringLiteral("9800000001");
    nectorPreview.walletType = QStringLiteral("coins");
    nectorPreview.amount = 150.0;
    zt_core::GstDetailRequest gst{QStringLiteral("29ABCDE1234F1Z5")};
    zt_core::EWayBillRequest ewayBill;

    // Payment terminals: one payment in each state the calls need, so every
    // call of the table finds what it acts on.
    auto& payments = office->state().terminalPayments;
    // Seeds three payments for each of five providers, under keys such as "paytm:S". Across the
    // samples below, S is polled, C is cancelled and V is voided or refunded. They are kept apart
    // because one action changes what the next may do: a payment that has been cancelled can no
    // longer be voided.
    for (const char* provider : {"network", "paytm", "razorpay", "worldline", "cloud"}) {
        const QString p = QString::fromLatin1(provider) + u':';
        payments[p + "S"] = {QStringLiteral("pending"), 2, QStringLiteral("S")};
        // A cancel is taken only while a payment is pending, so the entry meant for cancelling
        // starts in that state.
        payments[p + "C"] = {QStringLiteral("pending"), 2, QStringLiteral("C")};
        // A void or refund needs a payment that has gone through, so this entry starts as a
        // success without any polling beforehand.
        payments[p + "V"] = {QStringLiteral("success"), 0, QStringLiteral("V")};
    }
    // The worldline status request identifies its payment by a number, so the letter key S from
    // the loop cannot be used for it. This extra entry under "worldline:5" matches the urn of 5
    // set further down.
    payments[QStringLiteral("worldline:5")] = {QStringLiteral("pending"), 2, QStringLiteral("5")};
    zt_core::NetworkDeviceTransactionRequest networkSale;
    networkSale.orderID = QStringLiteral("1765879200000");
    networkSale.amount = QStringLiteral("1010");
    zt_core::NetworkDevicePaymentStatusRequest networkStatus;
    networkStatus.transactionID = QStringLiteral("S");
    zt_core::NetworkDeviceCancelTransactionRequest networkCancel;
    networkCancel.orderID = QStringLiteral("C");
    zt_core::NetworkDeviceVoidTransactionRequest networkVoid;
    networkVoid.orderID = QStringLiteral("V");
    zt_core::PaytmTransactionRequest paytmSale;
    paytmSale.merchantTransactionId = QStringLiteral("PT-1");
    zt_core::PaytmTransactionStatusRequest paytmStatus;
    paytmStatus.merchantTransactionId = QStringLiteral("S");
    zt_core::PaytmCancelTransactionRequest paytmCancel;
    paytmCancel.merchantTransactionId = QStringLiteral("C");
    zt_core::PaytmVoidTransactionRequest paytmVoid;
    paytmVoid.orderID = QStringLiteral("V");
    zt_core::RazorpayTransactionRequest razorpaySale;
    razorpaySale.orderID = QStringLiteral("RZ-1");
    // One request type serves three Razorpay operations; only the second field, the payment's id,
    // and the path differ. The ids S, C and V pick the seeded payment whose state suits a status
    // check, a cancel and a refund.
    const zt_core::RazorpayStatusRequest razorpayStatus{QStringLiteral("12"), QStringLiteral("S")};
    const zt_core::RazorpayStatusRequest razorpayCancel{QStringLiteral("12"), QStringLiteral("C")};
    const zt_core::RazorpayStatusRequest razorpayRefund{QStringLiteral("12"), QStringLiteral("V")};
    zt_core::WorldLineTransactionRequest worldlineSale;
    worldlineSale.orderID = QStringLiteral("WL-1");
    zt_core::WorldlineTransactionStatusRequest worldlineStatus;
    // A number here, while the cancel request just below takes its urn as text. That difference is
    // why the status check has a seeded payment of its own and the cancel can use C from the loop.
    worldlineStatus.urn = 5;
    zt_core::WorldlineCancelTransactionRequest worldlineCancel;
    worldlineCancel.urn = QStringLiteral("C");
    zt_core::WorldlineVoidTransactionRequest worldlineVoid;
    worldlineVoid.orderID = QStringLiteral("V");
    zt_core::InitiateCloudPaymentRequest cloudSale;
    cloudSale.transactionID = QStringLiteral("CL-1");
    const zt_core::CheckStatusCloudPaymentRequest cloudStatus{QStringLiteral("S")};
    const zt_core::CancelCloudPaymentRequest cloudCancel{QStringLiteral("C")};
    zt_core::MapNetworkDevicePaymentConfigurationRequest terminalMapping;
    // Only these two fields are set, and the row expects exactly these two keys. Optional fields
    // without a value have to be missing from the body, not sent as null.
    terminalMapping.MID = QStringLiteral("M-1");
    terminalMapping.TID = QStringLiteral("T-1");
    zt_core::MerchantTransactionHistoryRequest walletHistory;
    // The page of this history is a body field and not a pair of headers, so the row expects the
    // single key "pageNumber" and no paging headers.
    walletHistory.pageNumber = 2;

    // Sales documents: one sales order kept already.
    office->state().documents[QStringLiteral("salesOrder")].push_back(Json{{"salesOrderID", "SO-0"}});
    zt_core::GetSalesOrdersRequest salesOrders;
    zt_core::GetSalesOrderDetailRequest salesOrderDetail;
    // Refers to the sales order pushed into the simulator's documents just above. The fulfilment,
    // invoice and return samples name the same id, so the seeded entry must be there before the
    // table runs.
    salesOrderDetail.salesOrderID = QStringLiteral("SO-0");
    // The row for this request works out the expected Idempotency-Key from this very object. With
    // a device id the key is the device, a colon and the order's id; without one it is the order's
    // id alone.
    zt_core::CreateSalesOrderRequest newSalesOrder;
    zt_core::GetSalesOrderFulfillmentsRequest fulfilments;
    zt_core::GetSalesOrderFulfillmentDetailRequest fulfilmentDetail;
    zt_core::FulfillSalesOrderRequest fulfil;
    fulfil.salesOrderID = QStringLiteral("SO-0");  // the back office refuses a fulfilment of an order it lacks
    zt_core::InvoiceSalesOrderRequest invoiceSo;
    invoiceSo.salesOrderID = QStringLiteral("SO-0");
    // Set to an empty string explicitly, because the row expects the key "fulfillmentID" in the
    // body next to "salesOrderID".
    invoiceSo.fulfillmentID = QString();
    zt_core::ReturnSalesOrderRequest soReturn;
    soReturn.salesOrderID = QStringLiteral("SO-0");  // the back office refuses a return of an order it lacks
    zt_core::ProcessReturnSalesOrderRequest soProcessReturn;
    zt_core::GetSalesQuotationsRequest quotations;
    zt_core::GetSalesQuotationDetailRequest quotationDetail;
    zt_core::CreateSalesQuotationRequest quotation;
    zt_core::UpdateSalesQuotationStatusRequest quotationStatus;
    zt_core::PIRequest proformas;
    zt_core::CreateProformaInvoiceRequest proforma;
    zt_core::DeleteProformaInvoiceRequest proformaDelete;
    zt_core::ViewProformaInvoiceRequest proformaView;
    // The operation that uses this sample posts to "v1/merchant/viewPI", a path without an id
    // segment, so the chain has to travel in the body.
    proformaView.proformaInvoiceID = QStringLiteral("PI-1");
    proformaView.chainID = kEndpointChain;
    zt_core::SendProformaOrderEmailRequest proformaMail;
    zt_core::StockInventoryInvoiceRequest stockCheck;

    // Inventory, stock and expenses.
    zt_core::PurchaseOrderDetailRequest purchaseOrders;
    purchaseOrders.fromDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));  // a range of days: today has orders
    // Start and end are the same day, which makes the range cover that one day. Copying the first
    // field keeps the two equal however the date above is written.
    purchaseOrders.toDate = purchaseOrders.fromDate;
    purchaseOrders.deviceID = QStringLiteral("7");  // the demo terminal with orders
    zt_core::PurchaseOrderRequest purchaseOrder;
    // Used by three rows: create, update and the raw post. The update is expected to be refused
    // with "Purchase order not found (200)", because the sample does not name an order the back
    // office keeps.
    zt_core::CreatePurchaseOrderRequest newPurchaseOrder;
    zt_core::VendorBillDetailRequest vendorBill;
    zt_core::StockTransaction stockIn;
    zt_core::StockTransactionRequest stockDetail;
    zt_core::StockRemarkValidationRequest stockRemarks;
    zt_core::StockRequisition requisition;
    zt_core::StockRequisitionRequest requisitionDetail;
    zt_core::StockRequisitionPdfRequest requisitionPdf;
    zt_core::StockTransactionPdfRequest transactionPdf;
    zt_core::SourceVendorRequest sourceVendors;
    zt_core::StockTransferRuleRequest transferRule;
    // Bodies for the two operations that return a raw map. Product 5 matters for the result: the
    // rows count an empty map as a failure, and product 0 is shown further down to give exactly
    // that.
    const Json productGroup{{"productID", 5}};
    const Json storeInventory{{"productID", 5}, {"userName", "Admin"}};
    zt_core::ExpenseListRequest expenses;
    zt_core::ExpenseOrderDetailRequest expenseDetail;
    zt_core::ExpenseSaveRequest expense;

    // Online orders, the web store and marketplaces.
    zt_core::FetchOnlineOrdersRequest onlineOrders;
    zt_core::FetchOnlineOrderDetailRequest onlineOrder;
    zt_core::OnlineOrderStatusRequest onlineStatus;
    // OPI-2 is a demo online order that the simulator already knows. The same request goes to the
    // merchant endpoint and to the aggregator's endpoint, so two rows differ only in path and
    // authorisation.
    onlineStatus.proformaInvoiceID = QStringLiteral("OPI-2");
    onlineStatus.orderStatus = QStringLiteral("ACCEPTED");
    zt_core::UrbanpiperItemStatusRequest itemSwitch;
    itemSwitch.storeID = kEndpointStore;
    itemSwitch.action = QStringLiteral("disable");
    // More than one item is switched at once, so the body holds a list. Only the keys are compared
    // in the table; the aggregator test checks path and authorisation on a single item.
    itemSwitch.items = {11, 12};
    zt_core::EStoreSettingRequest estoreSettings;
    zt_core::EStoreStatsRequest estoreStats;
    zt_core::UnicommerceReturnListRequest returns;
    zt_core::UnicommerceTrackerRequest tracker;
    zt_core::UnicommerceMarkReturnRequest markReturn;
    zt_core::UnicommerceEasyEcomMarkReturnRequest easyEcomReturn;
    zt_core::UnicommerceGenerateInvoicePdfRequest invoicePdf;
    zt_core::UnicommerceGenerateEasyEcomInvoicePdfRequest easyEcomInvoice;
    zt_core::UnicommerceManifestFetchRequest shipments;
    zt_core::UnicommerceManifestDispatchRequest manifest;
    zt_core::UnicommerceShippingLabelRequest label;
    zt_core::UnicommerceReturnDetailRequest returnDetail;
    zt_core::UnicommerceCancellationOrderRequest cancellation;
    zt_core::UnicommerceReversePickupRequest reversePickup;

    // Reports and printers.
    zt_core::SalesSummaryRequest dsr;
    zt_core::EmployeeSalesRequest employeeSales;
    zt_core::EntitySalesRequest entitySales;
    zt_core::ProductSalesRequest productSales;
    zt_core::StockLevelRequest stockLevel;
    zt_core::StockMovementRequest stockMovement;
    zt_core::EmailReportRequest mailedReport;
    mailedReport.email = QStringLiteral("owner@demo.sellory.example");
    zt_core::PrinterRequest printer;
    printer.printerName = QStringLiteral("Kitchen");
    printer.deviceID = QStringLiteral("7");
    // The copy is changed and the original is kept as it was, because the addPrinter row still
    // sends the original. Each row takes its expected keys from its own object, so the two bodies
    // may have different fields.
    const zt_core::PrinterRequest changedPrinter = printer.copyWith(1);
    zt_core::DeletePrinterRequest printerDelete;
    // Acts on the printer with id 1, and the row using it stands after the ones that add and
    // update a printer. Placed earlier, it would take away the printer the update is meant for.
    printerDelete.printerID = 1;

    // The store and chain paths are put together here as plain text, without the client's own path
    // builder, so an error in that builder cannot hide by appearing on both sides. S("order")
    // gives "v1/merchant/12/order" and C("PI") gives "v1/merchant/3/PI".
    const auto S = [](const char* tail) { return QStringLiteral("v1/merchant/12/") + QString::fromLatin1(tail); };
    const auto C = [](const char* tail) { return QStringLiteral("v1/merchant/3/") + QString::fromLatin1(tail); };
    // Given a name because most rows pass no expected headers and the field comes before the call
    // in the row. For a row without a body it also means that no "limit" header may be sent.
    const std::vector<std::pair<QByteArray, QByteArray>> none;
    // The aggregator's calls carry the configured value, never the bearer.
    const std::vector<std::pair<QByteArray, QByteArray>> aggregatorHeader{{"Authorization", aggregator.toLatin1()}};
    // These are the texts expected for the two page samples above. Header values are compared as
    // bytes, so "5000" has to arrive without padding or separators.
    const std::vector<std::pair<QByteArray, QByteArray>> firstPage{{"limit", "5000"}, {"offset", "0"}};
    const std::vector<std::pair<QByteArray, QByteArray>> thirdPage{{"limit", "5000"}, {"offset", "10000"}};
    const Keys noKeys;

    // Rows are filled by position: name, method, path, body keys, headers, call and, where one is
    // expected, the refusal text. The lambdas capture the samples by reference, so the samples
    // must stay alive and in scope until the loop below has finished. A row that expects no body
    // passes an empty optional, which is different from an empty key list.
    const std::vector<EndpointCase> cases = {
        // sign-in, device and app
        {"generateToken", "POST", "oauth/token", endpointKeys(token.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.generateToken(token)); }},
        {"generateClient", "POST", "v1/oauth/newClient", endpointKeys(client.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.generateClient(client)); }},
        {"login", "POST", "v1/merchant/loginApp", endpointKeys(login.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.login(login)); }},
        {"merchantLoginInfo", "POST", "v1/merchant", Keys{"client_id", "client_secret"}, none,
         [&](ApiService& a) {
             // Passes the two credentials as separate arguments, while the row expects them as the
             // body keys "client_id" and "client_secret". The client builds that body itself, so
             // the keys are written out here and not taken from a request object.
             return endpointFailure(a.merchantLoginInfo(token.client_id, token.client_secret));
         }},
        {"submitDemoRequest", "POST", "v2/merchant/demoRequest", endpointKeys(demo.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.submitDemoRequest(demo)); }},
        {"sendOtpForForgotPassword", "POST", "v1/merchant/checkEmail", endpointKeys(sendOtp.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.sendOtpForForgotPassword(sendOtp)); }},
        {"verifyOtpForForgotPassword", "POST", "v1/merchant/checkOtp", endpointKeys(verifyOtp.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.verifyOtpForForgotPassword(verifyOtp)); }},
        {"updateLoginPassword", "POST", "v1/merchant/forgotPasswordUpdate", endpointKeys(newPassword.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.updateLoginPassword(newPassword)); }},
        {"checkThirdPartyUserOnboardingStatus", "POST", "v1/thirdparty/checkLogin", endpointKeys(onboarding.toJson()),
         none, [&](ApiService& a) { return endpointFailure(a.checkThirdPartyUserOnboardingStatus(onboarding)); }},
        {"resetDevice", "POST", S("resetDevice"), Keys{"deviceID"}, none,
         [&](ApiService& a) { return endpointFailure(a.resetDevice(kEndpointStore, QStringLiteral("7"))); }},
        {"checkBuildUpdate", "POST", "v1/merchant/checkBuildUpdate", endpointKeys(buildCheck.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.checkBuildUpdate(buildCheck)); }},
        {"downloadBuildUpdate", "POST", "v1/merchant/downloadBuildUpdate", endpointKeys(buildDownload.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.downloadBuildUpdate(buildDownload)); }},
        {"getAppSettings", "GET", C("getAppSettings"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getAppSettings(kEndpointChain)); }},

        // master-data downloads
        {"getProductCount", "GET", S("productCount"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getProductCount(kEndpointStore)); }},
        {"getProducts", "GET", S("productsTest"), std::nullopt, firstPage,
         [&](ApiService& a) { return endpointFailure(a.getProducts(kEndpointStore, page1)); }},
        {"getProductsImage", "GET", C("productImagesUrl"), std::nullopt, thirdPage,
         [&](ApiService& a) { return endpointFailure(a.getProductsImage(kEndpointChain, page3)); }},
        {"getBatchVariants", "GET", C("getProductsBatchVariants"), std::nullopt, firstPage,
         [&](ApiService& a) { return endpointFailure(a.getBatchVariants(kEndpointChain, page1)); }},
        {"getCategories", "GET", S("categories"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getCategories(kEndpointStore)); }},
        {"getBrands", "GET", S("brands"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getBrands(kEndpointStore)); }},
        {"getCustomAttributes", "GET", C("attributes"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getCustomAttributes(kEndpointChain)); }},
        {"getDepartments", "GET", C("fetchDepartmentsApp"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getDepartments(kEndpointChain)); }},
        {"getMeasurementUnit", "GET", C("getUnits"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getMeasurementUnit(kEndpointChain)); }},
        {"getTaxAndCharges", "GET", S("chargeList"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getTaxAndCharges(kEndpointStore)); }},
        {"getHsnCodeList", "GET", C("getHSNCodeListIndia"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getHsnCodeList(kEndpointChain)); }},
        {"getHsnCodeTaxSlabMapping", "GET", C("getHSNCodeTaxSlabMapping"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getHsnCodeTaxSlabMapping(kEndpointChain)); }},
        {"fetchChannels", "GET", C("fetchChannels"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.fetchChannels(kEndpointChain)); }},
        {"getPriceListSummary", "GET", C("getPriceListSummary"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getPriceListSummary(kEndpointChain)); }},
        {"getBundles", "GET", C("fetchProductBundlesApp"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getBundles(kEndpointChain)); }},
        {"getModifiers", "GET", C("modifiers"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getModifiers(kEndpointChain)); }},
        {"getModifierGroup", "GET", C("modifierGroups"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getModifierGroup(kEndpointChain)); }},
        {"getModifierGroupMap", "GET", C("modifierGroupsMap"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getModifierGroupMap(kEndpointChain)); }},
        {"getModifierProductMap", "GET", C("productModifiers"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getModifierProductMap(kEndpointChain)); }},
        {"getDiscounts", "GET", S("discounts"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getDiscounts(kEndpointStore)); }},
        {"getGiftVouchers", "GET", C("fetchGiftVoucher"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getGiftVouchers(kEndpointChain)); }},
        {"getChainInfo", "GET", C("getChainInfo"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getChainInfo(kEndpointChain)); }},
        {"getStores", "GET", C("getStoreListApp"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getStores(kEndpointChain)); }},
        {"getStoreInfo", "GET", S("getStoreInfo"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getStoreInfo(kEndpointStore)); }},
        {"getDeviceInfo", "GET", S("devices/SIM-12-1"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getDeviceInfo(kEndpointStore, QStringLiteral("SIM-12-1"))); }},
        {"getCounterList", "GET", C("fetchStoreCounters"), std::nullopt, {{"userID", "3"}},
         [&](ApiService& a) { return endpointFailure(a.getCounterList(kEndpointChain, QStringLiteral("3"))); }},
        {"getEmployees", "GET", S("employees"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getEmployees(kEndpointStore)); }},
        {"getEmployeeRoles", "GET", S("getRoles"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getEmployeeRoles(kEndpointStore)); }},
        {"getEmployeePermissions", "GET", S("permissions"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getEmployeePermissions(kEndpointStore)); }},
        {"getAllCustomers", "GET", C("customerInfoApp"), std::nullopt, {{"limit", "100"}, {"offset", "100"}},
         [&](ApiService& a) { return endpointFailure(a.getAllCustomers(kEndpointChain, customers)); }},
        {"getStates", "GET", C("stateList"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getStates(kEndpointChain)); }},
        {"getPayments", "GET", S("payments"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getPayments(kEndpointStore)); }},
        {"getAccounts", "GET", S("accounts"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getAccounts(kEndpointStore)); }},
        {"getGlobalTypes", "GET", S("global"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getGlobalTypes(kEndpointStore)); }},
        {"getPaymentDeviceConfig", "GET", "v1/merchant/7/getPaymentDeviceConfig", std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getPaymentDeviceConfig(QStringLiteral("7"))); }},
        {"getMappedPaymentTerminals", "POST", C("getMappedPaymentTerminals"), Keys{"principleDeviceID", "chainID"},
         none, [&](ApiService& a) { return endpointFailure(a.getMappedPaymentTerminals(kEndpointChain, terminals)); }},
        {"getReceiptSettings", "GET", C("getPrintReceiptSettingsInfoApp"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getReceiptSettings(kEndpointChain)); }},
        {"getGlobalRemarks", "GET", C("getRemarksApp"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getGlobalRemarks(kEndpointChain)); }},
        {"fetchLanguages", "POST", "v2/merchant/fetchLanguages", Keys{"country"}, none,
         [&](ApiService& a) { return endpointFailure(a.fetchLanguages(QStringLiteral("IN"))); }},
        {"getSoConfigs", "POST", C("billingConfig/getBillingConfigs"),
         Keys{"serviceCode", "eventCode", "sourceType", "sourceID", "locationType", "locationID", "classificationType",
              "classificationID"},
         none, [&](ApiService& a) { return endpointFailure(a.getSoConfigs(kEndpointChain, zt_core::GetSoConfigsRequest{})); }},
        {"getAllTableInfo", "POST", C("getTableLayout"), Keys{"storeID"}, none,
         [&](ApiService& a) { return endpointFailure(a.getAllTableInfo(kEndpointChain, tables)); }},
        {"getVendors", "GET", C("getVendors"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getVendors(kEndpointChain)); }},
        {"getWarehouses", "GET", C("getWarehouses"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getWarehouses(kEndpointChain)); }},

        // orders, KOT, invoices, day and shift
        {"createOrder", "POST", S("order"), endpointKeys(order.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.createOrder(kEndpointStore, order)); }},
        {"createOrderRaw", "POST", S("order"), endpointKeys(rawOrder), none,
         [&](ApiService& a) { return endpointFailure(a.createOrderRaw(kEndpointStore, rawOrder)); }},
        {"fetchLastOrder", "GET", S("lastorder"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.fetchLastOrder(kEndpointStore)); }},
        {"voidOrder", "PUT", S("order/cancel"), endpointKeys(voidRequest.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.voidOrder(kEndpointStore, voidRequest)); }},
        {"voidOrderRaw", "PUT", S("order/cancel"), endpointKeys(rawVoid), none,
         [&](ApiService& a) { return endpointFailure(a.voidOrderRaw(kEndpointStore, rawVoid)); }},
        {"updatePrintCount", "POST", S("order/update"), Keys{"orderID", "numReceiptPrints"}, none,
         [&](ApiService& a) { return endpointFailure(a.updatePrintCount(kEndpointStore, printCount)); }},
        {"voidKotDetail", "POST", S("kotVoidDetail"), endpointKeys(kotVoid.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.voidKotDetail(kEndpointStore, kotVoid)); }},
        {"fetchOrderSummary", "POST", C("fetchInvoiceSummary"), endpointKeys(summary.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchOrderSummary(kEndpointChain, summary)); }},
        {"searchOrders", "POST", C("orderSuggestions"), endpointKeys(search.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.searchOrders(kEndpointChain, search)); }},
        {"fetchOrderDetail", "POST", C("orderDetail"), endpointKeys(detail.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchOrderDetail(kEndpointChain, detail)); }},
        {"getOrderInvoice", "POST", "v1/merchant/viewOrder", endpointKeys(invoice.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getOrderInvoice(invoice)); }},
        {"sendOrderMessage", "POST", C("sendOrderMessage"), endpointKeys(message.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.sendOrderMessage(kEndpointChain, message)); }},
        {"sendOrderEmail", "POST", C("sendReceipt"), Keys{"orderID", "email"}, none,
         [&](ApiService& a) { return endpointFailure(a.sendOrderEmail(kEndpointChain, email)); }},
        {"getDaysInfo", "GET", S("lastDay"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getDaysInfo(kEndpointStore)); }},
        {"dayOpen", "POST", S("day/open"), endpointKeys(day.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.dayOpen(kEndpointStore, day)); }},
        {"dayClose", "POST", S("day/close"), endpointKeys(day.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.dayClose(kEndpointStore, day)); }},
        {"dayRevert", "POST", S("day/revert"), endpointKeys(day.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.dayRevert(kEndpointStore, day)); }},
        {"getShiftInfo", "GET", S("lastBatch"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getShiftInfo(kEndpointStore)); }},
        {"openShift", "POST", S("batch/open"), endpointKeys(shift.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.openShift(kEndpointStore, shift)); }},
        {"closeShift", "POST", S("batch/close"), endpointKeys(shift.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.closeShift(kEndpointStore, shift)); }},
        {"fetchLastBatchDetails", "POST", S("fetchLastBatchDetails"), Keys{"deviceID"}, none,
         [&](ApiService& a) { return endpointFailure(a.fetchLastBatchDetails(kEndpointStore, lastBatch)); }},
        {"fetchBatchDetails", "POST", S("fetchBatchDetails"), Keys{"batchID", "deviceID", "posDate", "nonZeroValues"},
         none, [&](ApiService& a) { return endpointFailure(a.fetchBatchDetails(kEndpointStore, batch)); }},
        {"postBankTransaction", "POST", C("postBankTransaction"),
         Keys{"batchID", "posDate", "deviceID", "userName", "amount", "storeID", "transactionType",
              "tenderDeclarations"},
         none, [&](ApiService& a) { return endpointFailure(a.postBankTransaction(kEndpointChain, bank)); }},

        // customers, payments, sales documents, inventory, online orders, reports, printers
        {"searchCustomer", "POST", S("customers"), endpointKeys(customerSearch.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.searchCustomer(kEndpointStore, customerSearch)); }},
        {"createCustomer", "POST", C("createSingleCustomerApp"), endpointKeys(newCustomer.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.createCustomer(kEndpointChain, newCustomer)); }},
        {"updateCustomerPhone", "POST", C("updateCustomerPhone"), endpointKeys(phoneChange.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.updateCustomerPhone(kEndpointChain, phoneChange)); }},
        {"advancePayment", "POST", C("postAdvancePayment"), endpointKeys(advance.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.advancePayment(kEndpointChain, advance)); },
         "paymentList is required (400)"},
        {"sendCreditNoteOTP", "POST", C("sendCreditNoteOTP"), endpointKeys(creditNoteOtp.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.sendCreditNoteOTP(kEndpointChain, creditNoteOtp)); }},
        {"getCreditInvoiceHistory", "POST", C("unpaidOrders"), endpointKeys(unpaid.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getCreditInvoiceHistory(kEndpointChain, unpaid)); }},
        {"getUnpaidSalesOrders", "POST", C("salesOrder/fetchUnpaidSalesOrders"), endpointKeys(unpaid.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getUnpaidSalesOrders(kEndpointChain, unpaid)); }},
        {"getCreditSettlement", "POST", C("creditSettlement"), endpointKeys(settlement.toJson(false)), none,
         [&](ApiService& a) { return endpointFailure(a.getCreditSettlement(kEndpointChain, settlement)); },
         "No orders to settle (400)"},
        {"getSalesOrderCreditSettlement", "POST", C("salesOrder/salesOrderCreditSettlement"), endpointKeys(settlement.toJson(true)), none,
         [&](ApiService& a) { return endpointFailure(a.getSalesOrderCreditSettlement(kEndpointChain, settlement)); },
         "No orders to settle (400)"},
        {"validateCoupon", "POST", C("validateCoupon"), endpointKeys(coupon.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.validateCoupon(kEndpointChain, coupon)); }},
        {"unblockCoupon", "POST", C("unblockCoupon"), endpointKeys(coupon.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.unblockCoupon(kEndpointChain, coupon)); }},
        {"validateVoucher", "POST", C("validateVoucher"), endpointKeys(voucher.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.validateVoucher(kEndpointChain, voucher)); }},
        {"unblockVoucher", "POST", C("unblockVoucher"), endpointKeys(voucherRelease.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.unblockVoucher(kEndpointChain, voucherRelease)); }},
        {"sendLoyaltyVerification", "POST", C("sendRedeemOtp"), endpointKeys(redeemOtp.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.sendLoyaltyVerification(kEndpointChain, redeemOtp)); }},
        {"sendNectorOtp", "POST", C("nector-send-otp"), endpointKeys(nectorOtp.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.sendNectorOtp(kEndpointChain, nectorOtp)); }},
        {"nectorRedemption", "POST", C("nector-redemption"), endpointKeys(nectorPreview.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.nectorRedemption(kEndpointChain, nectorPreview)); }},
        {"nectorSearchCustomer", "POST", C("nector-search-customer"), Keys{"mobile"}, none,
         [&](ApiService& a) { return endpointFailure(a.nectorSearchCustomer(kEndpointChain, QStringLiteral("9800000001"))); }},
        {"getGstDetails", "POST", C("vayanaGSTDetail"), endpointKeys(gst.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getGstDetails(kEndpointChain, gst)); }},
        {"generateEwayBill", "POST", C("generateEwayBillByOrderID"), endpointKeys(ewayBill.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.generateEwayBill(kEndpointChain, ewayBill)); }},
        {"initiateNetworkDeviceTransaction", "POST", C("networkGenericSalesTransaction"), endpointKeys(networkSale.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.initiateNetworkDeviceTransaction(kEndpointChain, networkSale)); }},
        {"getNetworkDevicePaymentStatus", "POST", C("networkGetTransactionStatus"), endpointKeys(networkStatus.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getNetworkDevicePaymentStatus(kEndpointChain, networkStatus)); }},
        {"cancelNetworkDeviceTransaction", "POST", C("networkCancelTransaction"), endpointKeys(networkCancel.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.cancelNetworkDeviceTransaction(kEndpointChain, networkCancel)); }},
        {"voidNetworkDeviceTransaction", "POST", C("networkVoidGenericTransaction"), endpointKeys(networkVoid.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.voidNetworkDeviceTransaction(kEndpointChain, networkVoid)); }},
        {"initiatePaytmTransaction", "POST", QStringLiteral("v1/paytm/3/initiatePaytmPayment"), endpointKeys(paytmSale.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.initiatePaytmTransaction(kEndpointChain, paytmSale)); }},
        {"paytmTransactionStatusCheck", "POST", QStringLiteral("v1/paytm/3/checkPaytmPaymentStatus"), endpointKeys(paytmStatus.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.paytmTransactionStatusCheck(kEndpointChain, paytmStatus)); }},
        {"paytmCancelTransaction", "POST", QStringLiteral("v1/paytm/3/cancelPaytmPayment"), endpointKeys(paytmCancel.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.paytmCancelTransaction(kEndpointChain, paytmCancel)); }},
        {"paytmVoidTransaction", "POST", QStringLiteral("v1/paytm/3/refundPaytmPayment"), endpointKeys(paytmVoid.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.paytmVoidTransaction(kEndpointChain, paytmVoid)); }},
        {"initiateRazorpayPayment", "POST", C("initiateRazorpayPayment"), endpointKeys(razorpaySale.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.initiateRazorpayPayment(kEndpointChain, razorpaySale)); }},
        {"checkRazorpayPaymentStatus", "POST", C("checkRazorpayPaymentStatus"), endpointKeys(razorpayStatus.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.checkRazorpayPaymentStatus(kEndpointChain, razorpayStatus)); }},
        {"cancelRazorpayTransaction", "POST", C("cancelRazorpayTransaction"), endpointKeys(razorpayCancel.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.cancelRazorpayTransaction(kEndpointChain, razorpayCancel)); }},
        {"refundRazorpayPayment", "POST", C("refundRazorpayPayment"), endpointKeys(razorpayRefund.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.refundRazorpayPayment(kEndpointChain, razorpayRefund)); }},
        {"initiateWorldLineTransaction", "POST", C("worldlineInitiateSalesTransaction"), endpointKeys(worldlineSale.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.initiateWorldLineTransaction(kEndpointChain, worldlineSale)); }},
        {"worldlineTransactionStatusCheck", "POST", C("worldlineStatusCheckTransaction"), endpointKeys(worldlineStatus.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.worldlineTransactionStatusCheck(kEndpointChain, worldlineStatus)); }},
        {"worldlineCancelTransaction", "POST", C("worldlineCancelTransaction"), endpointKeys(worldlineCancel.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.worldlineCancelTransaction(kEndpointChain, worldlineCancel)); }},
        {"worldlineVoidTransaction", "POST", C("worldlineVoidTransaction"), endpointKeys(worldlineVoid.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.worldlineVoidTransaction(kEndpointChain, worldlineVoid)); }},
        {"initiateCloudPayment", "POST", C("initiateCloudPayment"), endpointKeys(cloudSale.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.initiateCloudPayment(QStringLiteral("3"), cloudSale)); }},
        {"checkStatusCloudPayment", "POST", C("getCloudPaymentStatus"), Keys{"transactionID"}, none,
         [&](ApiService& a) { return endpointFailure(a.checkStatusCloudPayment(QStringLiteral("3"), cloudStatus)); }},
        {"cancelCloudPayment", "POST", C("cancelCloudPayment"), Keys{"transactionID"}, none,
         [&](ApiService& a) { return endpointFailure(a.cancelCloudPayment(QStringLiteral("3"), cloudCancel)); }},
        {"mapNetworkDevicePaymentConfiguration", "POST", C("mapNetworkDevicePaymentConfiguration"), Keys{"MID", "TID"}, none,  // no ids, no modes: left out
         [&](ApiService& a) { return endpointFailure(a.mapNetworkDevicePaymentConfiguration(kEndpointChain, terminalMapping)); }},
        {"getMerchantTransactionHistory", "POST", QStringLiteral("v1/duro/3/getTransactionHistoryApp"), Keys{"pageNumber"}, none,
         [&](ApiService& a) { return endpointFailure(a.getMerchantTransactionHistory(kEndpointChain, walletHistory)); }},
        {"getSalesOrders", "POST", C("salesOrder/getSalesOrders"), endpointKeys(salesOrders.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getSalesOrders(kEndpointChain, salesOrders)); }},
        {"getSalesOrderDetail", "POST", C("salesOrder/getSalesOrderDetail"), endpointKeys(salesOrderDetail.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getSalesOrderDetail(kEndpointChain, salesOrderDetail)); }},
        {"createSalesOrder", "POST", C("salesOrder/createSalesOrder"), endpointKeys(newSalesOrder.toJson()),
         {{"Idempotency-Key", newSalesOrder.deviceID ? (*newSalesOrder.deviceID + u':' + newSalesOrder.salesOrderId()).toUtf8()
                                                     : newSalesOrder.salesOrderId().toUtf8()}},
         [&](ApiService& a) { return endpointFailure(a.createSalesOrder(kEndpointChain, newSalesOrder)); }},
        {"getSalesOrderFulfillments", "POST", C("salesOrder/getSalesOrderFulfillments"), endpointKeys(fulfilments.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getSalesOrderFulfillments(kEndpointChain, fulfilments)); }},
        {"getSalesOrderFulfillmentDetails", "POST", C("salesOrder/getSalesOrderFulfillmentDetails"), endpointKeys(fulfilmentDetail.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getSalesOrderFulfillmentDetails(kEndpointChain, fulfilmentDetail)); }},
        {"fulfillSalesOrder", "POST", C("salesOrder/fulfillSalesOrder"), endpointKeys(fulfil.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fulfillSalesOrder(kEndpointChain, fulfil)); }},
        {"invoiceSalesOrder", "POST", C("salesOrder/invoiceSalesOrder"), Keys{"salesOrderID", "fulfillmentID"}, none,
         [&](ApiService& a) { return endpointFailure(a.invoiceSalesOrder(kEndpointChain, invoiceSo)); }},
        {"returnSalesOrder", "POST", C("salesOrder/createReturnSO"), endpointKeys(soReturn.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.returnSalesOrder(kEndpointChain, soReturn)); }},
        {"processReturnSalesOrder", "POST", C("salesOrder/processReturnSO"), endpointKeys(soProcessReturn.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.processReturnSalesOrder(kEndpointChain, soProcessReturn)); },
         "Return not found (200)"},
        {"getSalesQuotations", "POST", C("salesOrder/getSalesQuotations"), endpointKeys(quotations.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getSalesQuotations(kEndpointChain, quotations)); }},
        {"getSalesQuotationDetail", "POST", C("salesOrder/getSalesQuotationDetail"), endpointKeys(quotationDetail.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getSalesQuotationDetail(kEndpointChain, quotationDetail)); },
         "Sales quotation not found (200)"},
        {"createSalesQuotation", "POST", C("salesOrder/createSalesQuotation"), endpointKeys(quotation.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.createSalesQuotation(kEndpointChain, quotation)); }},
        {"updateSalesQuotation", "POST", C("salesOrder/updateSalesQuotation"), endpointKeys(quotation.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.updateSalesQuotation(kEndpointChain, quotation)); }},
        {"updateSalesQuotationStatus", "POST", C("salesOrder/updateSalesQuotationStatus"), endpointKeys(quotationStatus.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.updateSalesQuotationStatus(kEndpointChain, quotationStatus)); },
         "Sales quotation not found (200)"},
        {"getProformaInvoices", "POST", C("oldPIDetail"), endpointKeys(proformas.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getProformaInvoices(kEndpointChain, proformas)); }},
        {"createPI", "POST", C("PI"), endpointKeys(proforma.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.createPI(kEndpointChain, proforma)); }},
        {"deletePI", "POST", C("deletePI"), endpointKeys(proformaDelete.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.deletePI(kEndpointChain, proformaDelete)); }},
        {"getProformaOrderInvoice", "POST", QStringLiteral("v1/merchant/viewPI"), endpointKeys(proformaView.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getProformaOrderInvoice(proformaView)); }},
        {"sendProformaOrderEmail", "POST", C("sendPI"), endpointKeys(proformaMail.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.sendProformaOrderEmail(kEndpointChain, proformaMail)); }},
        {"checkStockInventoryForInvoice", "POST", C("checkStockInventoryForInvoice"), endpointKeys(stockCheck.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.checkStockInventoryForInvoice(kEndpointChain, stockCheck)); }},
        {"getPurchaseOrders", "POST", C("oldPurchaseOrderDetail"), endpointKeys(purchaseOrders.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getPurchaseOrders(kEndpointChain, purchaseOrders)); }},
        {"getPurchaseOrderDetail", "POST", C("purchaseOrderDetail"), endpointKeys(purchaseOrder.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getPurchaseOrderDetail(kEndpointChain, purchaseOrder)); },
         "Purchase order not found (200)"},
        {"createPurchaseOrder", "POST", C("purchaseOrder"), endpointKeys(newPurchaseOrder.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.createPurchaseOrder(kEndpointChain, newPurchaseOrder)); }},
        // The sample names no order the back office keeps.
        {"updatePurchaseOrder", "POST", C("updatePurchaseOrder"), endpointKeys(newPurchaseOrder.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.updatePurchaseOrder(kEndpointChain, newPurchaseOrder)); },
         "Purchase order not found (200)"},
        {"purchaseOrderRaw", "POST", C("purchaseOrder"), endpointKeys(newPurchaseOrder.toJson()),
         {{"Idempotency-Key", "7-PO-1"}},
         [&](ApiService& a) {
             // The key is passed with a blank on each side and the row expects "7-PO-1", so the
             // client has to trim it before it becomes the Idempotency-Key header. Sent untrimmed,
             // the same purchase order could go out under two different keys.
             return endpointFailure(a.purchaseOrderRaw(kEndpointChain, newPurchaseOrder.toJson(), QStringLiteral(" 7-PO-1 "),
                                                       false));
         }},
        {"getVendorBillDetail", "POST", C("getVendorBillDetail"), endpointKeys(vendorBill.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getVendorBillDetail(kEndpointChain, vendorBill)); },
         "Vendor bill not found (200)"},
        {"stockTransaction", "POST", C("stockTransaction"), endpointKeys(stockIn.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.stockTransaction(kEndpointChain, stockIn)); }},
        {"getStockTransactionDetail", "POST", C("getTransactionDetailsApp"), endpointKeys(stockDetail.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getStockTransactionDetail(kEndpointChain, stockDetail)); },
         "Stock transaction not found (200)"},
        {"stockRemarkValidation", "POST", C("updateValidationRemarks"), endpointKeys(stockRemarks.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.stockRemarkValidation(kEndpointChain, stockRemarks)); },
         "Stock transaction not found (200)"},
        {"requestStock", "POST", C("stockRequisition"), endpointKeys(requisition.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.requestStock(kEndpointChain, requisition)); }},
        {"getStockRequisitionDetail", "POST", C("getRequisitionInfo"), endpointKeys(requisitionDetail.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getStockRequisitionDetail(kEndpointChain, requisitionDetail)); },
         "Requisition not found (200)"},
        {"getPoStockRequisition", "GET", C("getStockRequisitionsAPP"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getPoStockRequisition(kEndpointChain)); }},
        {"getStockRequisitionPdf", "POST", C("stockRequisitionFile"), endpointKeys(requisitionPdf.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getStockRequisitionPdf(kEndpointChain, requisitionPdf)); }},
        {"getStockTransactionPdf", "POST", C("stockTransactionFile"), endpointKeys(transactionPdf.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getStockTransactionPdf(kEndpointChain, transactionPdf)); }},
        {"getSourceVendors", "POST", C("getSourceVendorsListApp"), endpointKeys(sourceVendors.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getSourceVendors(kEndpointChain, sourceVendors)); }},
        {"fetchStockTransferRule", "POST", C("fetchStockTransferRuleApp"), endpointKeys(transferRule.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchStockTransferRule(kEndpointChain, transferRule)); }},
        {"fetchProductGroupForSingleItem", "POST", C("fetchProductGroupForSingleItem"), Keys{"productID"}, none,
         [&](ApiService& a) { return endpointMapFailure(a.fetchProductGroupForSingleItem(kEndpointChain, productGroup)); }},
        {"getStoreBatchVariantInventory", "POST", C("getStoreBatchVariantInventory"), Keys{"productID", "userName"}, none,
         [&](ApiService& a) { return endpointMapFailure(a.getStoreBatchVariantInventory(kEndpointChain, storeInventory)); }},
        {"fetchExpenseCategory", "GET", C("fetchExpenseCategory"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.fetchExpenseCategory(kEndpointChain)); }},
        {"fetchExpenseOrders", "POST", C("productExpenseOrderInfoApp"), endpointKeys(expenses.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchExpenseOrders(kEndpointChain, expenses)); }},
        {"fetchExpenseOrderDetail", "POST", C("expenseOrderDetailApp"), endpointKeys(expenseDetail.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchExpenseOrderDetail(kEndpointChain, expenseDetail)); }},
        {"createExpenseOrder", "POST", C("expenseOrderApp"), endpointKeys(expense.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.createExpenseOrder(kEndpointChain, expense)); },
         "A new expense needs its expenseOrderID (200)"},
        {"updateExpenseOrder", "POST", C("updateExpenseOrder"), endpointKeys(expense.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.updateExpenseOrder(kEndpointChain, expense)); },
         "Expense order not found (200)"},
        {"fetchOnlineOrders", "POST", C("fetchOnlineOrdersApp"), endpointKeys(onlineOrders.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchOnlineOrders(kEndpointChain, onlineOrders)); }},
        {"fetchOnlineOrderDetail", "POST", C("onlineSinglePIDetail"), endpointKeys(onlineOrder.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchOnlineOrderDetail(kEndpointChain, onlineOrder)); }},
        {"updateOnlineOrderStatus", "POST", C("updateOnlineOrderStatusZT"), endpointKeys(onlineStatus.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.updateOnlineOrderStatus(kEndpointChain, onlineStatus)); }},
        {"updateUrbanPiperOnlineOrderStatus", "POST", QStringLiteral("v1/urbanpiper/3/onlineOrderStatusUpdate"), endpointKeys(onlineStatus.toJson()), aggregatorHeader,
         [&](ApiService& a) { return endpointFailure(a.updateUrbanPiperOnlineOrderStatus(kEndpointChain, onlineStatus)); }},
        {"changeUrbanpiperItemStatus", "POST", QStringLiteral("v1/urbanpiper/3/changeItemStatus"), endpointKeys(itemSwitch.toJson()), aggregatorHeader,
         [&](ApiService& a) { return endpointFailure(a.changeUrbanpiperItemStatus(kEndpointChain, itemSwitch)); }},
        {"getEStoreSetting", "POST", C("getOnlineStoreSettingsApp"), endpointKeys(estoreSettings.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getEStoreSetting(kEndpointChain, estoreSettings)); }},
        {"getEStoreStats", "POST", C("estoreStatsApp"), endpointKeys(estoreStats.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getEStoreStats(kEndpointChain, estoreStats)); }},
        {"getReturnTrackerList", "POST", C("getReturnTrackerList"), endpointKeys(returns.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getReturnTrackerList(kEndpointChain, returns)); }},
        {"fetchAllEasyEcomCancellationOrders", "POST", C("fetchAllEasyEcomCancellationOrder"), endpointKeys(returns.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchAllEasyEcomCancellationOrders(kEndpointChain, returns)); }},
        {"getAwbDetail", "POST", C("getAwbDetail"), endpointKeys(tracker.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getAwbDetail(kEndpointChain, tracker)); }},
        {"getEasyEcomAwbDetail", "POST", C("getEasyEcomAwbDetailApp"), endpointKeys(tracker.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getEasyEcomAwbDetail(kEndpointChain, tracker)); }},
        {"getOrderTrackerDetails", "POST", C("getOrderTrackerDetails"), endpointKeys(tracker.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getOrderTrackerDetails(kEndpointChain, tracker)); }},
        {"getEasyEcomOrderTrackerDetails", "POST", C("getEasyEcomOrderTrackerDetailsApp"), endpointKeys(tracker.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getEasyEcomOrderTrackerDetails(kEndpointChain, tracker)); }},
        {"markSaleOrderReturned", "POST", C("markSaleOrderReturnedWithInventoryType"), endpointKeys(markReturn.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.markSaleOrderReturned(kEndpointChain, markReturn)); }},
        {"markEasyEcomReturn", "POST", C("markReturn"), endpointKeys(easyEcomReturn.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.markEasyEcomReturn(kEndpointChain, easyEcomReturn)); }},
        {"generateInvoicePdf", "POST", C("generateInvoicePdf"), endpointKeys(invoicePdf.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.generateInvoicePdf(kEndpointChain, invoicePdf)); }},
        {"generateInvoiceEasyEcom", "POST", C("generateInvoiceEasyEcomApp"), endpointKeys(easyEcomInvoice.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.generateInvoiceEasyEcom(kEndpointChain, easyEcomInvoice)); }},
        {"fetchUnicommerceAllShipments", "POST", C("fetchUnicommerceAllShipment"), endpointKeys(shipments.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchUnicommerceAllShipments(kEndpointChain, shipments)); }},
        {"setShipmentToManifest", "POST", C("selectedShipmentToManifest"), endpointKeys(manifest.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.setShipmentToManifest(kEndpointChain, manifest)); }},
        {"generateShippingLabelPdf", "POST", C("generateShippingLabelPdf"), endpointKeys(label.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.generateShippingLabelPdf(kEndpointChain, label)); }},
        {"getReturnTrackerDetail", "POST", C("getReturnTrackerDetail"), endpointKeys(returnDetail.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getReturnTrackerDetail(kEndpointChain, returnDetail)); }},
        {"fetchUnicommerceCancellationOrder", "POST", C("fetchUnicommerceCancellationOrder"), endpointKeys(cancellation.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.fetchUnicommerceCancellationOrder(kEndpointChain, cancellation)); }},
        {"allocateCourierForReversePickup", "POST", C("allocateCourierforReversePickup"), endpointKeys(reversePickup.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.allocateCourierForReversePickup(kEndpointChain, reversePickup)); }},
        {"getSalesSummary", "POST", C("getDSR"), endpointKeys(dsr.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getSalesSummary(kEndpointChain, dsr)); }},
        {"getEmployeeWiseSales", "POST", C("employeeSalesApp"), endpointKeys(employeeSales.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getEmployeeWiseSales(kEndpointChain, employeeSales)); }},
        {"getEntityWiseSales", "POST", C("entityWiseSalesAPP"), endpointKeys(entitySales.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getEntityWiseSales(kEndpointChain, entitySales)); }},
        {"getProductWiseSales", "POST", C("productSalesApp"), endpointKeys(productSales.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getProductWiseSales(kEndpointChain, productSales)); }},
        {"getStockLevel", "POST", C("inventoryLevel"), endpointKeys(stockLevel.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getStockLevel(kEndpointChain, stockLevel)); }},
        {"getStockMovement", "POST", C("stockMovementApp"), endpointKeys(stockMovement.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.getStockMovement(kEndpointChain, stockMovement)); }},
        {"getManufacturerData", "POST", C("fetchManufacturersApp"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getManufacturerData(kEndpointChain)); }},
        {"emailReport", "POST", C("mailRTP"), endpointKeys(mailedReport.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.emailReport(kEndpointChain, mailedReport)); }},
        {"getPrinters", "GET", QStringLiteral("v1/merchant/7/getPrinters"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getPrinters(QStringLiteral("7"))); }},
        {"getPrinterConfigs", "GET", C("getPrinterConfigs"), std::nullopt, none,
         [&](ApiService& a) { return endpointFailure(a.getPrinterConfigs(kEndpointChain)); }},
        {"addPrinter", "POST", C("createPrinter"), endpointKeys(printer.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.addPrinter(kEndpointChain, printer)); }},
        {"updatePrinter", "POST", C("updatePrinter"), endpointKeys(changedPrinter.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.updatePrinter(kEndpointChain, changedPrinter)); }},
        {"deletePrinter", "POST", C("deletePrinter"), endpointKeys(printerDelete.toJson()), none,
         [&](ApiService& a) { return endpointFailure(a.deletePrinter(kEndpointChain, printerDelete)); }},
    };
    // Every operation of the interface but the log upload, which has its own test.
    EXPECT_EQ(cases.size(), 198u);

    // Built only now, after the samples and the simulator's seeded state, so sign-in and setup are
    // done when the first row runs. All rows share this one client.
    auto provider = api();
    for (const EndpointCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // Drops what the row before has recorded. Without it the count below would grow with each
        // row and the first request would be that of an earlier operation.
        office->clearRequests();
        // Waits for the coroutine to end before anything is inspected, so the request, its answer
        // and a possible second attempt all lie behind the checks that follow.
        const QString failure = zt_testing::await(c.call(*provider));
        // A named refusal must match to the letter, code included. Some of the refusals end in
        // "(200)": the back office can turn a request down in an answer whose code is 200, so the
        // code alone does not show whether a call succeeded.
        if (c.refusedWith) {
            EXPECT_EQ(failure.toStdString(), c.refusedWith);
        } else {
            // An expectation and not an assertion, so a row whose reply failed still has its
            // request checked, which usually tells more about the cause. The failure text is
            // printed with it.
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        }
        const auto sent = office->requests();
        // Exactly one request means that the operation neither renewed its token, nor tried again,
        // nor called a second endpoint. It has to be an assertion because the next line takes the
        // first element; if it fails, the remaining rows are not run.
        ASSERT_EQ(sent.size(), 1u);
        const auto& request = sent.front();
        EXPECT_EQ(request.method, c.method);
        // Both sides are turned into standard strings so that a mismatch is printed as readable
        // text by the test framework.
        EXPECT_EQ(request.path.toStdString(), c.path.toStdString());
        // Looks up only the headers the row lists. The value comes first in the comparison output,
        // so the header's name is added to the message to show which one was wrong.
        for (const auto& [name, value] : c.headers) EXPECT_EQ(request.header(name), value) << name.toStdString();
        // Parsed once for both branches. The result is empty only if no bytes were sent, which is
        // what the rows without body keys demand.
        const std::optional<Json> body = endpointBody(request);
        if (!c.bodyKeys) {
            EXPECT_FALSE(body) << "a GET sends no body";
            // Catches paging headers on a call that should have none. If the row lists headers,
            // this check passes without looking, because their values have been compared already.
            EXPECT_TRUE(request.header("limit").isNull() || !c.headers.empty());
        } else {
            // Guards the key comparison in two steps: there must be a body, and it must be a JSON
            // object. Unreadable text fails the second step and is printed as it was received.
            ASSERT_TRUE(body && body->is_object()) << request.body.toStdString();
            EXPECT_EQ(keysOf(*body), *c.bodyKeys);
        }
    }
}

// Checks how an id becomes part of a path. A missing numeric id turns into 0, a missing text id
// into an empty segment, and special characters are escaped so that the id cannot add segments, a
// query or a fragment. The dot segments are the exception and are refused.
TEST_F(EndpointTest, PathIdsAreOneEncodedSegmentAndAbsentIdsFollowTheirKind) {
    auto provider = api();
    // The lambdas capture nothing and write their ids directly, so each row shows the id given and
    // the path expected next to each other. The serial "../x" must come out as "..%2Fx", one
    // segment, and "a?b#c" as "a%3Fb%23c".
    const struct {
        const char* what;
        std::function<QCoro::Task<QString>(ApiService&)> call;
        const char* path;
    } cases[] = {
        {"app settings without a chain", [](ApiService& a) { return endpointFailure(a.getAppSettings(std::nullopt)); },
         "v1/merchant/0/getAppSettings"},
        {"device by serial",
         [](ApiService& a) { return endpointFailure(a.getDeviceInfo(12, QStringLiteral("S"))); },
         "v1/merchant/12/devices/S"},
        {"device without a serial", [](ApiService& a) { return endpointFailure(a.getDeviceInfo(12, std::nullopt)); },
         "v1/merchant/12/devices/"},
        {"a serial that climbs",
         [](ApiService& a) { return endpointFailure(a.getDeviceInfo(12, QStringLiteral("../x"))); },
         "v1/merchant/12/devices/..%2Fx"},
        {"a serial with a query and a fragment",
         [](ApiService& a) { return endpointFailure(a.getDeviceInfo(12, QStringLiteral("a?b#c"))); },
         "v1/merchant/12/devices/a%3Fb%23c"},
        {"counters without a chain",
         [](ApiService& a) { return endpointFailure(a.getCounterList(std::nullopt, std::nullopt)); },
         "v1/merchant/0/fetchStoreCounters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        office->clearRequests();
        const QString failure = zt_testing::await(c.call(*provider));
        // Even the unusual serials must be answered as a success. The point is that the request
        // reaches the device endpoint with the id in one piece, which a wrongly split path would
        // not do.
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        const auto sent = office->requests();
        ASSERT_EQ(sent.size(), 1u);
        // The recorded path is compared in its escaped form. A decoded path would show "../x" for
        // the climbing serial and could not be told apart from a real change of directory.
        EXPECT_EQ(sent.front().path.toStdString(), c.path);
    }
    // Calls the path builder directly with a text id that holds a slash. The result has the id as
    // "a%2Fb" between the prefix and the tail, so it is still one segment.
    EXPECT_EQ(apiPath(PathId::of(QStringLiteral("a/b")), u"tail").toStdString(), "v1/merchant/a%2Fb/tail");

    // A dot segment stays one even escaped, so such an id sends nothing.
    for (const char* dots : {".", ".."}) {
        SCOPED_TRACE(dots);
        office->clearRequests();
        // URL handling resolves "." and ".." as steps within a path, which would lead to another
        // endpoint. The client therefore answers with a failed reply that carries its own message,
        // and the caller gets no exception.
        const auto device = endpointReply(provider->getPaymentDeviceConfig(QString::fromLatin1(dots)));
        ASSERT_FALSE(device.succeeded);
        EXPECT_EQ(device.errorResponse->message, "The id is not a valid path segment");
        // The device serial goes through the same rule as the device number above, although it
        // stands at the end of its path and not in the middle.
        const auto serial = endpointReply(provider->getDeviceInfo(12, QString::fromLatin1(dots)));
        EXPECT_FALSE(serial.succeeded);
        // Covers both calls of this round, since the record was cleared before the first. It shows
        // that the refusal comes from the client before sending and not from the back office.
        EXPECT_TRUE(office->requests().empty());
    }
}

// Pins down three details of optional input: page and size travel as headers, a user is sent only
// when the caller names one, and an empty argument is dropped from the body.
TEST_F(EndpointTest, PagesAndTheUserTravelAsHeadersAndEmptyArgumentsAreLeftOut) {
    // A stored user must not reach the counter list of a call without one.
    preferences->putString("user_id", "21");
    // Built after the stored user has been written, so the client could pick that user up. Only
    // then does the check for a missing header further down mean something.
    auto provider = api();
    const struct {
        qint64 page;
        const char* offset;
    } pages[] = {{1, "0"}, {2, "5000"}, {3, "10000"}};
    // Three pages show the rule (page - 1) * 5000: 0, 5000 and 10000. The second page is the one
    // that tells this formula apart from page * size, which would give 10000 there.
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        office->clearRequests();
        ASSERT_TRUE(endpointReply(provider->getProducts(12, endpointPage(p.page, 5000))).succeeded);
        // Asks only for requests with this method and path, so the count says how often this
        // endpoint was called, whatever else may have been recorded.
        const auto sent = office->requests("GET", QStringLiteral("v1/merchant/12/productsTest"));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().header("limit"), "5000");
        EXPECT_EQ(sent.front().header("offset"), p.offset);
        // Paging lives in the headers alone; a GET with a body would be a different request, so
        // the body has to be empty.
        EXPECT_TRUE(sent.front().body.isEmpty());
    }

    office->clearRequests();
    // No user is given, although user 21 is stored in the preferences. The reply then covers the
    // counters of the whole chain.
    const auto everyone = endpointReply(provider->getCounterList(3, std::nullopt));
    ASSERT_TRUE(everyone.succeeded);
    const auto anna = endpointReply(provider->getCounterList(3, QStringLiteral("2")));
    ASSERT_TRUE(anna.succeeded);
    const auto sent = office->requests("GET", QStringLiteral("v1/merchant/3/fetchStoreCounters"));
    ASSERT_EQ(sent.size(), 2u);
    // A null byte array stands for a header that was not sent, while an empty one would mean it
    // was sent without a value. The test asks for the first.
    EXPECT_TRUE(sent[0].header("userID").isNull());
    EXPECT_EQ(sent[1].header("userID"), "2");
    ASSERT_TRUE(everyone.data->data && anna.data->data);
    // Each demo store has its cashier's counter, a free one and the administrator's; a user is
    // offered their own and the free one of their store, carrying their id.
    EXPECT_EQ(everyone.data->data->size(), 6u);
    // The numbers follow from the demo data: two stores with three counters each make 6 for the
    // whole chain, and one user is offered their own counter plus the free one, which makes 2.
    ASSERT_EQ(anna.data->data->size(), 2u);
    // The free counter has to carry the asking user's id as well, so the check runs over the whole
    // list and not just over the user's own counter.
    for (const auto& counter : *anna.data->data) EXPECT_EQ(counter.userID, 2);

    office->clearRequests();
    // An empty country leaves the key out of the body, but the post still has one: the bytes are
    // "{}". The manufacturer list at the end differs, as it sends no bytes.
    ASSERT_TRUE(endpointReply(provider->fetchLanguages(QString())).succeeded);
    ASSERT_EQ(office->requests().size(), 1u);
    EXPECT_EQ(office->requests().front().body, "{}");
}

// An order can be sent as a typed request or as JSON already prepared, and both ways must look the
// same to the back office, down to the bytes of the body and the headers. The same holds for
// cancels.
TEST_F(EndpointTest, TypedAndRawPostsSendTheSameRequestAndCancelsArePuts) {
    auto provider = api();
    // One object is the source of both posts. The raw call gets its JSON form, so any difference
    // found later comes from the client and not from the sample.
    const zt_core::CreateOrder order = endpointOrder(QStringLiteral("7-9"));
    office->clearRequests();
    const auto typed = endpointReply(provider->createOrder(12, order));
    const auto raw = endpointReply(provider->createOrderRaw(12, order.toJson()));
    ASSERT_TRUE(typed.succeeded && raw.succeeded);
    // The second post of the same order is the repeat the back office answers alike.
    EXPECT_EQ(typed.data->invoiceNumber, raw.data->invoiceNumber);
    // Cancels the order just posted. The second cancel of the same order is expected to succeed
    // too, so a repeated cancel does not turn into an error for the caller.
    zt_core::VoidOrderRequest cancel;
    cancel.orderID = order.orderID;
    const auto typedCancel = endpointReply(provider->voidOrder(12, cancel));
    const auto rawCancel = endpointReply(provider->voidOrderRaw(12, cancel.toJson()));
    ASSERT_TRUE(typedCancel.succeeded && rawCancel.succeeded);
    EXPECT_EQ(typedCancel.data->orderUpdationReport.orderId, "7-9");

    const auto sent = office->requests();
    ASSERT_EQ(sent.size(), 4u);
    // The four requests were recorded in call order: 0 and 1 are the two posts, 2 and 3 the two
    // cancels. Starting at 0 and 2, each typed request is compared with the raw one right after
    // it.
    for (std::size_t pair : {0u, 2u}) {
        SCOPED_TRACE(pair);
        EXPECT_EQ(sent[pair].method, sent[pair + 1].method);
        EXPECT_EQ(sent[pair].path, sent[pair + 1].path);
        // Compares the bytes and not the parsed values, so the order of the keys and the way
        // numbers are written must agree as well.
        EXPECT_EQ(sent[pair].body, sent[pair + 1].body);
        // Each header is written as "name: value" into a list, so a difference is easy to read in
        // the output. The lists are compared as a whole, which also catches an extra header, a
        // missing one or a changed order.
        QStringList typedHeaders, rawHeaders;
        for (const auto& [name, value] : sent[pair].headers) typedHeaders << QString::fromLatin1(name + ": " + value);
        for (const auto& [name, value] : sent[pair + 1].headers) rawHeaders << QString::fromLatin1(name + ": " + value);
        EXPECT_EQ(typedHeaders, rawHeaders);
    }
    // The loop only shows that the two of a pair are alike, not that they are right. These lines
    // fix the actual values: orders are posted, and cancels go out as PUT to "order/cancel".
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[2].method, "PUT");
    EXPECT_EQ(sent[2].path, "v1/merchant/12/order/cancel");
}

// Whatever form the caller uses for "nonZeroValues", the body that leaves the client holds the
// number 1. The recorded text is compared, because parsed values would hide the place of the key
// and could hide its form.
TEST_F(EndpointTest, BatchDetailsAlwaysSendTheNumberOne) {
    auto provider = api();
    // The shift B-1 had one till movement in.
    office->state().bankMovements["B-1"].push_back(
        Json{{"batchID", "B-1"}, {"transactionType", "TRN_CASH_IMPREST"}, {"amount", 200.0}});
    // Four inputs are tried: the number, the text "1", the boolean true and a null. The null
    // stands for a caller who leaves the key out altogether.
    for (const Json& given : {Json(1), Json("1"), Json(true), Json()}) {
        SCOPED_TRACE(given.dump());
        Json body{{"batchID", "B-1"}, {"deviceID", "7"}, {"posDate", "2026-12-16"}};
        // The key is added last, and only if there is a value. Because of that it stands at the
        // end in the input, which is also where the expected text has it when the client supplies
        // it.
        if (!given.is_null()) body["nonZeroValues"] = given;
        office->clearRequests();
        // The body is passed as it was built above, so the change to the number 1 has to happen
        // inside the client.
        const auto reply = endpointReply(provider->fetchBatchDetails(12, body));
        ASSERT_TRUE(reply.succeeded);
        // The one movement seeded for shift B-1 must come back. This shows that the changed body
        // is still understood, and it guards the access to the first element on the next line.
        ASSERT_EQ(reply.data->data.size(), 1u);
        EXPECT_EQ(reply.data->data.front().transactionTypeID, "TRN_CASH_IMPREST");
        EXPECT_EQ(office->requests().front().body,
                  R"({"batchID":"B-1","deviceID":"7","posDate":"2026-12-16","nonZeroValues":1})");
    }
}

// The session list is asked for at the prefix "v1/merchant" with no id behind it. A client that
// the back office does not know gets an empty list, which has to be reported as a success with no
// entries.
TEST_F(EndpointTest, MerchantSessionsArePostedToTheBarePrefixAndAnEmptyListIsASuccess) {
    auto provider = api();
    const auto known = endpointReply(
        provider->merchantLoginInfo(office->state().data.clientId(), office->state().data.clientSecret()));
    ASSERT_TRUE(known.succeeded);
    // The demo data holds two sessions for the known client, so this also shows that a list at the
    // top of the answer is read entry by entry.
    EXPECT_EQ(known.data->size(), 2u);
    const auto unknown = endpointReply(provider->merchantLoginInfo(QStringLiteral("nobody"), QStringLiteral("x")));
    // The text behind the assertion is evaluated only if the check fails. The error is therefore
    // not touched on a success, where it need not be set.
    ASSERT_TRUE(unknown.succeeded) << unknown.errorResponse->message.toStdString();
    // An empty list still counts as data. The caller can tell "nothing found" from a failed call
    // by the reply alone.
    EXPECT_TRUE(unknown.data->empty());
    const auto sent = office->requests("POST", QStringLiteral("v1/merchant"));
    // Two requests at the exact prefix, one for each call. The filter compares the path, so a post
    // with an id behind the prefix would not be counted here.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back().body, R"({"client_id":"nobody","client_secret":"x"})");
}

// The file is read before anything is sent, and what was read must serve a second attempt as well:
// after a refused token the whole form goes out again, not an empty one.
TEST_F(EndpointTest, TheLogUploadReadsItsFileFirstAndKeepsItsFormOnTheReSend) {
    auto provider = api();
    office->clearRequests();
    // A missing file is reported as an exception and not as a failed reply. The line after it
    // confirms that the problem was found before any request left.
    EXPECT_THROW(zt_testing::await(provider->uploadLogFile(12, QStringLiteral("LOGS"), folder.file("missing.log"))),
                 std::runtime_error);
    EXPECT_TRUE(office->requests().empty());

    const QString path = folder.file(QStringLiteral("device.log"));
    {
        // The braces around this part matter: the file object closes and flushes when the scope
        // ends, so both lines are on disk before the upload opens the file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("line one\nline two\n");
    }
    // The first answer is a 401: the client renews its token and sends the form again.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/createDeviceLogs=401-once")));
    // The fault just set refuses one request with 401, so this single call covers the refusal, the
    // token renewal and the repeat. The caller only sees the final success.
    const auto uploaded = endpointReply(provider->uploadLogFile(12, QStringLiteral("LOGS"), path));
    ASSERT_TRUE(uploaded.succeeded) << uploaded.errorResponse->message.toStdString();
    const auto sent = office->requests("POST", QStringLiteral("v1/merchant/12/createDeviceLogs"));
    // One refused request and one repeat. More would mean that the client goes on trying, and
    // fewer that it gave up after the refusal.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].status, 401);
    for (const auto& request : sent) {
        // Looks for the header text of the file part and of the event part. A byte array's indexOf
        // gives -1 when the text is missing, which is why the position is first checked to be at
        // least 0.
        const qsizetype file = request.body.indexOf(R"(name="logfile"; filename="device.log")");
        const qsizetype event = request.body.indexOf(R"(name="eventType")");
        ASSERT_GE(file, 0) << request.body.toStdString();
        // The file part comes before the event type, and both requests must keep that order. As
        // the file's position is known to be 0 or more, this also fails if the event part is
        // missing.
        ASSERT_GT(event, file);
        // The content must stand behind the header of its part. In the second request this proves
        // that the file's bytes were sent again and not just the empty frame of the form.
        EXPECT_GT(request.body.indexOf("line one\nline two\n"), file);
        // The search starts at the event part, so the same letters earlier in the body, for
        // example inside the log text, cannot satisfy it.
        EXPECT_GT(request.body.indexOf("LOGS", event), event);
    }
    // The repeat has to use the renewed token. With the refused one again, the request would
    // differ in nothing from the first.
    EXPECT_NE(sent[0].header("Authorization"), sent[1].header("Authorization"));

    // A path without "/" is uploaded under the whole path.
    const QString before = QDir::currentPath();
    // The working directory belongs to the whole process, so it is changed only for the single
    // upload that needs a bare file name to be found in the test folder.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    office->clearRequests();
    const auto bare = endpointReply(provider->uploadLogFile(3, QStringLiteral("DB"), QStringLiteral("device.log")));
    // Put back before the reply is checked. An assertion that fails leaves the test at once, and a
    // later test would then run in the wrong directory.
    QDir::setCurrent(before);
    ASSERT_TRUE(bare.succeeded);
    ASSERT_EQ(office->requests().size(), 1u);
    // The first argument, 3 in this call and 12 in the one before, ends up as the id segment of
    // the path.
    EXPECT_EQ(office->requests().front().path, "v1/merchant/3/createDeviceLogs");
    EXPECT_GE(office->requests().front().body.indexOf(R"(filename="device.log")"), 0);
}

// The road of a first start against a simulator that has seen nothing yet.
TEST_F(EndpointTest, FromTokenToAPostedSaleOnAFreshBackOffice) {
    // Removes everything the fixture stored, so the client starts without token, chain, store or
    // device number. Clearing the simulator's tokens on the next line makes the earlier sign-in
    // worthless there too.
    preferences->clear();
    office->state().tokens.clear();
    // This client is built while no token is stored. It is used for the token request only, and a
    // new client takes over once the token is known.
    auto anonymous = api();
    zt_core::GenerateTokenRequest tokenRequest;
    tokenRequest.client_id = office->state().data.clientId();
    tokenRequest.client_secret = office->state().data.clientSecret();
    tokenRequest.serialNumber = QStringLiteral("");  // a fresh session holds none: sent empty
    tokenRequest.deviceSerialNumber = QStringLiteral("");
    const auto token = endpointReply(anonymous->generateToken(tokenRequest));
    ASSERT_TRUE(token.succeeded) << token.errorResponse->message.toStdString();
    ASSERT_FALSE(token.data->access_token.isEmpty());
    // The token is stored first and the next client is built after that. In the opposite order the
    // new client would be built on preferences that hold no token.
    preferences->putString("token", token.data->access_token);

    auto signedIn = api();
    zt_core::AuthClientRequest clientRequest;
    clientRequest.storeID = QStringLiteral("12");
    // This step and the login use the token but still no chain or store, since neither is known at
    // this point of a first start.
    ASSERT_TRUE(endpointReply(signedIn->generateClient(clientRequest)).succeeded);
    zt_core::LoginRequest loginRequest;
    loginRequest.username = QStringLiteral("admin");
    loginRequest.password = QStringLiteral("1234");
    const auto login = endpointReply(signedIn->login(loginRequest));
    ASSERT_TRUE(login.succeeded) << login.errorResponse->message.toStdString();
    // The chain comes from the login reply and is used from here on. It must equal the constant,
    // because the lines below mix the two.
    EXPECT_EQ(login.data->chainID, kEndpointChain);
    // The session keeps the chain before it asks for the chain's stores; a
    // client built after that sends it as "chainID".
    preferences->putInt("chain_id", login.data->chainID);
    // The client created here is a temporary. It lives until the end of the full statement, and
    // the call inside has finished by then because the helper waits for the reply.
    const auto stores = endpointReply(api()->getStores(login.data->chainID));
    ASSERT_TRUE(stores.succeeded);
    ASSERT_EQ(stores.data->data.size(), 2u);
    // Store and device are written before the last client is built, for the same reason as the
    // chain above.
    preferences->putInt("store_id", kEndpointStore);
    preferences->putString("device_no", "7");

    // The local variable has the same name as the fixture's method and hides it from here on, so
    // the method has to be reached through "this" on the right-hand side.
    auto api = this->api();
    // Short local copies that the lambdas below capture by reference, together with the client.
    // All three outlive the loop that calls the lambdas.
    const qint64 store = kEndpointStore, chain = kEndpointChain;
    // Holds functions and not running tasks: a call starts only when the loop invokes its entry,
    // so the downloads go out one after another, and a failure is reported under the right name.
    const std::vector<std::pair<const char*, std::function<QCoro::Task<QString>()>>> downloads = {
        {"app settings", [&] { return endpointFailure(api->getAppSettings(chain)); }},
        {"product count", [&] { return endpointFailure(api->getProductCount(store)); }},
        {"products", [&] { return endpointFailure(api->getProducts(store, endpointPage(1, 5000))); }},
        {"images", [&] { return endpointFailure(api->getProductsImage(chain, endpointPage(1, 50))); }},
        {"batch variants", [&] { return endpointFailure(api->getBatchVariants(chain, endpointPage(1, 5000))); }},
        {"categories", [&] { return endpointFailure(api->getCategories(store)); }},
        {"brands", [&] { return endpointFailure(api->getBrands(store)); }},
        {"attributes", [&] { return endpointFailure(api->getCustomAttributes(chain)); }},
        {"departments", [&] { return endpointFailure(api->getDepartments(chain)); }},
        {"units", [&] { return endpointFailure(api->getMeasurementUnit(chain)); }},
        {"taxes", [&] { return endpointFailure(api->getTaxAndCharges(store)); }},
        {"hsn", [&] { return endpointFailure(api->getHsnCodeList(chain)); }},
        {"hsn slabs", [&] { return endpointFailure(api->getHsnCodeTaxSlabMapping(chain)); }},
        {"channels", [&] { return endpointFailure(api->fetchChannels(chain)); }},
        {"price lists", [&] { return endpointFailure(api->getPriceListSummary(chain)); }},
        {"bundles", [&] { return endpointFailure(api->getBundles(chain)); }},
        {"modifiers", [&] { return endpointFailure(api->getModifiers(chain)); }},
        {"modifier groups", [&] { return endpointFailure(api->getModifierGroup(chain)); }},
        {"modifier group map", [&] { return endpointFailure(api->getModifierGroupMap(chain)); }},
        {"product modifiers", [&] { return endpointFailure(api->getModifierProductMap(chain)); }},
        {"discounts", [&] { return endpointFailure(api->getDiscounts(store)); }},
        {"gift vouchers", [&] { return endpointFailure(api->getGiftVouchers(chain)); }},
        {"chain", [&] { return endpointFailure(api->getChainInfo(chain)); }},
        {"store", [&] { return endpointFailure(api->getStoreInfo(store)); }},
        {"device", [&] { return endpointFailure(api->getDeviceInfo(store, QStringLiteral("SIM-12-1"))); }},
        {"counters", [&] { return endpointFailure(api->getCounterList(chain, QStringLiteral("1"))); }},
        {"staff", [&] { return endpointFailure(api->getEmployees(store)); }},
        {"roles", [&] { return endpointFailure(api->getEmployeeRoles(store)); }},
        {"permissions", [&] { return endpointFailure(api->getEmployeePermissions(store)); }},
        {"customers", [&] { return endpointFailure(api->getAllCustomers(chain, endpointPage(1, 5000))); }},
        {"states", [&] { return endpointFailure(api->getStates(chain)); }},
        {"payments", [&] { return endpointFailure(api->getPayments(store)); }},
        {"accounts", [&] { return endpointFailure(api->getAccounts(store)); }},
        {"global types", [&] { return endpointFailure(api->getGlobalTypes(store)); }},
        {"payment device", [&] { return endpointFailure(api->getPaymentDeviceConfig(QStringLiteral("7"))); }},
        {"mapped terminals",
         [&] {
             zt_core::MappedPaymentTerminalRequest r;
             r.principleDeviceID = QStringLiteral("7");
             // The chain is a number in the path and text in the body, so it is converted here for
             // the second use.
             r.chainID = QString::number(chain);
             return endpointFailure(api->getMappedPaymentTerminals(chain, r));
         }},
        {"receipt settings", [&] { return endpointFailure(api->getReceiptSettings(chain)); }},
        {"sales-order configuration",
         [&] { return endpointFailure(api->getSoConfigs(chain, zt_core::GetSoConfigsRequest{})); }},
        {"remarks", [&] { return endpointFailure(api->getGlobalRemarks(chain)); }},
        {"languages", [&] { return endpointFailure(api->fetchLanguages(QStringLiteral("IN"))); }},
        {"tables",
         [&] {
             zt_core::TableInfoRequest r;
             r.storeID = QString::number(store);
             return endpointFailure(api->getAllTableInfo(chain, r));
         }},
        {"last order", [&] { return endpointFailure(api->fetchLastOrder(store)); }},
        {"vendors", [&] { return endpointFailure(api->getVendors(chain)); }},
        {"warehouses", [&] { return endpointFailure(api->getWarehouses(chain)); }},
        {"last day", [&] { return endpointFailure(api->getDaysInfo(store)); }},
        {"last shift", [&] { return endpointFailure(api->getShiftInfo(store)); }},
    };
    for (const auto& [what, download] : downloads) {
        SCOPED_TRACE(what);
        // Nothing stops the loop when a download fails; the check only records the failure. One
        // run therefore lists every download that does not work.
        const QString failure = zt_testing::await(download());
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    // Opens a day and then a shift, and afterwards reads both back through the calls for the last
    // day and the last shift. A reply that merely says "accepted" would not show that anything was
    // kept.
    zt_core::StoreDayRequest day;
    day.dayID = QStringLiteral("D-1");
    day.posDate = QStringLiteral("2026-12-16");
    ASSERT_TRUE(endpointReply(api->dayOpen(store, day)).succeeded);
    zt_core::StoreShiftRequest shift;
    shift.batchID = QStringLiteral("B-1");
    shift.userName = QStringLiteral("Admin");
    const auto opened = endpointReply(api->openShift(store, shift));
    ASSERT_TRUE(opened.succeeded);
    // Zero marks a first opening. On a back office that already held shift B-1, this is the field
    // that would say so.
    EXPECT_EQ(opened.data->duplicate, 0);
    const auto days = endpointReply(api->getDaysInfo(store));
    ASSERT_TRUE(days.succeeded);
    // Exactly one day is expected, because the simulator started without any. The size is asserted
    // first, as the next line reads the first element.
    ASSERT_EQ(days.data->data.size(), 1u);
    EXPECT_EQ(days.data->data.front().posDate, "2026-12-16");
    const auto shifts = endpointReply(api->getShiftInfo(store));
    ASSERT_TRUE(shifts.succeeded);
    ASSERT_EQ(shifts.data->batchDetails.size(), 1u);
    EXPECT_EQ(shifts.data->batchDetails.front().batchID, "B-1");

    const auto sale = endpointReply(api->createOrder(store, endpointOrder(QStringLiteral("7-100"))));
    ASSERT_TRUE(sale.succeeded) << sale.errorResponse->message.toStdString();
    // The number joins the store, 12, and a counter that starts at 1. It holds only as long as no
    // order has been posted to this store before, so an additional sale above this point would
    // change it.
    EXPECT_EQ(sale.data->invoiceNumber, "S12-000001");
    const auto last = endpointReply(api->fetchLastOrder(store));
    ASSERT_TRUE(last.succeeded);
    // The last order must be the sale just made, with the same invoice number. The two replies
    // name that field differently: "invoiceNumber" after a post and "invoiceNo" here.
    EXPECT_EQ(last.data->orderID, "7-100");
    EXPECT_EQ(last.data->invoiceNo, "S12-000001");
}

// A terminal configured without a chain still names the chain segment: "-1".
// The wallet history lives under "v1/duro" and pages in its body.
TEST_F(EndpointTest, TerminalsWithoutAChainSendMinusOneAndTheWalletHistoryPagesInItsBody) {
    // No chain is passed to any of the three calls below, although one is stored in the
    // preferences. The paths must show "-1" and not the stored 3, so the stored value is not used
    // as a substitute.
    auto provider = api();
    office->clearRequests();
    zt_core::PaytmTransactionRequest paytm;
    paytm.merchantTransactionId = QStringLiteral("PT-9");
    ASSERT_TRUE(endpointReply(provider->initiatePaytmTransaction(std::nullopt, paytm)).succeeded);
    zt_core::NetworkDeviceTransactionRequest network;
    network.orderID = QStringLiteral("1765879200001");
    ASSERT_TRUE(endpointReply(provider->initiateNetworkDeviceTransaction(std::nullopt, network)).succeeded);
    zt_core::MerchantTransactionHistoryRequest history;
    history.pageNumber = 3;
    // Asks for page 3 without a chain. The answer is checked to belong to that page, so the page
    // number in the body has had its effect.
    const auto page = endpointReply(provider->getMerchantTransactionHistory(std::nullopt, history));
    ASSERT_TRUE(page.succeeded);
    // Two optional levels have to be filled before the lines below may look inside. The assertion
    // stops the test here if either is missing.
    ASSERT_TRUE(page.data->data && page.data->data->transactionHistories);
    EXPECT_EQ(page.data->data->totalNumberOfPages, 3);
    EXPECT_EQ(page.data->data->transactionHistories->front().referenceNumber, "REF-3-0");

    const auto sent = office->requests();
    // The requests are read by index, so their number is asserted first. The order is that of the
    // calls: Paytm, network terminal, history.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].path, "v1/paytm/-1/initiatePaytmPayment");
    EXPECT_EQ(sent[1].path, "v1/merchant/-1/networkGenericSalesTransaction");
    EXPECT_EQ(sent[2].path, "v1/duro/-1/getTransactionHistoryApp");
    // The page is the only field, and it is sent as a number. Together with the two header checks
    // this shows that the history does not use the paging of the product lists.
    EXPECT_EQ(sent[2].body, R"({"pageNumber":3})");
    EXPECT_TRUE(sent[2].header("limit").isNull());
    EXPECT_TRUE(sent[2].header("offset").isNull());
}

// Each family's life cycle: pending for the configured polls, then paid;
// a cancel is taken while pending and refused afterwards; a void only after.
TEST_F(EndpointTest, TerminalPaymentsArePendingForTwoPollsThenPaidAndCancelOnlyWhilePending) {
    // Set before a payment is started, so the payments begun below answer two polls as pending.
    // The expected status lists depend on this number.
    office->state().terminalPendingPolls = 2;
    auto provider = api();

    zt_core::NetworkDeviceTransactionRequest sale;
    sale.orderID = QStringLiteral("1765879200002");
    const auto started = endpointReply(provider->initiateNetworkDeviceTransaction(kEndpointChain, sale));
    ASSERT_TRUE(started.succeeded);
    EXPECT_EQ(started.data->response.responseCode, 200);
    zt_core::NetworkDevicePaymentStatusRequest poll;
    // The id to poll comes from the reply to the start and not from the order id that was sent.
    // The cancel and the void below use the same id.
    poll.transactionID = started.data->sourceId;
    std::vector<QString> statuses;
    // Four polls go two steps past the change. The first two use up the pending answers, the third
    // is approved, and the fourth shows that the result stays and does not start over.
    for (int i = 0; i < 4; ++i) {
        const auto status = endpointReply(provider->getNetworkDevicePaymentStatus(kEndpointChain, poll));
        ASSERT_TRUE(status.succeeded);
        statuses.push_back(status.data->paymentStatus);
    }
    EXPECT_EQ(statuses, (std::vector<QString>{"pending", "pending", "approved", "approved"}));
    zt_core::NetworkDeviceCancelTransactionRequest lateCancel;
    lateCancel.orderID = started.data->sourceId;
    // The payment has been approved by now, so the cancel comes too late and must be refused.
    // Undoing it from here on takes a void, which the next call shows to be accepted.
    EXPECT_FALSE(endpointReply(provider->cancelNetworkDeviceTransaction(kEndpointChain, lateCancel)).succeeded);
    zt_core::NetworkDeviceVoidTransactionRequest voiding;
    voiding.orderID = started.data->sourceId;
    EXPECT_TRUE(endpointReply(provider->voidNetworkDeviceTransaction(kEndpointChain, voiding)).succeeded);

    // Paytm: cancelled while pending, then neither polled into success nor voided.
    zt_core::PaytmTransactionRequest paytm;
    paytm.merchantTransactionId = QStringLiteral("PT-10");
    ASSERT_TRUE(endpointReply(provider->initiatePaytmTransaction(kEndpointChain, paytm)).succeeded);
    zt_core::PaytmTransactionStatusRequest paytmPoll;
    // Paytm payments are followed by the merchant's own transaction id, so the same text is used
    // for starting, polling, cancelling and, under the name orderID, refunding.
    paytmPoll.merchantTransactionId = paytm.merchantTransactionId;
    const auto pending = endpointReply(provider->paytmTransactionStatusCheck(kEndpointChain, paytmPoll));
    ASSERT_TRUE(pending.succeeded);
    // One poll of the two pending ones has been used, so the payment is still open when the cancel
    // arrives.
    EXPECT_EQ(pending.data->paymentStatus, "PENDING");
    zt_core::PaytmCancelTransactionRequest cancel;
    cancel.merchantTransactionId = paytm.merchantTransactionId;
    const auto cancelled = endpointReply(provider->paytmCancelTransaction(kEndpointChain, cancel));
    ASSERT_TRUE(cancelled.succeeded);
    EXPECT_EQ(cancelled.data->statusText, "CANCELLED");
    const auto after = endpointReply(provider->paytmTransactionStatusCheck(kEndpointChain, paytmPoll));
    // The call succeeds even though the payment failed: the reply's success flag speaks about the
    // request, and the payment's fate is in its status text. A caller has to look at both.
    ASSERT_TRUE(after.succeeded);
    EXPECT_EQ(after.data->paymentStatus, "FAILED");
    zt_core::PaytmVoidTransactionRequest refund;
    refund.orderID = paytm.merchantTransactionId;
    // There is nothing to give back for a payment that was cancelled, so the refund is refused.
    // This is the reverse of the network payment above, where the void was accepted after
    // approval.
    EXPECT_FALSE(endpointReply(provider->paytmVoidTransaction(kEndpointChain, refund)).succeeded);

    // The cloud terminal: two pending answers, then approved.
    zt_core::InitiateCloudPaymentRequest cloud;
    cloud.transactionID = QStringLiteral("1765879200003");
    ASSERT_TRUE(endpointReply(provider->initiateCloudPayment(QStringLiteral("3"), cloud)).succeeded);
    // Polled with the id the caller chose for the start, unlike the network terminal, where the id
    // comes from the reply.
    const zt_core::CheckStatusCloudPaymentRequest cloudPoll{cloud.transactionID};
    QStringList cloudStatuses;
    for (int i = 0; i < 3; ++i) {
        const auto status = endpointReply(provider->checkStatusCloudPayment(QStringLiteral("3"), cloudPoll));
        ASSERT_TRUE(status.succeeded);
        // The status arrives in a list with one entry. The size is asserted before the first
        // element is read.
        ASSERT_EQ(status.data->data.size(), 1u);
        cloudStatuses << status.data->data.front().paymentStatus;
    }
    // Two pending answers and then the approval, as set by the poll count at the top. The words
    // are in capitals here and in small letters for the network terminal, so the spelling is not
    // the same across providers.
    EXPECT_EQ(cloudStatuses, (QStringList{"PENDING", "PENDING", "APPROVED"}));
}

// The "chain or empty" calls: no chain sends nothing (the empty segment would be
// merged away into another endpoint); an array answer is an empty map, an
// error status throws the client's error.
TEST_F(EndpointTest, RawMapCallsGiveAnEmptyMapForAnArrayThrowOnErrorsAndNeedAChain) {
    // Three calls without a chain come first and must leave no request behind. After them, the
    // same operations run with a chain to show the empty answer, the error and the normal case.
    auto provider = api();
    office->clearRequests();
    // A call that returns a raw map has no reply object in which to report an error, so a missing
    // chain is raised as an exception. The typed cloud payment below reports the same condition
    // through a failed reply.
    EXPECT_THROW(zt_testing::await(provider->fetchProductGroupForSingleItem(std::nullopt, Json{{"productID", 5}})),
                 std::invalid_argument);
    EXPECT_THROW(zt_testing::await(provider->getStoreBatchVariantInventory(
                     std::nullopt, Json{{"productID", 5}, {"userName", "Admin"}})),
                 std::invalid_argument);
    // The chain is an empty string here and not a missing optional, because this operation takes
    // it as text.
    const auto cloud = endpointReply(provider->initiateCloudPayment(QString(), zt_core::InitiateCloudPaymentRequest{}));
    EXPECT_FALSE(cloud.succeeded);
    EXPECT_TRUE(office->requests().empty());

    // Product 0 brings the answer that is not an object. The caller gets an empty object for it,
    // so code that looks up keys in the result needs no special case for an array.
    const Json none = zt_testing::await(provider->fetchProductGroupForSingleItem(kEndpointChain, Json{{"productID", 0}}));
    EXPECT_TRUE(none.is_object() && none.empty()) << none.dump();
    ASSERT_EQ(office->requests().size(), 1u);
    EXPECT_EQ(office->requests().front().body, R"({"productID":0})");

    // Makes the simulator answer this endpoint with status 500. The star stands in the place of
    // the chain id, so the pattern does not depend on the chain used.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/getStoreBatchVariantInventory=status:500")));
    EXPECT_THROW(zt_testing::await(provider->getStoreBatchVariantInventory(
                     kEndpointChain, Json{{"productID", 5}, {"userName", "Admin"}})),
                 zt_core::HttpException);
    // Removes the fault before the same call is made again. What succeeds below then differs from
    // what failed above only in the simulator's answer.
    office->clearFaults();
    const Json stock = zt_testing::await(
        provider->getStoreBatchVariantInventory(kEndpointChain, Json{{"productID", 5}, {"userName", "Admin"}}));
    // Checked before the value is read, because indexing a constant JSON object with a key it does
    // not have is not allowed.
    ASSERT_TRUE(stock.contains("data"));
    EXPECT_EQ(stock["data"].size(), 2u);
}

// The aggregator's endpoint is called with a fixed configured value and not with the user's token.
// Neither a refusal nor a missing value may make the client fall back to the token.
TEST_F(EndpointTest, TheAggregatorItemSwitchNeverCarriesTheBearerNotEvenAfterARefusal) {
    auto provider = api();
    zt_core::UrbanpiperItemStatusRequest request;
    request.storeID = kEndpointStore;
    request.action = QStringLiteral("enable");
    request.items = {11};
    office->clearRequests();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/urbanpiper/*/changeItemStatus=401-once")));
    // The refusal is handed straight to the caller. Other calls, such as the log upload, renew the
    // token and try again after a 401, but a new token would be of no use for a value that comes
    // from the settings.
    EXPECT_FALSE(endpointReply(provider->changeUrbanpiperItemStatus(kEndpointChain, request)).succeeded);
    // The fault applied to one request only, so the same call now goes through, still with the
    // same configured value.
    EXPECT_TRUE(endpointReply(provider->changeUrbanpiperItemStatus(kEndpointChain, request)).succeeded);
    const auto sent = office->requests();
    // Two calls and two requests. A repeat with a renewed token after the refusal would have made
    // it three.
    ASSERT_EQ(sent.size(), 2u) << "a refused switch is not re-sent with a renewed bearer";
    for (const auto& r : sent) {
        EXPECT_EQ(r.path, "v1/urbanpiper/3/changeItemStatus");
        // Each request must carry the configured value exactly. The line after it states the rule
        // separately, so a failure also shows if the token was sent in its place.
        EXPECT_EQ(r.header("Authorization"), aggregator.toLatin1());
        EXPECT_FALSE(r.header("Authorization").startsWith("Bearer"));
    }

    // Without a configured value there is no credential to send: the call is
    // refused as unauthorised and nothing goes out, not even a bare request.
    NetworkModuleSettings s = settings();
    // Emptied before the module is built, because the client gets its settings at that point. The
    // client made at the start of the test keeps its value.
    s.aggregatorAuthorization.reset();
    // This service is built from its own settings, so it is not the fixture's usual client and has
    // no part in the module held there.
    auto bare = NetworkModule(s).buildApiService();
    office->clearRequests();
    const auto refused = endpointReply(bare->changeUrbanpiperItemStatus(kEndpointChain, request));
    EXPECT_FALSE(refused.succeeded);
    ASSERT_TRUE(refused.errorResponse);
    // The code is the one a refused sign-in has, although no answer came from the back office.
    // Callers can treat both cases alike.
    EXPECT_EQ(refused.errorResponse->errorCode, 401);
    EXPECT_TRUE(office->requests().empty());
}

// Two pairs of related operations are compared. The two return lists send equal bodies to
// different paths, and a status change goes either to the merchant endpoint or to the aggregator,
// each with its own authorisation.
TEST_F(EndpointTest, MarketplaceTwinsSendTheSameBodyAndStatusChangesGoWhereTheOrderCameFrom) {
    auto provider = api();
    zt_core::UnicommerceReturnListRequest returns;
    office->clearRequests();
    ASSERT_TRUE(endpointReply(provider->getReturnTrackerList(kEndpointChain, returns)).succeeded);
    ASSERT_TRUE(endpointReply(provider->fetchAllEasyEcomCancellationOrders(kEndpointChain, returns)).succeeded);
    auto sent = office->requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "v1/merchant/3/getReturnTrackerList");
    EXPECT_EQ(sent[1].path, "v1/merchant/3/fetchAllEasyEcomCancellationOrder");
    // The same request object went into both calls, so the bodies have to match byte for byte and
    // only the path says which list is meant.
    EXPECT_EQ(sent[0].body, sent[1].body);

    zt_core::OnlineOrderStatusRequest accept;
    accept.proformaInvoiceID = QStringLiteral("OPI-2");
    accept.orderStatus = QStringLiteral("ACCEPTED");
    ASSERT_TRUE(endpointReply(provider->updateOnlineOrderStatus(kEndpointChain, accept)).succeeded);
    // The request is used again with the other order's id. The first call has finished by then, so
    // the change cannot reach it.
    accept.proformaInvoiceID = QStringLiteral("OPI-1");
    ASSERT_TRUE(endpointReply(provider->updateUrbanPiperOnlineOrderStatus(kEndpointChain, accept)).succeeded);
    const auto listed = endpointReply(provider->fetchOnlineOrders(kEndpointChain, zt_core::FetchOnlineOrdersRequest{}));
    ASSERT_TRUE(listed.succeeded && listed.data->data);
    // The two changed orders read back with their new status, among the other demo orders.
    std::map<QString, QString> statusOf;
    // Collects the status by order id, so the check does not depend on the order or the number of
    // the listed entries. A missing id gives an empty status when it is looked up, which fails the
    // comparison below.
    for (const auto& order : *listed.data->data) statusOf[order.proformaInvoiceID] = order.status;
    EXPECT_EQ(statusOf[QStringLiteral("OPI-1")], "ACCEPTED");
    EXPECT_EQ(statusOf[QStringLiteral("OPI-2")], "ACCEPTED");
    // The record has not been cleared since the two list calls, so those are still at 0 and 1. The
    // two status changes are at 2 and 3, and the listing follows them.
    sent = office->requests();
    EXPECT_EQ(sent[2].path, "v1/merchant/3/updateOnlineOrderStatusZT");
    // The merchant endpoint gets the user's token, while the aggregator's gets the configured
    // value two lines on. Mixing them up is what this pair of checks would reveal.
    EXPECT_TRUE(sent[2].header("Authorization").startsWith("Bearer "));
    EXPECT_EQ(sent[3].path, "v1/urbanpiper/3/onlineOrderStatusUpdate");
    EXPECT_EQ(sent[3].header("Authorization"), aggregator.toLatin1());
}

// Shows the states that the back office keeps between calls: a validated coupon or voucher is held
// until it is released, and a printer belongs to the device it was added for.
TEST_F(EndpointTest, CouponsAndVouchersStayBlockedUntilReleasedAndPrintersAreKeptPerDevice) {
    auto provider = api();
    zt_core::ValidateCouponRequest coupon;
    coupon.couponCode = QStringLiteral("WELCOME10");
    EXPECT_TRUE(endpointReply(provider->validateCoupon(kEndpointChain, coupon)).succeeded);
    // The same coupon a second time, without a release in between, must be refused. After the
    // release it can be validated once more.
    EXPECT_FALSE(endpointReply(provider->validateCoupon(kEndpointChain, coupon)).succeeded);
    EXPECT_TRUE(endpointReply(provider->unblockCoupon(kEndpointChain, coupon)).succeeded);
    EXPECT_TRUE(endpointReply(provider->validateCoupon(kEndpointChain, coupon)).succeeded);
    zt_core::ValidateVoucherRequest voucher;
    voucher.voucherCode = QStringLiteral("GV-7");
    voucher.amount = 800;
    const auto held = endpointReply(provider->validateVoucher(kEndpointChain, voucher));
    ASSERT_TRUE(held.succeeded);
    // The call asks for 800 and 500 is accepted, so the caller has to use the amount from the
    // reply and not the one it requested. The remaining 300 must be paid in some other way.
    EXPECT_EQ(held.data->acceptedAmount(), 500);
    EXPECT_FALSE(endpointReply(provider->validateVoucher(kEndpointChain, voucher)).succeeded);
    // The release names the voucher by its code only; the amount is not needed. The validation
    // after it works again because the hold is gone.
    EXPECT_TRUE(endpointReply(provider->unblockVoucher(kEndpointChain, zt_core::UnblockVoucherRequest{voucher.voucherCode})).succeeded);
    EXPECT_TRUE(endpointReply(provider->validateVoucher(kEndpointChain, voucher)).succeeded);

    zt_core::PrinterRequest kitchen;
    kitchen.printerName = QStringLiteral("Kitchen");
    kitchen.deviceID = QStringLiteral("7");
    const auto added = endpointReply(provider->addPrinter(kEndpointChain, kitchen));
    ASSERT_TRUE(added.succeeded);
    // Copied from the kitchen printer so that only name and device differ. The two printers are
    // thus told apart by the device they belong to.
    zt_core::PrinterRequest bar = kitchen;
    bar.printerName = QStringLiteral("Bar");
    bar.deviceID = QStringLiteral("8");
    ASSERT_TRUE(endpointReply(provider->addPrinter(kEndpointChain, bar)).succeeded);
    const auto mine = endpointReply(provider->getPrinters(QStringLiteral("7")));
    ASSERT_TRUE(mine.succeeded);
    // Two printers have been added, but only one for device 7. A count of 2 would mean that the
    // device in the path was ignored.
    ASSERT_EQ(mine.data->data.size(), 1u);
    EXPECT_EQ(mine.data->data.front().printerName, "Kitchen");
    zt_core::DeletePrinterRequest remove;
    // The id is taken from the reply to the add, since the back office assigns it. Using a fixed
    // number would tie the test to the order in which printers were added.
    remove.printerID = added.data->printerID;
    ASSERT_TRUE(endpointReply(provider->deletePrinter(kEndpointChain, remove)).succeeded);
    EXPECT_TRUE(endpointReply(provider->getPrinters(QStringLiteral("7"))).data->data.empty());
    // The printer of the other device must still be there after the removal, so the delete took
    // away one printer and not the whole list.
    EXPECT_EQ(endpointReply(provider->getPrinters(QStringLiteral("8"))).data->data.size(), 1u);
}

// The reports add up the orders the back office holds; the manufacturer filter
// is a POST without any body.
TEST_F(EndpointTest, ReportsAreComputedFromThePostedOrdersAndTheManufacturerListPostsNoBody) {
    auto provider = api();
    // The bill amount is written into the JSON form and the orders are sent with the raw call, as
    // the shared order helper sets no amount.
    Json first = endpointOrder(QStringLiteral("7-201")).toJson();
    first["grossBill"] = 100.0;
    // A different user on the second order is what gives the staff report two lines; with the same
    // name on both it would have one.
    zt_core::CreateOrder anna = endpointOrder(QStringLiteral("7-202"));
    anna.userName = QStringLiteral("Anna");
    Json second = anna.toJson();
    second["grossBill"] = 50.0;
    ASSERT_TRUE(endpointReply(provider->createOrderRaw(kEndpointStore, first)).succeeded);
    ASSERT_TRUE(endpointReply(provider->createOrderRaw(kEndpointStore, second)).succeeded);
    const auto dsr = endpointReply(provider->getSalesSummary(kEndpointChain, zt_core::SalesSummaryRequest{}));
    ASSERT_TRUE(dsr.succeeded);
    ASSERT_EQ(dsr.data->data.size(), 1u);
    // The sum of the two posted bills, 100 + 50. Any other order counted by this report would
    // change both this figure and the order count of 2.
    EXPECT_EQ(dsr.data->data.front().grossSales, 150);
    EXPECT_EQ(dsr.data->data.front().totalOrderCount, 2);
    const auto staff = endpointReply(provider->getEmployeeWiseSales(kEndpointChain, zt_core::EmployeeSalesRequest{}));
    ASSERT_TRUE(staff.succeeded);
    // One line each for Admin and Anna, the two names on the orders.
    ASSERT_EQ(staff.data->data.size(), 2u);

    office->clearRequests();
    const auto makers = endpointReply(provider->getManufacturerData(kEndpointChain));
    ASSERT_TRUE(makers.succeeded);
    EXPECT_EQ(makers.data->data.size(), 2u);
    ASSERT_EQ(office->requests().size(), 1u);
    EXPECT_EQ(office->requests().front().method, "POST");
    // The body must be completely empty. An empty JSON object would be two bytes long and would
    // fail here, even though the method is POST.
    EXPECT_TRUE(office->requests().front().body.isEmpty());
}

namespace {

// Keeps the last answer the client handed on, as the call wrapper got it.
class LastAnswer : public zt_core::HttpInterceptor {
public:
    // Stores a copy and passes the answer on unchanged, so adding this hook does not alter what
    // the client does with it. The copy has to come before the move, because the answer may be
    // empty afterwards.
    QCoro::Task<zt_core::ResponseOutcome> onResponse(zt_core::HttpResponse response) override {
        last = response;
        co_return std::move(response);
    }
    // Empty until the first answer arrives and then replaced by each later one. It has to be read
    // before the next call is made, as the earlier answer is gone after that.
    std::optional<zt_core::HttpResponse> last;
};

// Produces the text to compare with, by the slower way: decode the kept bytes into a JSON tree,
// build the record from the tree and write it out again. An answer that does not decode to JSON
// ends in an exception from std::get and not in a wrong text.
template <typename Page>
std::string pageDumpOfTree(const zt_core::HttpResponse& response) {
    const zt_core::ResponseData decoded = zt_core::decodedData(response);
    return Page::fromJson(std::get<Json>(decoded)).toJson().dump();
}

}  // namespace

// The three download pages come as their bytes and are read straight into
// their records, the records the decoded answer gives; any other answer is
// decoded by the client as before.
TEST_F(EndpointTest, TheDownloadPagesAreReadFromTheirBytesAsTheTreeReadsThem) {
    // Each of the three pages is fetched through the client and compared with the same bytes
    // decoded by way of a tree. A difference means that the two readers of this format have
    // drifted apart.
    auto provider = api();
    auto hook = std::make_shared<LastAnswer>();
    // Must be added before the first call whose answer is needed. The HTTP client is reachable
    // because api() returns the concrete provider.
    provider->httpClient().addInterceptor(hook);

    const auto products = endpointReply(provider->getProducts(kEndpointStore, endpointPage(1, 5000)));
    ASSERT_TRUE(products.succeeded);
    // Confirms that the answer reached the caller's side still as bytes. Without this check the
    // comparison below could pass with the tree reader on both sides.
    ASSERT_TRUE(hook->last && zt_core::bodyKeptRaw(*hook->last));
    // A fixed count from the demo data. It makes sure the comparison is not one between two empty
    // pages.
    EXPECT_EQ(products.data->productList.size(), 10u);
    EXPECT_EQ(products.data->toJson().dump(), pageDumpOfTree<zt_core::ProductResponse>(*hook->last));

    const auto variants = endpointReply(provider->getBatchVariants(kEndpointChain, endpointPage(1, 5000)));
    ASSERT_TRUE(variants.succeeded);
    ASSERT_TRUE(hook->last && zt_core::bodyKeptRaw(*hook->last));
    // The hook now holds the answer for the variants, so the comparison has to name the matching
    // record type.
    EXPECT_EQ(variants.data->toJson().dump(), pageDumpOfTree<zt_core::BatchVariantResponse>(*hook->last));

    zt_core::PageRequest customerPage;
    // Only the limit is set; the page keeps its default. The content is compared with the same
    // answer, so it does not matter which page that is.
    customerPage.limit = 100;
    const auto customers = endpointReply(provider->getAllCustomers(kEndpointChain, customerPage));
    ASSERT_TRUE(customers.succeeded);
    ASSERT_TRUE(hook->last && zt_core::bodyKeptRaw(*hook->last));
    // Customers are compared field by field with the record built from the tree, not through their
    // written form as the other two pages are.
    const auto tree = zt_core::CustomerInfoResponse::fromJson(std::get<Json>(zt_core::decodedData(*hook->last)));
    EXPECT_EQ(customers.data->custCount, tree.custCount);
    EXPECT_EQ(customers.data->dataCount, tree.dataCount);
    // The sizes are asserted before the loop, because the loop runs over one list and uses the
    // same index in the other.
    ASSERT_EQ(customers.data->customers.size(), tree.customers.size());
    // With an empty page the loop below would not run once and the test would pass without having
    // compared a single customer.
    EXPECT_FALSE(tree.customers.empty());
    for (std::size_t i = 0; i < tree.customers.size(); ++i) {
        EXPECT_EQ(customers.data->customers[i].custID, tree.customers[i].custID);
        EXPECT_EQ(customers.data->customers[i].firstName, tree.customers[i].firstName);
        EXPECT_EQ(customers.data->customers[i].phone, tree.customers[i].phone);
    }

    // The counter list is not one of the three pages, so it stands for the ordinary way: its
    // answer must already be decoded when the hook sees it.
    ASSERT_TRUE(endpointReply(provider->getCounterList(3, std::nullopt)).succeeded);
    ASSERT_TRUE(hook->last);
    EXPECT_FALSE(zt_core::bodyKeptRaw(*hook->last));
    // The decoded value must be a JSON tree. Together with the line before, it shows that raw
    // bytes are kept only where a reader for them exists.
    EXPECT_TRUE(std::holds_alternative<Json>(hook->last->data));
}
