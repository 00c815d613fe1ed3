/*
 * Checks that personal data is sent to the server unchanged but is masked in what gets logged. The
 * first test sends three requests through an HttpClient with the logging interceptor to a scripted
 * local server, then searches each rendering of the captured log events for known values. The
 * other two tests call isSecretName directly, to pin down which JSON keys count as secret and
 * which similar ones do not.
 */
#include <gtest/gtest.h>

#include "network_test_support.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/network/http_client.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/logging_http_interceptor.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;

namespace {

// What no log line may hold: PAN, Aadhaar, passport, GST, phones, and the
// names, e-mail and address line.
const std::vector<QString> kNeverLogged = {"ABCPE1234F", "987654321012", "Z1234567", "29ABCDE1234F1Z5",
                                               "9876501234", "9123400000", "Acme", "Asha", "Ravi",
                                               "ravi@example.com", "12 MG Road"};

// Fills the create request with values that also stand in kNeverLogged: PAN, GST number, both
// phones, names, e-mail and address line. Aadhaar and passport numbers are not part of it; they
// occur only in the answer.
CustomerCreateRequest companyRequest() {
    AddressRequest address;
    address.addressLine1 = "12 MG Road";
    address.city = "Bengaluru";
    address.phone = "9123400000";
    return CustomerCreateRequest::createCompany(std::vector<AddressRequest>{address}, QString("Ravi"),
                                                QString("9123400000"), QString("91"), CustomerType::company,
                                                QString("ravi@example.com"), "Acme Traders", QString("29ABCDE1234F1Z5"),
                                                QString("ABCPE1234F"), "9876501234", QString("91"));
}

Json searchAnswer() {
    // Parsing a minimal object with two empty arrays gives a customer to build on; the fields that
    // matter are then set one by one.
    CustomerDto found = CustomerDto::fromJson(Json{{"address", Json::array()}, {"orders", Json::array()}});
    found.customerID = 5;
    found.firstName = "Asha";
    found.phone = "9876501234";
    found.customerPhone = "9876501234";
    found.panNumber = "ABCPE1234F";
    found.aadharNumber = "987654321012";
    found.passportNumber = "Z1234567";
    found.gstNumber = "29ABCDE1234F1Z5";
    found.companyContactPersonPhone = "9123400000";
    // Taken after the fields above are set. The parsed address array is empty, so front() relies
    // on allAddress() giving at least one entry even then.
    Address billing = found.allAddress().front();
    found.address = {billing};
    CustomerResponse reply;
    reply.customers = {found};
    return reply.toJson();
}

// Joins the one-line, pretty and JSON forms of each event, since a value masked in one form could
// still show in another. The line breaks keep the end of one form from running into the start of
// the next and making a false match.
QString everythingLogged(const std::vector<zt_logging::LogEvent>& events) {
    QString all;
    for (const zt_logging::LogEvent& e : events) {
        all += e.toLine() + u'\n' + e.toPrettyLine() + u'\n' + QString::fromStdString(e.toJson().dump()) + u'\n';
    }
    return all;
}

}  // namespace

// A customer's identity numbers and phones go to the back office as typed and
// never into a log line, in the request or in the answer.
TEST(CustomerLogMasking, IdentityNumbersAndPhonesNeverReachTheLog) {
    LogCapture capture;
    // The same customer comes back for any request, so the create and GST calls also receive an
    // answer full of identity numbers, and all three responses put the masking to work.
    ScriptedHttpServer server{[](const ReceivedRequest&) { return jsonReply(200, QByteArray::fromStdString(searchAnswer().dump())); }};
    HttpClient client(HttpBaseOptions{server.baseUrl(), {}, {}});
    client.addInterceptor(std::make_shared<LoggingHttpInterceptor>(true, true, true));

    HttpRequest create = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/merchant/7/addCustomer"));
    create.body = companyRequest().toJson();
    zt_testing::await(client.fetch(create));
    HttpRequest search = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/merchant/7/customers"));
    search.body = CustomerSearchRequest{QString("9876501234")}.toJson();
    zt_testing::await(client.fetch(search));
    HttpRequest gst = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/merchant/3/vayanaGSTDetail"));
    gst.body = GstDetailRequest{"29ABCDE1234F1Z5"}.toJson();
    zt_testing::await(client.fetch(gst));

    // Sent in the clear.
    ASSERT_EQ(server.received().size(), 3u);
    // Masking must work on what is logged and not on the request itself. The create body is
    // therefore checked for its four numbers in full; a masked body here would mean the server got
    // damaged data.
    const QString sentCreate = QString::fromUtf8(server.received()[0].body);
    for (const char* number : {"ABCPE1234F", "29ABCDE1234F1Z5", "9876501234", "9123400000"}) {
        EXPECT_TRUE(sentCreate.contains(QLatin1String(number))) << number;
    }

    const auto& events = capture.logs().events;
    ASSERT_GE(capture.logs().withTag("API_REQUEST").size(), 3u);
    ASSERT_GE(capture.logs().withTag("API_RESPONSE").size(), 3u);
    const QString logged = everythingLogged(events);
    // These two keys guard against an empty pass: if bodies were not logged at all, the search
    // below would find nothing and prove nothing. They also show that key names stay readable
    // while values are hidden.
    EXPECT_TRUE(logged.contains("registerCustomerOnEasyRewardz")) << "the request bodies were logged";
    EXPECT_TRUE(logged.contains("customerID")) << "the answer bodies were logged";
    // The match is by substring, so "Acme" also catches "Acme Traders" and "Asha" is found
    // anywhere inside a longer line.
    for (const QString& number : kNeverLogged) {
        EXPECT_FALSE(logged.contains(number)) << number.toStdString() << " reached the log";
    }
    // toString() can be written to a log without going through the interceptor, so it has to hide
    // the number by itself.
    EXPECT_FALSE(GstDetailRequest{"29ABCDE1234F1Z5"}.toString().contains("29ABCDE1234F1Z5"));
}

// Keys are matched by whole words, whatever their case: gstNumber, GSTNNumber and Gstin are all
// secret. "longstay" contains the letters "gst" in a row, so a plain substring search would mask
// it by mistake.
TEST(CustomerLogMasking, IdentityKeysAreWordsNotSubstrings) {
    for (const char* key : {"panNumber", "aadharNumber", "aadhaarNumber", "passportNumber", "gstNumber", "GSTNNumber",
                            "Gstin", "phone", "customerPhone", "companyContactPersonPhone", "oldPhone", "mobile"}) {
        EXPECT_TRUE(isSecretName(QString::fromLatin1(key))) << key;
    }
    for (const char* key : {"longstay", "pincode", "city", "customerType"}) {
        EXPECT_FALSE(isSecretName(QString::fromLatin1(key))) << key;
    }
}

// Names, e-mails, dates of birth and addresses of people are words too; the
// keys that only look like them (a product's name, a printer's address, an
// address's type and id, a settings flag) stay readable.
TEST(CustomerLogMasking, PersonalDataKeysAreMaskedAndTheirLookalikesAreNot) {
    // Camel case, underscores and capitals must lead to the same result, as with cardHolderName
    // and card_holder_name, or dob and DOB.
    for (const char* key : {"firstName", "middleName", "lastName", "fullName", "fullname", "customerName",
                            "companyContactPersonName", "spouseName", "cardHolderName", "card_holder_name",
                            "customerBusinessName", "email", "emailID", "customerEmail", "EMAIL", "DOB", "dob",
                            "dateOfBirth", "birthDate", "birthday", "address", "ADDRESS", "addresses", "addressLine1",
                            "addressLine2", "customerAddress", "customerAddress1", "addressList", "customerPIAddress",
                            "billingAddress", "landmark"}) {
        EXPECT_TRUE(isSecretName(QString::fromLatin1(key))) << key;
    }
    // No single word decides these. "customerBusinessName" is masked but "businessName" is not,
    // "birthday" is but "birthdayPoints" is not, and "billingAddress" is but
    // "showCustomerBillingAddress" is not. A rule that looks only at the first or last word would
    // break one of the two lists.
    for (const char* key : {"name", "productName", "storeName", "userName", "stateName", "companyName", "ipAddress",
                            "macAddress", "serverAddress", "addressType", "addressID", "isPrimaryAddress",
                            "businessName", "showStoreAddress", "showCustomerBillingAddress", "sendOrderEmail",
                            "birthdayPoints", "birthdayText", "sendSMSOnBirthday", "customerType", "notes"}) {
        EXPECT_FALSE(isSecretName(QString::fromLatin1(key))) << key;
    }
}
