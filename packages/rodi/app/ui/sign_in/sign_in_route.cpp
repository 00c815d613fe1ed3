#include "rodi/app/ui/sign_in/sign_in_route.h"

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/rodi_assets.h"
#include "rodi/app/ui/sign_in/login_page.h"
#include "zt_app_shell/src/shell_auth_flow_page.h"

namespace rodi {

QWidget* buildSignInRoute(const RouteMatch&) {
    ensureRodiAssets();
    return new zt_app_shell::ShellAuthFlowPage(
        zt_app_shell::ShellAuthFlowPage::configuredSlides(),
        [](std::function<void(QWidget*)> onSuccess) { return LoginPage::loginPageBloc(std::move(onSuccess)); },
        [](QWidget*) {
            if (RodiRouter* router = rodiRouter()) router->go(QStringLiteral("/sync"));
        });
}

}  // namespace rodi
