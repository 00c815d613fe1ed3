#pragma once

// The benchmarks that drive the program's pages against the simulator
// program sign in as its demo client and provide the modules the program's
// start provides, in the same order.

#include <memory>

#include <QString>

#include "rodi/domain/config/rodi_use_case_module.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_network/config/network_module.h"
#include "zt_network/data/network/api_service.h"
#include "zt_sync/config/sync_module.h"
#include "zt_testing/test_support.h"

namespace zt_bench {

// An empty text when signed in with every module provided, else why not.
inline QString signInAndProvideModules(const QString& base, const std::shared_ptr<zt_core::SharedPrefImpl>& preferences,
                                       const QString& device) {
    using zt_testing::await;
    zt_network::NetworkModuleSettings s;
    s.baseUrl = base;
    s.preferences = preferences;
    zt_network::NetworkModule network(s);
    zt_core::GenerateTokenRequest request;
    request.client_id = QStringLiteral("sellory-demo-client");
    request.client_secret = QStringLiteral("sellory-demo-secret");
    const auto token = await(network.buildApiService()->generateToken(request));
    if (!token.succeeded) return QStringLiteral("no token");
    auto& session = zt_auth::SessionManager::instance();
    session.setToken(token.data->access_token);
    session.setChainID(3);
    session.setStoreID(11);
    session.setDeviceId(device);
    preferences->putString(QStringLiteral("token"), token.data->access_token);
    await(network.provide());
    await(zt_database::DaoUseCaseModule().provide());
    await(zt_sync::SyncModule().provide());
    await(zt_data_source::RepositoryModule(zt_core::CoreDependencyInjection::locator()).provide());
    await(rodi::RodiUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
    return QString();
}

}  // namespace zt_bench
