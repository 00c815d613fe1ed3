#pragma once

#include "zt_core/service_locator/di_module.h"

namespace rodi {

// The services the program supplies to the packages below it, registered
// with the application's modules: the receipt logo keeper of the receipt
// settings table, over the core's download helper.
class RodiServicesModule : public zt_core::DIModule {
public:
    QCoro::Task<void> provide() override;
};

}  // namespace rodi
