#include "rodi/app/secondary/customer_display_route_observer.h"

#include <exception>

#include "rodi/domain/customer_display/customer_display_service.h"
#include "zt_core/navigation/route.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

bool CustomerDisplayRouteObserver::isWelcomeRoute(const QString& name) {
    static const QStringList welcome{QStringLiteral("/"),     QStringLiteral("/home"),      QStringLiteral("/dashboard"),
                                     QStringLiteral("/rodi"), QStringLiteral("/rodi/home"), QStringLiteral("/tables")};
    return !name.isEmpty() && welcome.contains(name);
}

void CustomerDisplayRouteObserver::didPush(zt_core::Route* page, zt_core::Route*) { reached(page); }

void CustomerDisplayRouteObserver::didPop(const QString&, zt_core::Route* uncoveredPage) { reached(uncoveredPage); }

void CustomerDisplayRouteObserver::reached(const zt_core::Route* page) {
    if (!page) return;
    try {
        CustomerDisplayService& display = CustomerDisplayService::instance();
        if (display.isEnabled() && isWelcomeRoute(page->name())) display.enterWelcome();
    } catch (const std::exception& e) {
        // A navigation never fails for the display's sake.
        zt_logging::LogEngine::instance().warning(QStringLiteral("CFD: welcome on navigation failed: ") +
                                                      QString::fromUtf8(e.what()),
                                                  QStringLiteral("CustomerDisplay"));
    }
}

}  // namespace rodi
