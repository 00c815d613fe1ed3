#include "rodi/app/ui/master_logout/master_logout.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_sync/outbox/logout_guard.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// The queued work, or none when it cannot be counted.
QCoro::Task<std::optional<int>> masterLogoutPendingCount() {
    try {
        const auto guard = zt_core::CoreDependencyInjection::inject<zt_sync::LogoutGuard>();
        auto counting = guard->getPendingCount();
        const int count = co_await std::move(counting);
        co_return count;
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("The outbox could not be counted"),
                                                  QStringLiteral("MasterLogout"), zt_logging::LogContext::object(),
                                                  QString::fromUtf8(e.what()));
    }
    co_return std::nullopt;
}

}  // namespace

std::optional<QString> masterLogoutWarning(int pending) {
    if (pending <= 0) return std::nullopt;
    return QStringLiteral("You have %1 pending offline orders that haven't been synced yet. Logging out will prevent "
                          "them from syncing until you log back in. Do you still want to log out?")
        .arg(pending);
}

MasterLogoutConfirmationDialog::MasterLogoutConfirmationDialog(const std::optional<QString>& warning, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("masterLogoutConfirmation"));
    const auto texts = zt_widgets::textsOf(parent);
    setStyleSheet(QStringLiteral("#masterLogoutConfirmation { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* title = new QLabel(texts->master_logout(), this);
    title->setObjectName(QStringLiteral("masterLogoutTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #1D1D1F;"));
    auto* text = new QLabel(warning.value_or(texts->master_logout_confimation()), this);
    text->setObjectName(QStringLiteral("masterLogoutText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setProperty("warning", warning.has_value());
    text->setStyleSheet(warning ? QStringLiteral("color: #D32F2F; font-size: 14px;")
                                : QStringLiteral("color: #737491; font-size: 14px;"));
    QPointer<MasterLogoutConfirmationDialog> self(this);
    auto* reset = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Reset Device"), [self] { if (self) zt_core::AppNavigator::pop(self, true); }, {}, this);
    reset->setObjectName(QStringLiteral("masterLogoutReset"));
    auto* cancel = new zt_widgets::SecondaryButton(
        texts->cancel(), [self] { if (self) zt_core::AppNavigator::pop(self, false); }, {}, this);
    cancel->setObjectName(QStringLiteral("masterLogoutCancel"));
    column->addWidget(title);
    column->addWidget(text);
    column->addWidget(reset);
    column->addWidget(cancel);
}

QCoro::Task<bool> MasterLogoutConfirmationDialog::show(QWidget* context) {
    QPointer<QWidget> page(context);
    auto counting = masterLogoutPendingCount();
    const std::optional<int> pending = co_await std::move(counting);
    if (!page) co_return false;
    // Work that cannot be counted may be queued: say so rather than nothing.
    const std::optional<QString> warning =
        pending ? masterLogoutWarning(*pending)
                : std::optional<QString>(QStringLiteral("Offline work could not be counted and may not have been "
                                                        "synced yet. Do you still want to log out?"));
    zt_core::Navigator* navigator = zt_core::Navigator::of(page);
    if (!navigator) co_return false;
    auto* sheet = new MasterLogoutConfirmationDialog(warning, page);
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.barrierDismissible = true;
    zt_core::Route* route = navigator->pushOverlay(sheet, options);
    auto answering = zt_core::Navigator::result(route);
    const QVariant answer = co_await std::move(answering);
    co_return answer.isValid() && answer.toBool();
}

QCoro::Task<bool> masterLogoutOnline() {
    const std::shared_ptr<zt_core::NetworkGuard> guard =
        zt_core::CoreDependencyInjection::isRegistered<zt_core::NetworkGuard>()
            ? zt_core::CoreDependencyInjection::inject<zt_core::NetworkGuard>()
            : std::make_shared<zt_core::NetworkGuard>();
    auto checking = guard->checkOnline();
    co_return co_await std::move(checking);
}

QCoro::Task<bool> completeMasterLogout(QWidget* context) {
    QPointer<QWidget> page(context);
    auto wiping = zt_auth::SessionManager::instance().masterLogoutAndDeviceReset();
    const zt_core::GenericApiResponse answer = co_await std::move(wiping);
    if (!page) co_return answer.status;
    if (!answer.status) {
        zt_core::showSnackBar(page, answer.message);
        co_return false;
    }
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(page)) {
        if (auto* shift = scope->holder<zt_auth::OpenShiftCubit>()) shift->reset();
    }
    if (RodiRouter* router = rodiRouter()) router->go(QStringLiteral("/login"));
    co_return true;
}

}  // namespace rodi
