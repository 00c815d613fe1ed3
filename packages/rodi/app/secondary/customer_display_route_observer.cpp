/*
 * Sends the customer display to its welcome screen when a start page comes to the top of the
 * navigation. Both hooks pass the page now on top to welcomeOn(), which looks its name up in a
 * fixed list and otherwise leaves the display as it is.
 */
#include "rodi/app/secondary/customer_display_route_observer.h"

#include <array>

#include "rodi/domain/customer_display/customer_display_service.h"
#include "zt_core/navigation/route.h"

namespace rodi {

void CustomerDisplayRouteObserver::didPush(zt_core::Route* page, zt_core::Route*) { welcomeOn(page); }

void CustomerDisplayRouteObserver::didPop(const QString&, zt_core::Route* uncoveredPage) { welcomeOn(uncoveredPage); }

void CustomerDisplayRouteObserver::welcomeOn(const zt_core::Route* page) {
    static const std::array<const char*, 6> homes{"/", "/home", "/dashboard", "/rodi", "/rodi/home", "/tables"};
    if (!page || page->name().isEmpty()) return;
    CustomerDisplayService& display = display_ ? *display_ : CustomerDisplayService::instance();
    for (const char* home : homes) {
        // The whole name must match: "/tables/4" does nothing.
        if (page->name() == QLatin1String(home)) {
            display.enterWelcome();
            return;
        }
    }
}

CustomerDisplayRouteObserver& customerDisplayRouteObserver() {
    static CustomerDisplayRouteObserver observer;
    return observer;
}

}  // namespace rodi
