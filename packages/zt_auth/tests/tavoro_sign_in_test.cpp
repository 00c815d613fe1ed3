/*
 * Drives the Tavoro sign-in through its bloc (merchant) and its verify-user cubit (staff), both
 * built on the same token use case. The simulator answers the requests unless a test scripts an
 * answer for one path with tavoroAnswer. Bloc events are added and their outcome is awaited with
 * waitFor, while cubit calls are awaited directly. Tests then compare the states with what reached
 * the secret file, the preferences, the session and the simulator's request list. The last test
 * checks the choice of a staff member by name and needs no fixture.
 */
#include <gtest/gtest.h>

#include "staff_test_fixture.h"
#include "tools/backoffice_sim/core/faults.h"
#include "zt_auth/tavoro/tavoro_sign_in.h"

using zt_testing::await;
using zt_testing::spinUntil;

namespace {

// A scripted answer of the sibling product for one path.
backoffice_sim::Fault tavoroAnswer(const char* path, int status, const zt_core::Json& body) {
    return backoffice_sim::Fault::answer("POST", QString::fromLatin1(path), status, QByteArray::fromStdString(body.dump()));
}

// The serial number is the one the tests also pass in their events, and it is expected again in
// the body of the checkLogin request.
zt_core::DeviceInfo tavoroDevice() {
    zt_core::DeviceInfo device;
    device.deviceSerialNumber = "machine-0001";
    device.manufacturer = "till-1";
    return device;
}

}  // namespace

class TavoroSignIn : public StaffSignInTest {
protected:
    // The base set-up runs first: it prepares the database, the session and the locator to which
    // the Tavoro module is then added.
    void SetUp() override {
        StaffSignInTest::SetUp();
        await(zt_auth::TavoroAuthUseCaseModule(locator()).provide());
    }
    std::shared_ptr<zt_auth::TavoroTokenAuthUseCase> tokens() { return inject<zt_auth::TavoroTokenAuthUseCase>(); }
    std::optional<QString> storedTavoroToken() {
        return zt_auth::SessionSecretStore::shared()->tavoroToken();
    }
    // Polls for up to 5000 ms until the bloc's state is of the wanted type, and returns at once if
    // it already is, so wait for a type the bloc does not hold yet. ASSERT_TRUE needs a void
    // function and, on a timeout, leaves this helper, not the calling test.
    template <typename State, typename Bloc>
    static void waitFor(Bloc& bloc) {
        ASSERT_TRUE(spinUntil([&bloc] { return std::holds_alternative<State>(bloc.state()); }, 5000));
    }
};

TEST_F(TavoroSignIn, AnUnregisteredDeviceSendsTheMerchantToTheOneTimePasswordButTellsStaffToMasterLogout) {
    office->addFault(tavoroAnswer("tavoro/token", 412,
                                  {{"responseCode", 1025}, {"message", "Device not registered to the user"}}));
    zt_auth::TavoroAuthBloc bloc(tokens(), tavoroDevice());
    // Connected before the event is added, so the loading state is caught as the first entry.
    StateLog<zt_auth::TavoroAuthBloc> log(bloc);
    bloc.add(zt_auth::DuroTokenRequested{"demo.merchant", "tavoro-demo-password", "machine-0001"});
    waitFor<zt_auth::OtpFlowRequired>(bloc);
    ASSERT_EQ(log.states.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<zt_auth::TavoroAuthLoading>(log.states[0]));
    // Nobody has chosen a channel at this point; the flow starts with SMS.
    EXPECT_TRUE(std::get<zt_auth::OtpFlowRequired>(log.states[1]).isSms);
    EXPECT_FALSE(storedTavoroToken().has_value());

    // The scripted 412 answers this second request as well. The same refusal leads staff to an
    // error with a text of its own, not to the one-time password and not to the server's message.
    zt_auth::TavoroVerifyUserCubit staff(tokens());
    await(staff.verifyUser("anna", "2468", "machine-0001"));
    // The pointer looks into the cubit's current state, so it is read before anything else is
    // asked of the cubit.
    const auto* refused = std::get_if<zt_auth::VerifyUserError>(&staff.state());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message, "The device is not registered to user, please master logout to register device");
}

TEST_F(TavoroSignIn, ATokenAnswerWithoutATokenFailsWithItsMessageAndStoresNothing) {
    // Status 200 and responseCode 0 both report success; the empty access_token alone must turn
    // the answer into a failure.
    office->addFault(tavoroAnswer("tavoro/token", 200,
                                  {{"responseCode", 0}, {"message", "No token for this user"}, {"access_token", ""}}));
    zt_auth::TavoroAuthBloc bloc(tokens(), tavoroDevice());
    bloc.add(zt_auth::DuroTokenRequested{"demo.merchant", "tavoro-demo-password", "machine-0001"});
    waitFor<zt_auth::TavoroAuthFailure>(bloc);
    EXPECT_EQ(std::get<zt_auth::TavoroAuthFailure>(bloc.state()).message, "No token for this user");
    EXPECT_FALSE(storedTavoroToken().has_value());

    zt_auth::TavoroVerifyUserCubit staff(tokens());
    await(staff.verifyUser("anna", "2468", "machine-0001"));
    EXPECT_EQ(std::get<zt_auth::VerifyUserError>(staff.state()).message, "No token for this user");
    EXPECT_FALSE(storedTavoroToken().has_value());
}

TEST_F(TavoroSignIn, AGrantedTokenGoesToTheSecretFileThenTheMerchantDataAndTheBackOfficesCheckSignIn) {
    // No answer is scripted for the token, so the simulator grants it.
    zt_auth::TavoroAuthBloc bloc(tokens(), tavoroDevice());
    bloc.add(zt_auth::DuroTokenRequested{"demo.merchant", "tavoro-demo-password", "machine-0001"});
    waitFor<zt_auth::MerchantDataRequired>(bloc);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(storedTavoroToken().has_value());
    EXPECT_FALSE(storedTavoroToken()->isEmpty());
    EXPECT_FALSE(preferences->getString("tavoro_token").has_value());  // never the preference file

    office->addFault(tavoroAnswer(
        "tavoro/tavoro-merchant-api/secured/getMerchantData/v2", 200,
        {{"responseCode", 0},
         {"message", "Success"},
         {"merchantData",
          {{"userName", "demo.merchant"}, {"userId", "7001"}, {"firstName", "Demo"}, {"lastName", "Merchant"},
           {"email", "demo@tavoro.example"}, {"phoneNumber", "+234 801 234 5678"}, {"accountKYC", "KYC2"},
           {"terminalId", "T-7001"}, {"businessPublicId", "BP-1"}, {"accounts", {{{"accountNumber", "0001"}}}}}}}));
    // Connected after MerchantDataRequired was reached, so the log starts with the states of
    // GetMerchantData: the merchant data at 0, the success at 1. Connecting it earlier would shift
    // both places.
    StateLog<zt_auth::TavoroAuthBloc> log(bloc);
    bloc.add(zt_auth::GetMerchantData{});
    waitFor<zt_auth::TavoroAuthSuccess>(bloc);
    ASSERT_EQ(log.states.size(), 2u);
    // The bloc has already moved on to TavoroAuthSuccess, so the merchant data state can be read
    // from the log only.
    const auto& merchant = std::get<zt_auth::TavoroMerchantData>(log.states[0]);
    // The number comes from the one entry of the accounts array.
    EXPECT_EQ(merchant.accountNumber, "0001");
    EXPECT_EQ(preferences->getString("tavoro_user_id"), QString("7001"));
    EXPECT_EQ(preferences->getString("tavoroTerminalID"), QString("T-7001"));
    EXPECT_EQ(std::get<zt_auth::TavoroAuthSuccess>(log.states[1]).data.chainID, kChain);
    // The chain has to be in the session too, not just in the emitted state.
    EXPECT_EQ(session().chainID(), kChain);
    const auto checks = office->requests("POST", "v1/thirdparty/checkLogin");
    ASSERT_EQ(checks.size(), 1u);
    const auto body = zt_core::Json::parse(checks[0].body.toStdString());
    EXPECT_EQ(body.value("phone", std::string()), "8012345678");  // blanks and the +234 gone
    EXPECT_EQ(body.value("deviceSerialNumber", std::string()), "machine-0001");
    EXPECT_EQ(body.value("partnerCode", std::string()), "DURO");
}

TEST_F(TavoroSignIn, AnIncompleteKycStopsBeforeAnythingIsStored) {
    // The answer is a success in status and code; what stops the sign-in is accountKYC, KYC0 here
    // against the KYC2 that passes in the test before.
    office->addFault(tavoroAnswer("tavoro/tavoro-merchant-api/secured/getMerchantData/v2", 200,
                                  {{"responseCode", 0},
                                   {"message", "Success"},
                                   {"merchantData", {{"userName", "demo.merchant"}, {"userId", "7001"},
                                                     {"accountKYC", "KYC0"}}}}));
    zt_auth::TavoroAuthBloc bloc(tokens(), tavoroDevice());
    // The event is added directly, without a token request before it, as this test is about the
    // merchant data answer alone.
    bloc.add(zt_auth::GetMerchantData{});
    waitFor<zt_auth::KycIncomplete>(bloc);
    // The text is the app's own; the server's message was "Success".
    EXPECT_EQ(std::get<zt_auth::KycIncomplete>(bloc.state()).message, "KYC Required");
    EXPECT_FALSE(preferences->getString("tavoro_user_id").has_value());
    EXPECT_FALSE(preferences->getString("tavoro_user_name").has_value());
    // The back office must not be asked either when the merchant is turned away.
    EXPECT_TRUE(office->requests("POST", "v1/thirdparty/checkLogin").empty());
}

TEST_F(TavoroSignIn, TheOneTimePasswordRegistersAndValidatesTheDevice) {
    zt_auth::TavoroAuthBloc bloc(tokens(), tavoroDevice());
    bloc.add(zt_auth::SendOtpToRegisterDeviceEvent{"machine-0001", "demo.merchant", "EMAIL"});
    waitFor<zt_auth::OtpFlowRequired>(bloc);
    // The "EMAIL" of the event decides the channel, where an unregistered device starts with SMS.
    EXPECT_FALSE(std::get<zt_auth::OtpFlowRequired>(bloc.state()).isSms);
    // The first validation is answered by the simulator; the failing answer is scripted after it,
    // so that one bloc goes through both outcomes.
    bloc.add(zt_auth::OtpSubmitted{"demo.merchant", "123456", "machine-0001"});
    waitFor<zt_auth::OtpVerifiedSuccessfully>(bloc);

    // A validation answer without a code counts as -1.
    office->addFault(tavoroAnswer("tavoro/merchant-lite-rest/validateDevice", 200, {{"message", "Code expired"}}));
    bloc.add(zt_auth::OtpSubmitted{"demo.merchant", "654321", "machine-0001"});
    waitFor<zt_auth::TavoroAuthFailure>(bloc);
    EXPECT_EQ(std::get<zt_auth::TavoroAuthFailure>(bloc.state()).message, "Code expired");
}

TEST(TavoroStaffMember, OnlyTheOneEmployeeOfExactlyThatNameIsChosen) {
    // The names overlap on purpose. "Anna" begins "Annabel", and "Ravi" and "ravi" differ in case
    // alone: typing "Ravi" matches 4 and 5, and the exact spelling of 4 does not win, so nobody is
    // chosen.
    const std::vector<zt_core::UserInfo> staff{{1, "Anna"}, {2, "Joanne"}, {3, "Annabel"}, {4, "Ravi"}, {5, "ravi"}};
    const struct {
        const char* typed;
        qint64 expected;  // -1: nobody
        const char* why;
    } cases[] = {
        {"anna", 1, "any letter case"},
        {"  ANNA ", 1, "blanks around the typed name"},
        {"ann", -1, "a part of a name chooses nobody (it is in Anna, Joanne and Annabel)"},
        {"Annabel", 3, "the longer name is its own employee"},
        {"Ravi", -1, "two employees of one name: neither"},
        {"", -1, "nothing typed"},
    };
    for (const auto& c : cases) {
        const auto found = zt_auth::tavoroStaffMember(staff, c.typed);
        // A missing result is mapped to -1, which is no id in the list, so one comparison covers
        // found and not found.
        EXPECT_EQ(found ? found->userId : -1, c.expected) << c.why;
    }
}
