#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include "zt_core/models/catalogue/global_type_information_response.h"
#include "zt_core/models/sale/mapped_payment_terminal_response.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/tests/repository_fixture.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_payment/presentation/cubits/payment_lookup_cubits.h"
#include "zt_payment/presentation/cubits/selected_payment_cubit.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_session.h"
#include "zt_sync/download/sync_steps.h"
#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"

using namespace zt_payment;
using zt_core::Json;
using zt_testing::await;

namespace {

class LookupsSession : public zt_sync::SyncSession {
public:
    std::optional<qint64> chainID() const override { return 3; }
    std::optional<qint64> storeID() const override { return 11; }
    std::optional<QString> deviceId() const override { return QStringLiteral("7"); }
    std::optional<QString> serialNumber() const override { return std::nullopt; }
    std::optional<QString> userId() const override { return std::nullopt; }
    zt_core::Industry industry() const override { return {}; }
};

class ManualLookupDelay : public zt_core::DelayTimer {
public:
    std::vector<std::chrono::milliseconds> waits;
    std::function<void()> release;
    QCoro::Task<void> wait(std::chrono::milliseconds duration) override {
        waits.push_back(duration);
        co_return;
    }
};

class PaymentLookupsTest : public zt_data_source::testing::RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        preferences->putString("device_no", "7");
        preferences->putInt("chain_id", 3);
        preferences->putInt("store_id", 11);
        payments = lookUp<zt_data_source::PaymentAndAccountRepository>();
        terminals = lookUp<zt_data_source::MappedPaymentTerminalRepository>();
    }

    template <typename Holder>
    std::vector<std::size_t> statesOf(Holder& holder, const std::function<void()>& call, std::size_t expected) {
        std::vector<std::size_t> seen;
        QObject::connect(&holder, &zt_core::StateNotifier::stateChanged, &holder,
                         [&] { seen.push_back(holder.state().index()); });
        call();
        zt_testing::spinUntil([&] { return seen.size() >= expected; });
        // A moment more, so that a state beyond the expected ones is seen too.
        zt_testing::spinFor(50);
        return seen;
    }

    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> payments;
    std::shared_ptr<zt_data_source::MappedPaymentTerminalRepository> terminals;
};

}  // namespace

// The downloads the sign-in runs fill the tables the payment page reads.
TEST_F(PaymentLookupsTest, TheDownloadStepsFillWhatTheLookupsRead) {
    auto session = std::make_shared<LookupsSession>();
    await(zt_sync::SyncAccountInformation(payments, session).call());
    await(zt_sync::SyncPaymentInformation(payments, session).call());
    await(zt_sync::SyncGlobalTypeInformation(payments, session).call());
    await(zt_sync::SyncPaymentConfig(payments, session).call());
    await(zt_sync::SyncMappedPaymentTerminals(terminals, session).call());
    EXPECT_EQ(office->requests("GET", "v1/merchant/11/payments").size(), 1u);
    EXPECT_EQ(office->requests("POST", "v1/merchant/3/getMappedPaymentTerminals").size(), 1u);

    GetPaymentTypes types(payments);
    const auto modes = await(types.getPayments({}));
    ASSERT_TRUE(zt_core::isResult(modes));
    EXPECT_FALSE(std::get<0>(modes).data.empty());
    const auto configs = await(GetPaymentConfigsUseCase(payments).getPaymentConfigs());
    ASSERT_TRUE(zt_core::isResult(configs));
    const auto mapped = await(GetMappedPaymentTerminalsUseCase(terminals).getMappedPaymentTerminals());
    ASSERT_TRUE(zt_core::isResult(mapped));
    EXPECT_FALSE(std::get<0>(mapped).data.empty());
}

// Absent keys take their defaults on the way into the table; a value of the
// wrong type makes the whole answer unreadable and stores nothing.
TEST_F(PaymentLookupsTest, MappedTerminalsAreStoredWithTheirDefaultsOrNotAtAll) {
    const auto answerWith = [this](Json terminal) {
        backoffice_sim::RouteTable table;
        table.add("POST", QStringLiteral("v1/merchant/*/getMappedPaymentTerminals"),
                  [terminal](const backoffice_sim::SimRequest&, const QStringList&, backoffice_sim::SimState&) {
                      return backoffice_sim::jsonReply({{"status", true}, {"data", Json::array({terminal})}});
                  });
        backoffice_sim::registerAllRoutes(table);
        office->routes() = table;
    };
    auto session = std::make_shared<LookupsSession>();
    GetMappedPaymentTerminalsUseCase useCase(terminals);

    answerWith(Json{{"deviceID", "9001"}, {"deviceName", "Counter 1"}});
    try {
        await(zt_sync::SyncMappedPaymentTerminals(terminals, session).call());
    } catch (const std::exception&) {
        // the step may report the unreadable answer; either way nothing is kept
    }
    EXPECT_TRUE(std::get<0>(await(useCase.getMappedPaymentTerminals())).data.empty());

    answerWith(Json{{"deviceName", "Counter 1"}, {"serialNumber", "EDC-1"}});
    await(zt_sync::SyncMappedPaymentTerminals(terminals, session).call());
    const auto stored = std::get<0>(await(useCase.getMappedPaymentTerminals())).data;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].deviceSerialNumber, QString("null"));
    EXPECT_EQ(stored[0].isActive, 1);
    EXPECT_EQ(stored[0].deviceID, -1);
    EXPECT_EQ(stored[0].deviceName, QString("Counter 1"));

    GetMappedPaymentTerminalCubit cubit(std::make_shared<GetMappedPaymentTerminalsUseCase>(terminals));
    const auto seen = statesOf(cubit, [&] { cubit.getMappedPaymentTerminals(); }, 2);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
}

TEST_F(PaymentLookupsTest, TheRecoveryAccountNeedsNoTableAndAMissingAccountIsAnError) {
    GetPaymentTypes types(payments);
    const auto recovery = await(types.getAccount(-1));
    ASSERT_TRUE(zt_core::isResult(recovery));
    EXPECT_EQ(std::get<0>(recovery).data, (zt_core::Account{-1, "Pending Recovery Account", "Recovery"}));
    EXPECT_FALSE(zt_core::isResult(await(types.getAccount(5))));
}

TEST_F(PaymentLookupsTest, WalletAndCardTypesAreTheirGlobalTypesPrintNames) {
    await(payments->insertGlobalTypesFromNetwork({zt_core::GlobalTypeInformationDTO::fromJson(
        {{"typeID", 32}, {"type", "WALLET_TYPE"}, {"isTypeActive", 1},
         {"typeValues", Json::array({{{"globalTypeID", 321}, {"value", "PAYTM"}, {"printName", "Paytm"}, {"isActive", 1}},
                                     {{"globalTypeID", 322}, {"value", "GPAY"}, {"printName", "GPay"}, {"isActive", 1}}})}})}));
    const auto wallets = await(GetWalletTypeUseCase(payments).getWalletTypes());
    ASSERT_TRUE(zt_core::isResult(wallets));
    ASSERT_EQ(std::get<0>(wallets).data.size(), 2u);
    QStringList names;
    for (const auto& w : std::get<0>(wallets).data) names << w.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{"GPay", "Paytm"}));
    EXPECT_TRUE(std::get<0>(await(GetCardTypesUseCase(payments).getCardTypes())).data.empty());

    GetWalletTypesCubit cubit(std::make_shared<GetWalletTypeUseCase>(payments));
    const auto seen = statesOf(cubit, [&] { cubit.getWalletTypes(); }, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], 2u);  // GetWalletTypesSuccess
    const auto again = statesOf(cubit, [&] { cubit.getWalletTypes(); }, 2);
    EXPECT_EQ(again.size(), 2u);  // loading again, then the outcome
}

// A failed read leaves the loading state with the message instead of
// hanging the page.
TEST_F(PaymentLookupsTest, AFailedReadBecomesAnErrorState) {
    await(zt_database::DbHelper::instance().db()->run([](SQLite::Database& d) {
        d.exec("DROP TABLE payment_config_entity");
        d.exec("DROP TABLE mapped_payment_terminal_entity");
        return 0;
    }));
    PaymentConfigsFromLocalCubit configs(std::make_shared<GetPaymentConfigsUseCase>(payments));
    const auto seen = statesOf(configs, [&] { configs.getPaymentConfigs(); }, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(std::get<PaymentConfigsFromLocalError>(configs.state()).message.isEmpty());
    GetMappedPaymentTerminalCubit mapped(std::make_shared<GetMappedPaymentTerminalsUseCase>(terminals));
    const auto seenMapped = statesOf(mapped, [&] { mapped.getMappedPaymentTerminals(); }, 2);
    ASSERT_EQ(seenMapped.size(), 2u);
    EXPECT_FALSE(std::get<GetMappedPaymentTerminalError>(mapped.state()).message.isEmpty());
}

TEST(PaymentPosDevicesTest, TheFixedListArrivesASecondAfterLoading) {
    auto delay = std::make_shared<ManualLookupDelay>();
    GetPosDevicesCubit cubit(delay);
    std::vector<std::size_t> seen;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, &cubit, [&] { seen.push_back(cubit.state().index()); });
    cubit.getPosDevices();
    zt_testing::spinUntil([&] { return seen.size() >= 2; }, 3000);
    ASSERT_EQ(seen, (std::vector<std::size_t>{1, 2}));
    ASSERT_EQ(delay->waits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)});
    const QStringList names = std::get<GetPosDevicesSuccess>(cubit.state()).devices;
    ASSERT_EQ(names.size(), 22);
    EXPECT_EQ(names.front(), QString("Monie Point"));
    EXPECT_EQ(names.back(), QString("Wema Bank"));
}

TEST(PaymentResultTest, TheResultSumsItsLinesAndThePolicyDropsCreditTenders) {
    ZTPaymentSuccess success;
    EXPECT_DOUBLE_EQ(success.amount(), 0);
    zt_core::OrderPayment a, b;
    a.amount = 50.5;
    b.amount = 49.5;
    success.payments = {a, b};
    EXPECT_DOUBLE_EQ(success.amount(), 100);

    const QStringList keys = PaymentModePolicy::forAddCustomerBalance();
    for (const char* refused : {"PAYMENT_CREDIT", "PAYMENT_CREDIT_NOTE", "PAYMENT_NO_CHARGE"}) {
        EXPECT_FALSE(keys.contains(QLatin1String(refused))) << refused;
    }
    EXPECT_EQ(keys.size(), 24);
    EXPECT_EQ(keys.first(), QString("PAYMENT_CASH"));
    EXPECT_EQ(keys.indexOf("PAYMENT_CHEQUE"), 3);  // after cash, card, wallet: credit is gone
    EXPECT_EQ(keys.last(), QString("PAYMENT_NECTOR_LOYALITY"));

    EXPECT_ANY_THROW(TransactionResponse::fromJson(Json{{"amount", "10"}}));
    EXPECT_FALSE(TransactionResponse::fromJson(Json::object()).amount);
}

TEST(SelectedPaymentCubitTest, TendersAreComparedByIdentity) {
    SelectedPaymentCubit cubit;
    int emitted = 0;
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, &cubit, [&] { ++emitted; });
    auto cash = std::make_shared<zt_core::SelectedPayment>();
    cash->acceptModel = zt_core::AcceptPaymentModel::ofAmount(10);
    auto lookalike = std::make_shared<zt_core::SelectedPayment>(*cash);
    cubit.select(cash);
    cubit.select(lookalike);
    EXPECT_EQ(cubit.state().payments.size(), 2u);  // equal-looking, still two
    EXPECT_DOUBLE_EQ(cubit.state().sumAmount(), 20);
    cubit.select(cash);  // the second selection takes it back out
    ASSERT_EQ(cubit.state().payments.size(), 1u);
    EXPECT_EQ(cubit.state().payments[0], lookalike);
    EXPECT_EQ(emitted, 3);
    cubit.remove(cash);  // not there: nothing emitted
    EXPECT_EQ(emitted, 3);
    cubit.remove(lookalike);
    EXPECT_EQ(emitted, 4);
    EXPECT_DOUBLE_EQ(cubit.state().sumAmount(), 0);
}
