#pragma once

#include <QStringList>

#include "tools/backoffice_sim/core/faults.h"
#include "zt_core/json/json.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/tests/repository_fixture.h"
#include "zt_payment/domain/strategy/terminals/external_terminal_adapter.h"

namespace zt_payment::testing {

// The terminal services as the program meets them: the real repositories and
// clients in the locator, the simulator on loopback relaying each terminal
// (and standing in for the Pine Labs cloud under "terminal/"), a signed-in
// user name, and the developer console caught line by line.
class TerminalFixture : public zt_data_source::testing::RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        preferences->putString(QStringLiteral("user_name"), QStringLiteral("asha"));
        zt_core::DevLog::setSink([this](const QString& name, const QString& message) {
            devLog << name + QStringLiteral(": ") + message;
        });
    }
    void TearDown() override {
        zt_core::DevLog::setSink({});
        RepositoryFixture::TearDown();
    }

    // An attempt of the demo store 11, device 7, chain 3, order "1765879200000".
    ExternalTerminalProviderType terminal(ExternalTerminalProviderKey key,
                                          ExternalTerminalPaymentMode mode = ExternalTerminalPaymentMode::card,
                                          std::set<ExternalTerminalOperation> operations = allOperations()) const {
        ExternalTerminalProviderType::Options o;
        o.storeId = 11;
        o.deviceId = 7;
        o.chainId = 3;
        o.orderID = QStringLiteral("1765879200000");
        if (key == ExternalTerminalProviderKey::pineLabs) {
            const auto& demo = office->state().data;
            o.merchantID = demo.pineLabsMerchantId();
            o.securityToken = demo.pineLabsSecurityToken();
            o.imei = demo.pineLabsImei();
            o.merchantStorePosCode = demo.pineLabsStorePosCode();
        }
        if (key == ExternalTerminalProviderKey::networkDevice) o.transactionType = QStringLiteral("SALE");
        return ExternalTerminalProviderType(mode, key, std::move(operations), o);
    }
    static std::set<ExternalTerminalOperation> allOperations() {
        return {ExternalTerminalOperation::status, ExternalTerminalOperation::cancel,
                ExternalTerminalOperation::voidPayment};
    }

    // Every call to the path gets this JSON with status 200 (or `status`)
    // until the next answer; the faults before it are cleared.
    void answer(const char* path, const zt_core::Json& body, int status = 200) {
        office->clearFaults();
        office->addFault(backoffice_sim::Fault::answer("POST", QString::fromLatin1(path), status,
                                                       QByteArray::fromStdString(body.dump())));
    }

    // The bodies the simulator received on the path, in order.
    std::vector<zt_core::Json> bodies(const char* path) const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QString::fromLatin1(path))) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
    zt_core::Json lastBody(const char* path) const {
        const auto all = bodies(path);
        return all.empty() ? zt_core::Json() : all.back();
    }

    template <typename T>
    static T await(QCoro::Task<T>&& task) {
        return zt_testing::await(std::move(task));
    }
    // What the call raised, or "" when it answered.
    static QString raised(QCoro::Task<zt_core::Txn>&& task) {
        try {
            zt_testing::await(std::move(task));
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QStringList devLog;
};

}  // namespace zt_payment::testing
