#pragma once

#include <gtest/gtest.h>

#include <map>

#include <QStringList>

#include "tools/backoffice_sim/core/faults.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_core/models/tavoro/tavoro_account_requests.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/tavoro_repositories.h"
#include "zt_data_source/tests/repository_fixture.h"
#include "zt_payment/domain/factory/payment_factory.h"
#include "payment_test_doubles.h"

namespace zt_payment::testing {

// The simulator with a signed-in sibling session, the modes of the rails
// stored as the downloads leave them, and every developer-log line kept.
class TavoroRailsFixture : public zt_data_source::testing::RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        zt_core::DevLog::setSink([this](const QString& name, const QString& line) { devLog << name + ": " + line; });
        const struct {
            int account;
            const char* key;
            const char* name;
        } stored[] = {{51, "PAYMENT_BANK_TRANSFER", "Bank Transfer"}, {52, "PAYMENT_USSD", "USSD"},
                      {53, "PAYMENT_PAY_WITH_DURO", "Pay with Duro"}, {54, "PAYMENT_SEND_TO_POS", "Send to POS"},
                      {55, "PAYMENT_UPI", "UPI"}};
        std::vector<zt_core::AccountsInformationDTO> accounts;
        std::vector<zt_core::PaymentsDTO> modes;
        for (const auto& s : stored) {
            accounts.push_back(zt_core::AccountsInformationDTO::fromJson(
                {{"accountID", s.account}, {"accountName", std::string(s.name) + " Account"}, {"accountType", s.key}}));
            modes.push_back(zt_core::PaymentsDTO::fromJson(
                {{"accountID", s.account}, {"key", s.key}, {"printName", s.name}, {"paymentsUIDisplayText", s.name}}));
            modesByKey[QString::fromLatin1(s.key)] = zt_core::Payment{
                s.account, QString::fromLatin1(s.name), QString::fromLatin1(s.key), QString::fromLatin1(s.name), false};
        }
        auto payments = lookUp<zt_data_source::PaymentAndAccountRepository>();
        zt_testing::await(payments->insertAccountsFromNetwork(accounts));
        zt_testing::await(payments->insertPaymentsFromNetwork(modes));

        const auto grant = zt_testing::await(lookUp<zt_data_source::TavoroAuthRepo>()->getTavoroToken(
            zt_core::TavoroTokenRequest::passwordGrant(office->state().data.tavoroUserName(),
                                                       office->state().data.tavoroPassword(),
                                                       QStringLiteral("machine-0001"))));
        ASSERT_FALSE(grant.token.isEmpty());
        tavoroToken = grant.token;
        preferences->putString(QStringLiteral("tavoro_token"), grant.token);
    }
    void TearDown() override {
        zt_core::DevLog::setSink({});
        RepositoryFixture::TearDown();
    }

    // The sibling service answers `path` (under its merchant API) with this
    // body until the answers are cleared.
    void serviceAnswers(const char* path, const zt_core::Json& body, int status = 200) {
        office->addFault(backoffice_sim::Fault::answer(
            "*", QStringLiteral("tavoro/tavoro-merchant-api/") + QLatin1String(path), status,
            QByteArray::fromStdString(body.dump())));
    }
    // The back office answers a cloud-terminal path of the demo chain so.
    void cloudAnswers(const char* operation, const zt_core::Json& body) {
        office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/3/") + QLatin1String(operation),
                                                       200, QByteArray::fromStdString(body.dump())));
    }
    std::size_t requestsTo(const char* path) const {
        return office->requests("*", QStringLiteral("tavoro/tavoro-merchant-api/") + QLatin1String(path)).size();
    }
    zt_core::Json lastBodyTo(const char* path) const {
        const auto sent = office->requests("*", QStringLiteral("tavoro/tavoro-merchant-api/") + QLatin1String(path));
        return sent.empty() ? zt_core::Json() : zt_core::Json::parse(sent.back().body.toStdString());
    }

    static TavoroProviderType rail() { return TavoroProviderType{QStringLiteral("T-7001"), QStringLiteral("11")}; }

    std::map<QString, zt_core::Payment> modesByKey;
    QStringList devLog;
    QString tavoroToken;
};

inline const zt_core::Txn& outcomeOf(const TxnResource& result) {
    return std::get<zt_core::Result<zt_core::Txn>>(result).data;
}

// The failure's message, or a mark that the operation did not fail.
inline QString failureOf(const TxnResource& result) {
    const auto* failed = std::get_if<zt_core::Error<zt_core::Txn>>(&result);
    return failed ? failed->message : QStringLiteral("(no failure)");
}

}  // namespace zt_payment::testing
