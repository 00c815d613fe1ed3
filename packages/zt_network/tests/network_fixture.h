#pragma once

#include <memory>
#include <type_traits>

#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/json/json.h"
#include "zt_core/network/http_response.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_network/config/network_module.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

namespace zt_network::testing {

using zt_core::Json;

// 16 upper-case letters and digits, new each run: the aggregator value is
// never a literal of the tests.
inline QString randomAggregatorValue() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < 16; ++i) out += QChar::fromLatin1(alphabet[QRandomGenerator::global()->bounded(36)]);
    return out;
}

// The program's parser knows no plain Json: every answer is read as its
// record. Tests of how a client sends, refreshes and retries read the answer
// as the decoded object instead, through this parser.
class RawAnswers : public zt_core::ParserProviderMixin {
protected:
    std::shared_ptr<const zt_core::ParserTable> parserTable() const override {
        static const std::shared_ptr<const zt_core::ParserTable> table = [] {
            auto t = std::make_shared<zt_core::ParserTable>();
            t->add<Json>([](const Json& json) { return json; });
            return t;
        }();
        return table;
    }
};

inline const zt_core::ParserProviderMixin& rawAnswers() {
    static const RawAnswers raw;
    return raw;
}

// A simulator on port 0, a fresh preference file, and the network module's
// settings pointing every address at it.
class NetworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        preferences->clear();
        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        options.aggregatorAuthorization = aggregator.toLatin1();
        office = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        ASSERT_TRUE(office->start(&error)) << error.toStdString();
    }
    void TearDown() override {
        if (office) backoffice_sim::testing::expectNoFindings(*office);
        office.reset();
        zt_core::SharedPrefImpl::close();
    }

    QString base() const { return office->baseUrl().toString(); }

    NetworkModuleSettings settings() const {
        NetworkModuleSettings s;
        s.baseUrl = base();
        s.pineLabsBaseUrl = base() + QStringLiteral("terminal/");
        s.tavoroBaseUrl = base() + QStringLiteral("tavoro/");
        s.postalBaseUrl = base() + QStringLiteral("postal/api/");
        s.aggregatorAuthorization = aggregator;
        s.deviceInfo.appVersion = QStringLiteral("3.1.0");
        s.deviceInfo.manufacturer = QStringLiteral("TILL-01");
        s.deviceInfo.modelNumber = QStringLiteral("Debian GNU/Linux 12");
        s.deviceInfo.deviceSerialNumber = QStringLiteral("machine-0001");
        s.deviceInfo.serialNumber = QStringLiteral("serial-0001");
        s.preferences = preferences;
        return s;
    }

    // A back-office token as the simulator hands out, stored as the session's.
    QString signIn() {
        const QString token = QStringLiteral("tok-") + randomAggregatorValue();
        office->state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        return token;
    }

    template <typename T>
    static zt_core::BaseResponse<T> call(QCoro::Task<zt_core::HttpResponse> pending,
                                         const zt_core::ParserProviderMixin& client) {
        if constexpr (std::is_same_v<T, Json>) {
            return zt_testing::await(zt_core::safeApiCall<T>(std::move(pending), rawAnswers()));
        } else {
            return zt_testing::await(zt_core::safeApiCall<T>(std::move(pending), client));
        }
    }

    zt_testing::TempFolder folder;
    QString aggregator = randomAggregatorValue();
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    std::unique_ptr<backoffice_sim::BackOffice> office;
};

}  // namespace zt_network::testing
