/*
 * Drives SharedTokenRefresh against a fake token request that counts its calls, so a test can
 * compare the tokens handed out with the requests spent on them. Tests about a token's age pass in
 * a clock that reads a local variable, so time moves only when the test assigns it. The fake
 * server is declared before the refresher that calls it and so outlives it.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "zt_network/data/network/shared_token_refresh.h"
#include "zt_testing/test_support.h"

using namespace zt_network;

namespace {

// A token request that takes a turn of the event loop, counts itself and
// answers what the test says.
struct FakeTokenServer {
    int requests = 0;
    QString answer = QStringLiteral("token-1");
    bool throws = false;

    // The coroutine uses the captured pointer again after the timer, so both this object and the
    // returned callback must outlive a pending request. The answer is copied before the wait,
    // while the throws flag is read after it.
    TokenRefreshCallback callback() {
        return [this]() -> QCoro::Task<QString> {
            ++requests;
            const QString reply = answer;  // the answer when the request was made
            QTimer timer;
            timer.setSingleShot(true);
            // The 20 ms pause keeps the request in flight while further callers arrive.
            timer.start(20);
            co_await timer;
            if (throws) throw std::runtime_error("token service unreachable");
            co_return QString(reply);
        };
    }
};

// Takes the refresher by value so the coroutine frame holds its own copy across suspensions. QCoro
// tasks start when called, so all three calls are made before the first await.
QCoro::Task<std::vector<QString>> threeCallers(SharedTokenRefresh refresh) {
    auto a = refresh.refresh();
    auto b = refresh.refresh();
    auto c = refresh.refresh();
    std::vector<QString> out;
    out.push_back(co_await std::move(a));
    out.push_back(co_await std::move(b));
    out.push_back(co_await std::move(c));
    co_return out;
}

}  // namespace

TEST(SharedTokenRefresh, CallersThatComeTogetherShareOneRequest) {
    FakeTokenServer server;
    SharedTokenRefresh refresh(server.callback());
    const auto tokens = zt_testing::await(threeCallers(refresh));
    EXPECT_EQ(tokens, (std::vector<QString>{"token-1", "token-1", "token-1"}));
    EXPECT_EQ(server.requests, 1);
}

TEST(SharedTokenRefresh, AYoungTokenIsHandedOutAgainAndAnOlderOneRenewed) {
    FakeTokenServer server;
    qint64 now = 0;
    SharedTokenRefresh refresh(server.callback(), std::chrono::seconds(12), [&now] { return now; });
    EXPECT_EQ(zt_testing::await(refresh.refresh()), "token-1");
    server.answer = QStringLiteral("token-2");
    // The first token was fetched at 0 ms with a limit of 12 s: at 11999 it is still reused, at
    // exactly 12000 it is renewed.
    now = 11999;
    EXPECT_EQ(zt_testing::await(refresh.refresh()), "token-1");
    EXPECT_EQ(server.requests, 1);
    now = 12000;
    EXPECT_EQ(zt_testing::await(refresh.refresh()), "token-2");
    EXPECT_EQ(server.requests, 2);
}

TEST(SharedTokenRefresh, AFailedRequestGivesEveryWaiterTheEmptyTextAndIsNotRemembered) {
    // False covers a request that answers with empty text, true one that throws after its wait;
    // callers must see the same result.
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        FakeTokenServer server;
        server.answer = QString();
        server.throws = throws;
        SharedTokenRefresh refresh(server.callback());
        const auto tokens = zt_testing::await(threeCallers(refresh));
        EXPECT_EQ(tokens, (std::vector<QString>{"", "", ""}));
        EXPECT_EQ(server.requests, 1);
        // The next caller tries again at once.
        server.throws = false;
        server.answer = QStringLiteral("token-3");
        EXPECT_EQ(zt_testing::await(refresh.refresh()), "token-3");
        EXPECT_EQ(server.requests, 2);
    }
}

TEST(SharedTokenRefresh, TheCallbackKeepsTheSharedStateAlive) {
    FakeTokenServer server;
    TokenRefreshCallback callback;
    {
        SharedTokenRefresh refresh(server.callback());
        // The callback outlives the refresher it came from, and its second call still finds the
        // remembered token.
        callback = refresh.callback();
    }
    EXPECT_EQ(zt_testing::await(callback()), "token-1");
    EXPECT_EQ(zt_testing::await(callback()), "token-1");
    EXPECT_EQ(server.requests, 1);
}

TEST(SharedTokenRefresh, ClearForgetsTheTokenAndARequestStartedBeforeIt) {
    FakeTokenServer server;
    qint64 now = 0;
    SharedTokenRefresh refresh(server.callback(), std::chrono::seconds(12), [&now] { return now; });
    EXPECT_EQ(zt_testing::await(refresh.refresh()), "token-1");
    // The clock stays at 0, so only the clear can explain the second request.
    refresh.clear();
    server.answer = QStringLiteral("token-2");
    EXPECT_EQ(zt_testing::await(refresh.refresh()), "token-2");  // young, but forgotten
    EXPECT_EQ(server.requests, 2);

    // A request in flight at the clear settles its own waiter; the next caller
    // starts its own request and the old answer is not remembered.
    refresh.clear();
    server.answer = QStringLiteral("old-session");
    // This request copies "old-session" as it starts, so changing the answer below cannot alter
    // it.
    auto before = refresh.refresh();
    refresh.clear();
    server.answer = QStringLiteral("new-session");
    auto after = refresh.refresh();
    EXPECT_EQ(zt_testing::await(std::move(before)), "old-session");
    EXPECT_EQ(zt_testing::await(std::move(after)), "new-session");
    // Two earlier requests plus one on each side of the clear make four; the last call adds none.
    EXPECT_EQ(server.requests, 4);
    EXPECT_EQ(zt_testing::await(refresh.refresh()), "new-session");
    EXPECT_EQ(server.requests, 4);
}
