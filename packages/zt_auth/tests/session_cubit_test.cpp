/*
 * Checks which screen a terminal goes to at start-up, given its stored session and the answers of
 * three scripted use cases. The fakes are resolved through the dependency container and share one
 * CubitTestWorld, which a test fills before deciding and reads afterwards. A decision builds a new
 * SessionCubit, awaits validateSession() and compares the resulting state. Other tests cover
 * absent use cases, a late token error, the default delay and a wrongly typed flag in the
 * preference file.
 */
#include <QElapsedTimer>

#include "auth_test_fixture.h"
#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_auth/session/session_cubit.h"

using namespace zt_auth;
using zt_core::Resource;

namespace {

// The fakes hold a pointer to this and not a copy, because the container builds them anew from
// factories. Settings and the call count therefore have to live outside them.
struct CubitTestWorld {
    int merchantCalls = 0;
    bool merchantAccepts = true;
    std::optional<QString> loggedInUser;  // none: nobody signed in
    enum class Shift { none, open, fails } shift = Shift::none;
    QString shiftUser;
};

struct CubitTestMerchantInfo : MerchantInfoUseCase {
    CubitTestWorld* w;
    explicit CubitTestMerchantInfo(CubitTestWorld* world) : w(world) {}
    // The call is counted before the answer is chosen, so refused attempts count too. The content
    // of an accepted answer stays at its defaults.
    QCoro::Task<Resource<zt_core::MerchantLoggedInfo>> call(zt_core::ClientInfo) override {
        ++w->merchantCalls;
        if (w->merchantAccepts) {
            co_return Resource<zt_core::MerchantLoggedInfo>(zt_core::Result<zt_core::MerchantLoggedInfo>{});
        }
        co_return Resource<zt_core::MerchantLoggedInfo>(zt_core::Error<zt_core::MerchantLoggedInfo>{"refused", 401});
    }
};

struct CubitTestLoggedInUser : GetLoggedInUserUseCase {
    CubitTestWorld* w;
    explicit CubitTestLoggedInUser(CubitTestWorld* world) : w(world) {}
    QCoro::Task<Resource<zt_core::UserInfo>> call() override {
        if (!w->loggedInUser) co_return Resource<zt_core::UserInfo>(zt_core::Error<zt_core::UserInfo>{"User not found"});
        // The id is a filler that no test here reads; the name is what gets compared with the
        // shift's user.
        co_return Resource<zt_core::UserInfo>(zt_core::Result<zt_core::UserInfo>{{7, *w->loggedInUser}});
    }
};

struct CubitTestShift : ShiftUseCase {
    using Open = std::optional<zt_core::StoreShiftRequest>;
    CubitTestWorld* w;
    explicit CubitTestShift(CubitTestWorld* world) : w(world) {}
    // Three distinct answers: an Error when the query fails, a Result with an empty optional when
    // no shift is open, and a Result with the shift's user name. The first two must stay apart, as
    // a failed query leads to the dashboard and a missing shift to the staff login.
    QCoro::Task<Resource<Open>> getOpenShiftInfo() override {
        if (w->shift == CubitTestWorld::Shift::fails) co_return Resource<Open>(zt_core::Error<Open>{"no table"});
        Open open;
        if (w->shift == CubitTestWorld::Shift::open) {
            open.emplace();
            open->userName = w->shiftUser;
        }
        co_return Resource<Open>(zt_core::Result<Open>{open});
    }
    // The start-up decision only reads the open shift.
    QCoro::Task<Resource<zt_core::StoreShiftResponse>> openShift(zt_core::StoreShiftRequest) override {
        co_return Resource<zt_core::StoreShiftResponse>(zt_core::Error<zt_core::StoreShiftResponse>{"not here"});
    }
    QCoro::Task<Resource<zt_core::GenericApiResponse>> closeShift(zt_core::StoreShiftRequest) override {
        co_return Resource<zt_core::GenericApiResponse>(zt_core::Error<zt_core::GenericApiResponse>{"not here"});
    }
    QCoro::Task<Resource<qint64>> setShiftOpenInLocalDb(zt_core::StoreShiftRequest) override {
        co_return Resource<qint64>(zt_core::Error<qint64>{"not here"});
    }
    QCoro::Task<Resource<bool>> setShiftCloseInLocalDb(zt_core::StoreShiftRequest) override {
        co_return Resource<bool>(zt_core::Error<bool>{"not here"});
    }
    QCoro::Task<Resource<bool>> checkIsShiftAlreadyOpen() override {
        co_return Resource<bool>(zt_core::Error<bool>{"not here"});
    }
};

// Stands in for the cubit's start-up delay and finishes at once, so the table of decisions does
// not cost a second per row.
QCoro::Task<void> cubitTestNoWait() { co_return; }

}  // namespace

class SessionCubitTest : public AuthSessionTest {
protected:
    void SetUp() override {
        AuthSessionTest::SetUp();
        using zt_core::CoreDependencyInjection;
        // The factories capture this fixture and hand out the address of its world, so what they
        // create must not outlive the test.
        CoreDependencyInjection::registerFactory<MerchantInfoUseCase>(
            [this] { return std::make_shared<CubitTestMerchantInfo>(&world); });
        CoreDependencyInjection::registerFactory<GetLoggedInUserUseCase>(
            [this] { return std::make_shared<CubitTestLoggedInUser>(&world); });
        CoreDependencyInjection::registerFactory<ShiftUseCase>([this] { return std::make_shared<CubitTestShift>(&world); });
    }
    // Returns the position of the state within its variant. Position 0 is not among the expected
    // destinations, so a decision that never left it would fail a row.
    std::size_t decide() {
        SessionCubit cubit(&cubitTestNoWait);
        zt_testing::await(cubit.validateSession());
        return cubit.state().index();
    }
    CubitTestWorld world;
};

TEST_F(SessionCubitTest, TheStartUpDecisionTable) {
    // The numbers are positions in the cubit's state variant, so reordering its alternatives means
    // changing them here and in the bare numbers of the tests below.
    enum Dest : std::size_t { login = 1, sync = 2, employee = 3, dashboard = 4 };
    using S = CubitTestWorld::Shift;
    struct Row {
        const char* what;
        bool client, chain, store, synced;
        std::optional<QString> user;
        bool shiftManagement;
        S shift;
        QString shiftUser;
        bool merchantAccepts;
        std::size_t expected;
        int merchantCalls;
    };
    // The rows follow the decision in order: client credentials, then chain and store, then the
    // first sync, the signed-in user and last the shift. The merchant check runs only in the two
    // rows with credentials but without a chain or store, hence their call count of 1; its answer
    // then picks sync or login.
    const std::vector<Row> rows{
        {"no client credentials", false, true, true, true, "asha", false, S::none, "", true, login, 0},
        {"not synced yet, whatever the staff table", true, true, true, false, "asha", false, S::none, "", true, sync, 0},
        {"nobody signed in", true, true, true, true, std::nullopt, false, S::none, "", true, employee, 0},
        {"shift of another user", true, true, true, true, "asha", true, S::open, "ravi", true, employee, 0},
        {"shift management off", true, true, true, true, "asha", false, S::none, "", true, dashboard, 0},
        {"no store: credentials accepted", true, true, false, false, std::nullopt, false, S::none, "", true, sync, 1},
        {"no chain: credentials refused", true, false, true, true, "asha", false, S::none, "", false, login, 1},
        // The shift check's own rows.
        {"no open shift", true, true, true, true, "asha", true, S::none, "", true, employee, 0},
        {"same user up to case and blanks", true, true, true, true, " Asha", true, S::open, "ASHA ", true, dashboard, 0},
        {"shift without a user name", true, true, true, true, "asha", true, S::open, "  ", true, dashboard, 0},
        {"shift query fails", true, true, true, true, "asha", true, S::fails, "", true, dashboard, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Both the session in memory and the preferences are emptied, or a row would inherit keys
        // from the one before it. The setters below then write only what the row asks for.
        session().resetForTesting();
        prefs->clear();
        if (r.client) {
            zt_core::ClientInfo info;
            info.client_id = "c";
            info.client_secret = "s";
            session().setClientInfo(info);
        }
        if (r.chain) session().setChainID(1);
        if (r.store) session().setStoreID(2);
        if (r.synced) prefs->putBool("initial_sync", true);
        if (r.shiftManagement) prefs->putInt("enableShiftManagement", 1);
        // Assigning in place keeps the address the fakes point to and puts the call count back to
        // 0.
        world = CubitTestWorld{};
        world.loggedInUser = r.user;
        world.shift = r.shift;
        world.shiftUser = r.shiftUser;
        world.merchantAccepts = r.merchantAccepts;
        EXPECT_EQ(decide(), r.expected);
        EXPECT_EQ(world.merchantCalls, r.merchantCalls);
    }
}

TEST_F(SessionCubitTest, AMissingCheckIsARouteNotAFailure) {
    // Drops the three fakes registered in SetUp; only the preferences go back in, so resolving a
    // use case fails.
    zt_core::CoreDependencyInjection::locator().reset();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
    zt_core::ClientInfo info;
    info.client_id = "c";
    info.client_secret = "s";
    session().setClientInfo(info);
    EXPECT_EQ(decide(), 1u);  // the merchant check cannot run: login
    // With chain and store present the merchant check is no longer needed, and the decision gets
    // as far as the user lookup.
    session().setChainID(1);
    session().setStoreID(2);
    prefs->putBool("initial_sync", true);
    EXPECT_EQ(decide(), 3u);  // the employee check cannot run: staff login
}

TEST_F(SessionCubitTest, ATokenErrorComesAtAnyTime) {
    SessionCubit cubit(&cubitTestNoWait);
    int changes = 0;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&changes] { ++changes; });
    zt_testing::await(cubit.validateSession());
    cubit.setTokenError("invalid_client");
    ASSERT_TRUE(std::holds_alternative<SessionTokenGenerationError>(cubit.state()));
    EXPECT_EQ(std::get<SessionTokenGenerationError>(cubit.state()).message, "invalid_client");
    // One change comes from the decision and one from the token error, so validateSession() must
    // notify exactly once.
    EXPECT_EQ(changes, 2);
}

TEST_F(SessionCubitTest, TheDecisionWaitsASecondByDefault) {
    SessionCubit cubit;
    QElapsedTimer timer;
    timer.start();
    zt_testing::await(cubit.validateSession());
    // The few milliseconds below a full second allow for a timer that fires slightly early.
    EXPECT_GE(timer.elapsed(), 995);  // a lower bound only: load can only make it later
    EXPECT_TRUE(std::holds_alternative<SessionNavigateLogin>(cubit.state()));
}

// A flag written with another type than a truth value reads as absent: the
// terminal goes to the first sync again instead of staying on the splash.
TEST_F(SessionCubitTest, AWrongTypedInitialSyncFlagIsStillARoute) {
    struct Row {
        const char* what;
        // It is pasted into the file as it stands, so a text needs its own quotes: "\"yes\"" in
        // C++ becomes "yes" in the JSON.
        QByteArray storedAs;  // the JSON value of "initial_sync" in the preference file
    };
    const Row rows[] = {
        {"an integer", "1"},
        {"a text", "\"yes\""},
        {"an object", "{\"done\": true}"},
        {"a list", "[\"true\"]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        session().resetForTesting();
        // The preferences are closed before their file is replaced and opened again afterwards, so
        // the new content is read from disk. The inner block ends the QFile first, which flushes
        // it.
        zt_core::SharedPrefImpl::close();
        {
            QFile file(folder.file("preferences.json"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("{\"client_id\": \"c\", \"chain_id\": 1, \"store_id\": 2, \"initial_sync\": " + r.storedAs + "}");
        }
        zt_core::SharedPrefImpl::initSync(folder.file("preferences.json"));
        // The client secret is read from the secret store; without it the client id alone gives no
        // credentials and the decision would be login.
        secrets().put("client_secret", "s");
        session().initialize();
        world = CubitTestWorld{};
        // With a user and shift management off, a flag wrongly read as true would lead to the
        // dashboard, 4, and not to 2.
        world.loggedInUser = "asha";
        EXPECT_FALSE(session().initialSyncDone());
        EXPECT_EQ(decide(), 2u);  // the first sync
    }
}
