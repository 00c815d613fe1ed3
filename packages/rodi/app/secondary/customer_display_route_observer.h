#pragma once

#include <QString>

#include "rodi/app/config/rodi_router.h"

namespace rodi {

// Puts the customer display back to its welcome screen when the main
// router's top page becomes a start page ("/", "/home", "/dashboard",
// "/rodi", "/rodi/home", "/tables"): the page pushed, or the page a pop
// uncovers. Only while the display is switched on; it never fails.
class CustomerDisplayRouteObserver : public RodiRouteObserver {
public:
    void didPush(zt_core::Route* page, zt_core::Route* previousPage) override;
    void didPop(const QString& poppedName, zt_core::Route* uncoveredPage) override;

    // Whether a page of this name is a start page of a sale.
    static bool isWelcomeRoute(const QString& name);

private:
    static void reached(const zt_core::Route* page);
};

}  // namespace rodi
