#include <gtest/gtest.h>

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QNetworkReply>

#include <qcoro/qcoronetworkreply.h>

#include "outbox_test_support.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/sim_client.h"

namespace zt_sync {
namespace {

using zt_testing::await;
using zt_testing::spinUntil;

// Posts an "order" task to the simulator's order route with the order id as
// "Idempotency-Key", as the order handler does; gives up after a short wait,
// like a terminal whose answer is lost.
class SimulatorOrderHandler : public zt_data_source::SyncTaskHandler {
public:
    SimulatorOrderHandler(QUrl base, QByteArray token, int timeoutMs)
        : base_(std::move(base)), token_(std::move(token)), timeoutMs_(timeoutMs) {}

    QString taskType() const override { return QStringLiteral("order"); }
    QCoro::Task<bool> execute(QString payloadJson) override {
        zt_core::Json body = zt_core::Json::parse(payloadJson.toStdString());
        const int store = body["storeId"].get<int>();
        body.erase("storeId");
        QNetworkRequest request(base_.resolved(QUrl(QStringLiteral("v1/merchant/%1/order").arg(store))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("Authorization", "Bearer " + token_);
        request.setRawHeader("Idempotency-Key", QByteArray::fromStdString(body["orderID"].get<std::string>()));
        request.setTransferTimeout(timeoutMs_);
        std::unique_ptr<QNetworkReply> reply(manager_.post(request, QByteArray::fromStdString(body.dump())));
        auto awaitable = qCoro(reply.get());
        co_await awaitable.waitForFinished();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200) co_return false;
        const auto answer = zt_core::Json::parse(reply->readAll().toStdString(), nullptr, false);
        co_return answer.is_object() && answer.contains("orderSummary");
    }

private:
    QUrl base_;
    QByteArray token_;
    int timeoutMs_;
    QNetworkAccessManager manager_;
};

// Puts the simulator's fault for the coming request in place: every tenth
// order fails on its first post, half of them refused before anything is
// stored, half stored and answered too late (a time-out after the commit).
class FaultSchedule : public zt_data_source::SyncTaskHandler {
public:
    FaultSchedule(std::shared_ptr<SimulatorOrderHandler> inner, backoffice_sim::BackOffice& office)
        : inner_(std::move(inner)), office_(office) {}

    QString taskType() const override { return inner_->taskType(); }
    QCoro::Task<bool> execute(QString payloadJson) override {
        const auto body = zt_core::Json::parse(payloadJson.toStdString());
        const QString key = QString::fromStdString(body["orderID"].get<std::string>());
        const int number = key.mid(4).toInt();
        const bool first = attempts_[key]++ == 0;
        ++calls;
        office_.clearFaults();
        if (first && number % 20 == 3) {
            office_.addFault(QStringLiteral("POST v1/merchant/*/order=status:503"));
            ++refused;
        } else if (first && number % 20 == 13) {
            office_.addFault(QStringLiteral("POST v1/merchant/*/order=commit-timeout:400"));
            ++lateAnswers;
        }
        auto posting = inner_->execute(std::move(payloadJson));
        co_return co_await std::move(posting);
    }

    int calls = 0;
    int refused = 0;
    int lateAnswers = 0;

private:
    std::shared_ptr<SimulatorOrderHandler> inner_;
    backoffice_sim::BackOffice& office_;
    std::map<QString, int> attempts_;
};

class OutboxToSimulatorTest : public testing::OutboxTest {
protected:
    QString documentsFolder() override {
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable() && memory_.isValid()) return memory_.path();
        return docs.path();
    }

private:
    QTemporaryDir memory_{QStringLiteral("/dev/shm/zt_sync_tests-XXXXXX")};
};

// The outbox is the only road of these orders: whatever failed is retried by
// the engine's own timer, and a post whose answer was lost after the commit
// is repaired by its idempotency key, so each order is booked exactly once.
TEST_F(OutboxToSimulatorTest, AThousandQueuedOrdersAreBookedOnceDespiteFailuresAndLateAnswers) {
    backoffice_sim::BackOffice office;
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    backoffice_sim::testing::SimClient client(office);
    const auto signIn = client.signIn();
    ASSERT_EQ(signIn.status, 200);
    const QByteArray token = QByteArray::fromStdString(signIn.json()["access_token"].get<std::string>());

    auto schedule = std::make_shared<FaultSchedule>(
        std::make_shared<SimulatorOrderHandler>(office.baseUrl(), token, 150), office);
    engine->registerHandler(schedule);

    constexpr int kOrders = 1000;
    for (int i = 1; i <= kOrders; ++i) {
        const QString id = QStringLiteral("ORD-%1").arg(i, 4, 10, QChar(u'0'));
        zt_core::Json order = zt_core::Json::object();
        order["orderID"] = id.toStdString();
        order["storeId"] = 11;
        order["netBill"] = 100 + i;
        order["grossBill"] = 118 + i;
        // Queued as the terminal works: each enqueue asks for a flush while
        // the earlier ones are still being sent.
        await(engine->enqueue(id, false, order));
    }
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing() && schedule->calls >= kOrders; }, 120000))
        << "sent " << schedule->calls;
    EXPECT_EQ(schedule->refused, 50);
    EXPECT_EQ(schedule->lateAnswers, 50);
    // A post slower than the client's patience on a busy machine fails too;
    // the engine retries it like the injected ones.
    EXPECT_GE(await(dao->getPendingCount()), 100);
    EXPECT_GE(office.state().orders.size(), 950u) << "the late answers were stored on their first post";

    // The retry timer, not a new trigger, sends the failed ones when their time comes.
    for (int round = 0; round < 5 && await(dao->getPendingCount()) > 0; ++round) {
        ASSERT_EQ(timers->armedCount(), 1u);
        const quint64 passes = engine->passCount();
        timers->advance(std::chrono::milliseconds(*timers->nextDelayMs()));
        ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing() && engine->passCount() > passes; }, 60000));
    }
    EXPECT_EQ(await(dao->getPendingCount()), 0);

    EXPECT_EQ(office.state().orders.size(), static_cast<std::size_t>(kOrders));
    EXPECT_EQ(office.state().lastInvoiceNumber[11], kOrders) << "an invoice number per order: none booked twice";
    EXPECT_GE(office.requests("POST", QStringLiteral("v1/merchant/11/order")).size(), static_cast<std::size_t>(kOrders + 100));
    EXPECT_EQ(timers->armedCount(), 0u) << "nothing left to wait for";
}

}  // namespace
}  // namespace zt_sync
