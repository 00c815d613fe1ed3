#pragma once

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_testing/test_support.h"

namespace backoffice_sim::testing {

struct Answer {
    int status = 0;  // 0 when no HTTP answer arrived
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    Json json() const { return Json::parse(body.toStdString(), nullptr, false); }
};

// One tender written whole, as a cash payment of the amount.
inline Json cashTender(double amount) {
    return {{"accountName", "CashReceived"}, {"accountType", "ACC_CASH_RECD"}, {"amount", amount}, {"accountId", 2},
            {"referenceId", ""}, {"uniqueReferenceID", "U-1"}, {"manualEntry", false}, {"cardType", ""},
            {"tenderAmount", nullptr}, {"changeAmount", nullptr}, {"tenderAmountCurrency", nullptr},
            {"changeAmountCurrency", nullptr}, {"shortAmount", nullptr}, {"creditNoteID", nullptr},
            {"loyaltyName", nullptr}, {"transactionID", ""}, {"acquiringBankCode", nullptr}, {"approvalCode", nullptr},
            {"lastFourDigits", ""}, {"paymentType", "PAYMENT_CASH"}, {"paymentName", "Cash"}, {"paymentSubID", 1},
            {"cardHolderName", nullptr}, {"expDate", nullptr}, {"partyName", nullptr}, {"batchNo", nullptr},
            {"roc", nullptr}, {"pinVerified", false}, {"signatureRequired", false}, {"bankRRN", ""},
            {"posDate", "2026-12-16"}, {"paymentTerminal", nullptr}};
}

// One order line with the keys every line carries, one unit at the price.
inline Json orderLine(int productId, double price) {
    return {{"productID", productId}, {"variantID", productId}, {"quantityOrdered", 1.0}, {"quantity", 1.0},
            {"soldInValue", nullptr}, {"productActualPrice", price}, {"orderSubID", 1.0}, {"itemSales", price},
            {"productValue", price}, {"productName", "Tea"}, {"batchVariantID", 0}, {"priceIncludesTaxes", true},
            {"discountValues", 0.0}, {"taxableValue", price}, {"taxes", Json::array()}, {"productBasePrice", price},
            {"isPriceInclusive", 1}, {"taxIDs", ""}, {"kotNumber", nullptr}, {"orderTimeLocal", "2026-12-16 10:00:00"},
            {"voidRemarks", ""}, {"remarks", ""}, {"Status", "ORST_DELIVERED"}, {"isNoCharge", 0},
            {"displayProductActualPrice", price}, {"purchaseOrderSubID", 1}, {"displaySoldIn", nullptr}};
}

// An order payload with every key the order route requires, as the
// terminal posts one paid in cash.
inline Json orderBody(const char* orderId, int store, double netBill, double grossBill) {
    return {{"orderID", orderId}, {"deviceID", "1201"}, {"chainID", DemoData::kChainId}, {"storeID", store},
            {"paymentList", Json::array({cashTender(grossBill)})},
            {"productsList", Json::array()}, {"orderCreationTimeLocal", "2026-12-16 10:00:00"},
            {"netBill", netBill}, {"grossAmountDecimal", grossBill}, {"grossBill", grossBill},
            {"rounding", 0.0}, {"discountValue", 0.0}, {"taxes", grossBill - netBill},
            {"totalChargeValue", 0.0}, {"totalProductLevelAdditionalCharges", 0.0},
            {"invoiceNumber", "INV-1"}, {"posDate", "2026-12-16"}, {"batchID", nullptr},
            {"taxList", Json::array()}, {"isNoCharge", 0}, {"isQuickBill", false}, {"currencyCode", "INR"},
            {"currency", "INR"}, {"timezone", "Asia/Kolkata"}, {"userName", "Admin"},
            {"billingUsername", "Admin"}, {"numReceiptPrints", 1}, {"Status", "ORST_DELIVERED"},
            {"paymentStatus", "SUCCESS"}, {"appVersion", "3.1.0"}, {"orderRemarks", nullptr},
            {"amountDue", 0.0}, {"customers", Json::array()}, {"billSettledTimeLocal", "2026-12-16 10:00:00"},
            {"tableID", nullptr}, {"paxSize", nullptr}, {"kotDetails", nullptr}, {"lastKotValue", nullptr},
            {"orderType", "QSR"}, {"channelId", nullptr}, {"cashTendered", grossBill}, {"changeAmount", 0.0},
            {"additionalCharges", Json::array()}};
}

// A day request with every key, as the terminal opens, closes or reverts a day.
inline Json dayBody(const char* posDate = "2026-12-16", const char* openingUser = "Admin") {
    return {{"dayID", "D-1"}, {"deviceID", "1101"}, {"openingUser", openingUser}, {"closingUser", ""},
            {"openingTimeLocal", "2026-12-16 09:00:00"}, {"closingTimeLocal", ""}, {"isActive", true},
            {"isValid", true}, {"posDate", posDate}, {"revertingUser", ""}, {"remarks", ""}};
}

// A real HTTP client against a simulator on port 0. Blocks in a local event
// loop: test code only.
class SimClient {
public:
    explicit SimClient(const BackOffice& office) : base_(office.baseUrl()) {}

    Answer call(const QByteArray& method, const QString& path, const Json* body = nullptr,
                const HeaderList& headers = {}, int timeoutMs = zt_testing::kPatientGuardMs) {
        return send(method, path, body ? QByteArray::fromStdString(body->dump()) : QByteArray(), headers, timeoutMs);
    }

    // A body sent as given (a form, or bytes that are no JSON).
    Answer send(const QByteArray& method, const QString& path, const QByteArray& data,
                const HeaderList& headers = {}, int timeoutMs = zt_testing::kPatientGuardMs) {
        QNetworkRequest request(base_.resolved(QUrl(path)));
        for (const auto& [name, value] : defaultHeaders(path)) request.setRawHeader(name, value);
        // The back office's bearer; the other services on the port get theirs from the caller.
        if (!token_.isEmpty() && isBackOfficePath(path)) request.setRawHeader("Authorization", "Bearer " + token_);
        // A header given with a null value is one the caller drops.
        for (const auto& [name, value] : headers) request.setRawHeader(name, value);
        request.setTransferTimeout(timeoutMs);
        QNetworkReply* reply = manager_.sendCustomRequest(request, method, data);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec();
        Answer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.error = reply->error();
        answer.body = reply->readAll();
        reply->deleteLater();
        return answer;
    }

    // The client-credentials token request; keeps the token for later calls.
    Answer signIn(const QString& id = QStringLiteral("sellory-demo-client"),
                  const QString& secret = QStringLiteral("sellory-demo-secret")) {
        const Json body{{"client_id", id}, {"client_secret", secret}, {"serialNumber", ""},
                        {"deviceSerialNumber", ""}, {"grant_type", "client_credentials"}};
        Answer answer = call("POST", QStringLiteral("oauth/token"), &body);
        const Json json = answer.json();
        if (answer.status == 200 && json.contains("access_token")) {
            token_ = QByteArray::fromStdString(json["access_token"].get<std::string>());
        }
        return answer;
    }

    void setToken(QByteArray token) { token_ = std::move(token); }

    // The headers the terminal's client sends, for a client signed in to the
    // store or chain that the path names.
    static HeaderList defaultHeaders(const QString& path) {
        // The other services' clients send their own few headers.
        if (path.startsWith(u"tavoro/")) {
            return {{"Expires", "0"}, {"appVersion", "2.0.4"}, {"deviceId", "machine-0001"}, {"brand", "TAVORO_POS"},
                    {"Content-Type", "application/json"}};
        }
        if (path.startsWith(u"terminal/")) return {{"Content-Type", "application/json"}};
        if (path.startsWith(u"postal/")) return {};
        HeaderList headers{{"serialNumber", "SIM-TEST"}, {"apkName", "Sellory"}, {"checkStore", "1"},
                           {"deviceID", "1101"}, {"counterID", ""}, {"apkVersion", "3.1.0"},
                           {"modelNumber", "test"}, {"manufacturer", "test"}, {"fingerPrint", "-1"},
                           {"Content-Type", "application/json"}};
        const QStringList parts = path.split(u'/');
        if (parts.size() > 2 && parts[0] == u"v1" && parts[1] == u"merchant") {
            const QByteArray id = parts[2].toLatin1();
            headers.append({QByteArray("userID"), QByteArray("1")});
            if (id == QByteArray::number(DemoData::kChainId)) {
                headers.append({"chainID", id});
            } else if (id == QByteArray::number(DemoData::kRetailStore) ||
                       id == QByteArray::number(DemoData::kRestaurantStore)) {
                headers.append({"storeID", id});
                headers.append({"chainID", QByteArray::number(DemoData::kChainId)});
            }
        }
        return headers;
    }

private:
    QUrl base_;
    QByteArray token_;
    QNetworkAccessManager manager_;
};

// A simulator on port 0 and a client of it, per test.
class SimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        office = std::make_unique<BackOffice>(options());
        QString error;
        ASSERT_TRUE(office->start(&error)) << error.toStdString();
        client = std::make_unique<SimClient>(*office);
    }
    void TearDown() override {
        if (office) expectNoFindings(*office);
    }
    virtual BackOfficeOptions options() { return {}; }

    std::unique_ptr<BackOffice> office;
    std::unique_ptr<SimClient> client;
};

}  // namespace backoffice_sim::testing
