/*
 * Checks the sign-in steps from the login body to the choice of a store. The request cases set the
 * app name and session values, build a body and compare its JSON text exactly, so member order and
 * left-out keys count too. The cubit cases call a cubit and read its state, covering the local
 * store search, the selection's writes to session and preferences, and the checks that end before
 * a request. The last case reads store details through a small repository defined here.
 */
#include <gtest/gtest.h>

#include "zt_sync/download/get_store_detail.h"

#include "auth_test_fixture.h"
#include "zt_auth/sign_in/sign_in_cubits.h"
#include "zt_auth/sign_in/sign_in_use_case_impls.h"
#include "zt_core/config/app_config.h"
#include "zt_core/models/store/store_response.h"
#include "zt_data_source/repository/store_repositories.h"

using namespace zt_auth;

namespace {

// The last number of each store is its region: choosing store 12 must later store region 5. Two
// names share "Demo", so a search can match several stores or just one.
std::vector<zt_core::StoreItem> signInCubitStores() {
    return {{11, "Demo Retail", "MG Road", 4}, {12, "Demo Restaurant", "Park Street", 5}, {13, "City Mall Kiosk", "", 4}};
}

// Keeps the order of the stores, so comparing the names also checks the order of a search result.
QStringList signInCubitNames(const std::vector<zt_core::StoreItem>& stores) {
    QStringList names;
    for (const auto& s : stores) names << s.storeName;
    return names;
}

// Registers a fresh configuration under the given name. It has to run before a body is built,
// because the name decides whether reportApp is added.
void signInCubitUseApp(const QString& appName) {
    zt_core::AppConfig config;
    config.appInfo.appName = appName;
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>(config));
}

}  // namespace

class SignInRequestTest : public AuthSessionTest {};

TEST_F(SignInRequestTest, TheLoginBodyTrimsBothFieldsAndMarksOnlyTheReportApp) {
    struct Case {
        const char* app;
        const char* serial;  // null: the session has none
        const char* dumped;
    };
    const Case cases[] = {
        {"rodi", nullptr, R"({"username":"owner","password":"pa ss","serialNumber":""})"},
        {"rodi", "SER-1", R"({"username":"owner","password":"pa ss","serialNumber":"SER-1"})"},
        {"vurir_urivu_zerazer", "SER-1",
         R"({"username":"owner","password":"pa ss","serialNumber":"SER-1","reportApp":true})"},
        // Only the exact name: another spelling is an ordinary app, the key left out (not false).
        {"Vurir_Urivu_Zerazer", nullptr, R"({"username":"owner","password":"pa ss","serialNumber":""})"},
    };
    for (const Case& c : cases) {
        signInCubitUseApp(c.app);
        // Clears the serial number left by the previous row; without this a row with a null serial
        // would not be testing an absent one.
        session().resetForTesting();
        if (c.serial) session().setSerialNumber(c.serial);
        // The password is passed first and the user name second. Only the outer blanks and the tab
        // go: "  pa ss \t" becomes "pa ss", with its inner blank kept.
        EXPECT_EQ(LoginUseCase::requestOf("  pa ss \t", " owner  ").toJson().dump(), c.dumped) << c.app;
    }
}

TEST_F(SignInRequestTest, RegistrationAndTokenBodiesKeepTheirMemberOrder) {
    session().setSerialNumber("SER-9");
    session().setDeviceSerialNumber("MACHINE-9");
    // The first argument becomes partnerDeviceRefID, while serialNumber comes from the session.
    // They are equal here; the last check of this test passes "P" with no session serial and so
    // tells them apart.
    EXPECT_EQ(GenerateClientUseCase::requestOf("SER-9", "11", "7").toJson().dump(),
              R"({"userID":"7","storeID":"11","serialNumber":"SER-9","partnerDeviceRefID":"SER-9"})");
    EXPECT_EQ(AuthGenerateAccessTokenUseCase::requestOf("client-1", "secret-1").toJson().dump(),
              R"({"client_id":"client-1","client_secret":"secret-1","serialNumber":"SER-9",)"
              R"("deviceSerialNumber":"MACHINE-9","grant_type":"client_credentials"})");
    // Without the device's numbers in the session both go as empty texts.
    session().resetForTesting();
    signInCubitUseApp("vurir_urivu_zerazer");
    // Even under the report app's name the token body carries no reportApp key, unlike the
    // registration body below.
    EXPECT_EQ(AuthGenerateAccessTokenUseCase::requestOf("c", "s").toJson().dump(),
              R"({"client_id":"c","client_secret":"s","serialNumber":"","deviceSerialNumber":"","grant_type":"client_credentials"})");
    EXPECT_EQ(GenerateClientUseCase::requestOf("P", "12", "7").toJson().dump(),
              R"({"userID":"7","storeID":"12","serialNumber":"","partnerDeviceRefID":"P","reportApp":true})");
}

class SignInCubitTest : public AuthSessionTest {};

TEST_F(SignInCubitTest, TheStoreSearchIsLocalCaseInsensitiveAndIgnoresSurroundingBlanks) {
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        {"", {"Demo Retail", "Demo Restaurant", "City Mall Kiosk"}},
        {"demo", {"Demo Retail", "Demo Restaurant"}},
        {"RESTAU", {"Demo Restaurant"}},
        {"mall", {"City Mall Kiosk"}},
        {" retail", {"Demo Retail"}},     // a leading blank typed by habit
        {"retail  ", {"Demo Retail"}},
        {"   ", {"Demo Retail", "Demo Restaurant", "City Mall Kiosk"}},
        {"o R", {"Demo Retail", "Demo Restaurant"}},  // inner blanks count
        {"warehouse", {}},
    };
    // One cubit serves all rows, so each search has to start from the full list: "mall" must find
    // the kiosk although the search before it left only the restaurant.
    StoreListCubit cubit(signInCubitStores());
    EXPECT_TRUE(std::holds_alternative<StoreListInitial>(cubit.state()));
    for (const auto& c : cases) {
        cubit.search(c.query);
        // A search without a match has its own state, so a StoreListResult with no stores would
        // fail here.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(std::holds_alternative<StoreListEmpty>(cubit.state())) << c.query;
        } else {
            ASSERT_TRUE(std::holds_alternative<StoreListResult>(cubit.state())) << c.query;
            EXPECT_EQ(signInCubitNames(std::get<StoreListResult>(cubit.state()).stores), c.expected) << c.query;
        }
    }
    StoreListCubit none({});
    none.getStores();
    EXPECT_TRUE(std::holds_alternative<StoreListEmpty>(none.state()));
}

TEST_F(SignInCubitTest, EverySelectionWritesStoreNameAndRegionAtOnce) {
    StoreSelectionCubit cubit;
    int emitted = 0;
    // Counts notifications rather than comparing states, because selecting the same store twice
    // leaves an equal state but must notify twice.
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&emitted] { ++emitted; });
    cubit.onSelect(signInCubitStores()[1]);
    EXPECT_EQ(session().storeName(), QString("Demo Restaurant"));
    EXPECT_EQ(prefs->getInt("region_id"), std::optional<qint64>(5));
    cubit.onSelect(signInCubitStores()[1]);  // the same store again still reaches the listeners
    EXPECT_EQ(emitted, 2);
    EXPECT_EQ(cubit.state().selected->storeID, 12);
}

TEST_F(SignInCubitTest, MissingCredentialsAndAMissingUserStopBeforeAnyRequest) {
    // No use cases given: a request would crash the test.
    GenerateAccessTokenCubit token(nullptr);
    // The state is read straight after the call, so the missing credentials have to be reported
    // before generate returns.
    token.generate();
    ASSERT_TRUE(std::holds_alternative<GenerateAccessTokenError>(token.state()));
    EXPECT_EQ(std::get<GenerateAccessTokenError>(token.state()).message, "Client ID or Secret not found");
    // A client id with an empty secret is as incomplete as no client info at all.
    session().setClientInfo(zt_core::ClientInfo{"client", ""});
    token.generate();
    EXPECT_EQ(std::get<GenerateAccessTokenError>(token.state()).message, "Client ID or Secret not found");

    std::vector<QString> seen;
    // The device reader is passed in, so the serial number is known to the test and does not
    // depend on the machine.
    GenerateClientCubit client(nullptr, []() -> QCoro::Task<zt_core::DeviceInfo> {
        zt_core::DeviceInfo info;
        info.serialNumber = "SER-5";
        co_return info;
    });
    // Records each notification, not just the last state, so that a loading state shown briefly
    // before the error would be noticed.
    QObject::connect(&client, &zt_core::StateNotifier::stateChanged, [&] {
        seen.push_back(std::holds_alternative<GenerateClientLoading>(client.state()) ? "loading" : "other");
    });
    client.generateClient(11);
    zt_testing::spinUntil([&] { return std::holds_alternative<GenerateClientError>(client.state()); }, 2000);
    ASSERT_TRUE(std::holds_alternative<GenerateClientError>(client.state()));
    EXPECT_EQ(std::get<GenerateClientError>(client.state()).message, "User not found");
    EXPECT_EQ(seen, std::vector<QString>{"other"});  // no loading state
    // The device info is read and kept even though the missing user then stops the registration.
    EXPECT_EQ(client.deviceInfo()->serialNumber, "SER-5");
}

namespace {

// The stored stores, as the local table holds them: one row, store 11.
class SignInCubitStoreRows : public zt_data_source::StoreRepository {
public:
    // A coroutine, so the exception for an unknown id reaches the caller when the task is awaited,
    // not when it is created.
    QCoro::Task<zt_core::StoreDetail> getStore(qint64 storeId) override {
        if (storeId != 11) throw std::runtime_error("Store not found with store id : " + std::to_string(storeId));
        zt_core::StoreDetail detail;
        detail.storeId = 11;
        detail.storeName = "Demo Retail";
        co_return detail;
    }
    QCoro::Task<std::vector<zt_core::StoreInfo>> getStores() override { co_return {}; }
    // Without a co_return this is an ordinary function and throws at the call itself, so a detail
    // lookup that went to the network would fail at once.
    QCoro::Task<zt_core::StoreResponse> getStoreFromNetwork(qint64) override { throw std::logic_error("not used"); }
    QCoro::Task<zt_core::StoreResponse> getStoresFromNetwork(qint64) override { throw std::logic_error("not used"); }
    QCoro::Task<qint64> insertStore(zt_core::StoreDTO) override { co_return 0; }
    QCoro::Task<qint64> insertStores(std::vector<zt_core::StoreDTO>) override { co_return 0; }
};

}  // namespace

TEST_F(SignInCubitTest, TheStoreDetailIsTheStoredRowOrNone) {
    zt_sync::GetStoreDetail detail(std::make_shared<SignInCubitStoreRows>());
    const auto found = zt_testing::await(detail.getStore(11));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->storeName, "Demo Retail");
    // The same failure shows in two ways: call keeps the exception's text in an Error, while
    // getStore below reduces it to an empty optional.
    const auto missing = zt_testing::await(detail.call(12));
    ASSERT_TRUE(std::holds_alternative<zt_core::Error<zt_core::StoreDetail>>(missing));
    EXPECT_EQ(std::get<zt_core::Error<zt_core::StoreDetail>>(missing).message, "Store not found with store id : 12");
    EXPECT_FALSE(zt_testing::await(detail.getStore(12)).has_value());
}
