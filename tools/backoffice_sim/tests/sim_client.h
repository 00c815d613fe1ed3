#pragma once

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/back_office.h"

namespace backoffice_sim::testing {

struct Answer {
    int status = 0;  // 0 when no HTTP answer arrived
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    Json json() const { return Json::parse(body.toStdString(), nullptr, false); }
};

// A real HTTP client against a simulator on port 0. Blocks in a local event
// loop: test code only.
class SimClient {
public:
    explicit SimClient(const BackOffice& office) : base_(office.baseUrl()) {}

    Answer call(const QByteArray& method, const QString& path, const Json* body = nullptr,
                const HeaderList& headers = {}, int timeoutMs = 10000) {
        QNetworkRequest request(base_.resolved(QUrl(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!token_.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token_);
        for (const auto& [name, value] : headers) request.setRawHeader(name, value);
        request.setTransferTimeout(timeoutMs);
        const QByteArray data = body ? QByteArray::fromStdString(body->dump()) : QByteArray();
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
    virtual BackOfficeOptions options() { return {}; }

    std::unique_ptr<BackOffice> office;
    std::unique_ptr<SimClient> client;
};

}  // namespace backoffice_sim::testing
