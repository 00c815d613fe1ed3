/*
 * Reads the session back before registering it, so a lookup through the locator finds its fields
 * already filled.
 */
#include "zt_auth/session/session_module.h"

#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace zt_auth {

QCoro::Task<void> SessionModule::provide() {
    SessionManager::instance().initialize();
    zt_core::CoreDependencyInjection::registerSingleton<SessionManager>(SessionManager::shared());
    co_return;
}

}  // namespace zt_auth
