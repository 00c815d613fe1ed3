#pragma once

#include "rodi/app/config/rodi_router.h"

namespace rodi {

class CustomerDisplayService;

// Returns the customer display to its welcome screen when the cashier comes
// to a home screen: a page pushed, or uncovered by a pop, named "/",
// "/home", "/dashboard", "/rodi", "/rodi/home" or "/tables", while the
// display is on. A page without a name changes nothing.
class CustomerDisplayRouteObserver : public RodiRouteObserver {
public:
    explicit CustomerDisplayRouteObserver(CustomerDisplayService* display = nullptr) : display_(display) {}
    void didPush(zt_core::Route* page, zt_core::Route* previousPage) override;
    void didPop(const QString& poppedName, zt_core::Route* uncoveredPage) override;

private:
    void welcomeOn(const zt_core::Route* page);
    CustomerDisplayService* display_;  // the process's own when null
};
CustomerDisplayRouteObserver& customerDisplayRouteObserver();

}  // namespace rodi
