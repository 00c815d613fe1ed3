#pragma once

#include "zt_core/service_locator/di_module.h"

namespace zt_auth {

// Reads the session back and registers the one SessionManager instance, so
// that a lookup and SessionManager::instance() give the same object.
class SessionModule : public zt_core::DIModule {
public:
    QCoro::Task<void> provide() override;
};

}  // namespace zt_auth
