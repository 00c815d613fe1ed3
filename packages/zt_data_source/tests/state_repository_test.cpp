/*
 * Downloads states from the simulator, stores them and reads them back by country, and looks up
 * post offices by PIN code. The fixture registers the repositories first and injects the state
 * repository from them, so each test starts with a ready one. Failed lookups surface as an
 * `ErrorResponse`.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "simulator_database_fixture.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/implementation/state_repository_impl.h"
#include "zt_network/data/network/third_party/postal_api_provider.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

class StateRepositoryTest : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        // `inject` below finds the repository only once the module has registered it.
        await(RepositoryModule(locator()).provide());
        states = inject<StateRepository>();
    }

    std::shared_ptr<StateRepository> states;
};

}  // namespace

TEST_F(StateRepositoryTest, DownloadedStatesAreListedByCountryOrAll) {
    const auto downloaded = await(states->fetchFromNetwork(kChain));
    ASSERT_EQ(downloaded.stateList.size(), 1u);
    await(states->insertStates(downloaded.stateList));
    // A second insert adds to the stored states: one downloaded plus these two gives 3.
    await(states->insertStates({zt_core::StateDTO::fromJson(
                                    {{"id", 32}, {"stateName", "Kerala"}, {"country", "India"}, {"shortCode", "KL"}}),
                                zt_core::StateDTO::fromJson(
                                    {{"id", 90}, {"stateName", "Lagos"}, {"country", "Nigeria"}, {"shortCode", "LA"}})}));
    EXPECT_EQ(await(states->getStates(std::nullopt)).size(), 3u);
    // The back office's own state is listed under its country, as the address
    // form asks for the states of a post office's country.
    auto india = await(states->getStates(QString("India")));
    // Sorted by id here, so the test does not depend on the order the query returns.
    std::sort(india.begin(), india.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    ASSERT_EQ(india.size(), 2u);
    // Id 29 is the downloaded state; 32 was inserted by hand above.
    EXPECT_EQ(india[0], (zt_core::StateData{29, "Karnataka", "KA"}));
    EXPECT_EQ(india[1], (zt_core::StateData{32, "Kerala", "KL"}));
    EXPECT_EQ(await(states->getStates(QString("Nigeria"))).size(), 1u);
}

TEST_F(StateRepositoryTest, APinAnswerWithStatusErrorFailsWithItsMessage) {
    const auto offices = await(states->getPostalAddress("560001"));
    ASSERT_EQ(offices.size(), 1u);
    EXPECT_EQ(offices[0].District, QString("Bengaluru"));
    try {
        await(states->getPostalAddress("999999"));
        // `FAIL` records the failure and returns, so the catch below cannot take it for the
        // expected error.
        FAIL() << "a PIN code without post offices must fail";
    } catch (const zt_core::ErrorResponse& error) {
        EXPECT_EQ(error.message, QString("No records found"));
    }
    EXPECT_THROW(await(states->getPostalAddress("56")), zt_core::ErrorResponse);  // refused before sending
}
