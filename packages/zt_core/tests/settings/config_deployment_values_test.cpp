/*
 * Loads the shipped environments to check which deployment values the assets hold and that the
 * authorisation value comes from the process environment alone.
 */
#include <gtest/gtest.h>

#include <QUuid>

#include "zt_core/config/app_config_loader.h"

using namespace zt_core;

// The aggregator's authorisation value is the deployment's: no shipped asset
// holds it, and the process environment supplies it.
TEST(DeploymentValues, TheAggregatorAuthorizationComesOnlyFromTheEnvironment) {
    // A variable inherited from the shell would look like a value found in an asset.
    qunsetenv("AGGREGATOR_AUTHORIZATION");
    for (const char* env : {"dev", "staging", "prod"}) {
        EXPECT_FALSE(AppConfigLoader::load("rodi", env).aggregatorAuthorization.has_value()) << env;
    }
    // Sixteen random hex digits, new in each run, so a match can only come from the variable.
    const QString supplied = QUuid::createUuid().toString(QUuid::Id128).left(16).toUpper();
    qputenv("AGGREGATOR_AUTHORIZATION", supplied.toLatin1());
    EXPECT_EQ(AppConfigLoader::load("rodi", "prod").aggregatorAuthorization, supplied);
    qunsetenv("AGGREGATOR_AUTHORIZATION");
}

TEST(DeploymentValues, ThePostalServiceIsHttpsOutsideTheDevEnvironment) {
    for (const char* env : {"staging", "prod"}) {
        const auto postal = AppConfigLoader::load("rodi", env).postalBaseUrl;
        ASSERT_TRUE(postal.has_value()) << env;
        EXPECT_TRUE(postal->startsWith("https://")) << env;
    }
}
