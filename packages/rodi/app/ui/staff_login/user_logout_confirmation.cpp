#include "rodi/app/ui/staff_login/user_logout_confirmation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "rodi/app/ui/batch_sift_cash_declaration/cash_declaration_dialog.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kLogoutTag = QStringLiteral("UserLogoutConfirmation");

qint64 logoutSessionUserId() {
    bool ok = false;
    const qint64 id = zt_auth::SessionManager::instance().userId().value_or(QString()).toLongLong(&ok);
    return ok ? id : -1;
}

}  // namespace


QCoro::Task<void> UserLogoutConfirmation::navigate(QWidget* context, AfterStaffSignIn afterSignIn) {
    zt_auth::OpenShiftCubit* openShift = nullptr;
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(context)) {
        openShift = scope->holder<zt_auth::OpenShiftCubit>();
    }
    // Until the home screen has asked, the holder has not read the shift yet.
    QPointer<QWidget> page(context);
    if (openShift && std::holds_alternative<zt_auth::OpenShiftInitial>(openShift->state())) {
        auto reading = openShift->getOpenShiftInfo();
        co_await std::move(reading);
        if (!page) co_return;
    }
    auto* dialog = new UserLogoutConfirmation(openShift, std::move(afterSignIn), page);
    auto showing = zt_core::AppNavigator::showDialog(page, dialog, false, 420);
    co_await std::move(showing);
}

UserLogoutConfirmation::UserLogoutConfirmation(zt_auth::OpenShiftCubit* openShift, AfterStaffSignIn afterSignIn,
                                               QWidget* parent)
    : QWidget(parent), openShift_(openShift), afterSignIn_(std::move(afterSignIn)) {
    setObjectName(QStringLiteral("userLogoutConfirmation"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#userLogoutConfirmation { background: white; border-radius: 16px; }"));
    navigator_ = zt_core::Navigator::of(parent);
    logout_ = new zt_auth::LogoutCubit(navigator_ ? navigator_.data() : static_cast<QObject*>(this));
    // The outcome is heard by the holder alone: the dialog is gone by then.
    zt_auth::LogoutCubit* cubit = logout_;
    QPointer<QWidget> anchor = navigator_;
    AfterStaffSignIn after = afterSignIn_;
    connect(logout_, &zt_auth::LogoutCubit::stateChanged, logout_,
            [cubit, anchor, after] { userLogoutOutcome(cubit, anchor, after); });
    if (openShift_) connect(openShift_, &zt_auth::OpenShiftCubit::stateChanged, this, &UserLogoutConfirmation::onShiftState);

    const auto texts = zt_widgets::textsOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    auto* title = new QLabel(texts->logout(), this);
    title->setObjectName(QStringLiteral("logoutTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    column->addWidget(title);
    auto* question = new QLabel(texts->are_you_sure_you_want_to_logout(), this);
    question->setObjectName(QStringLiteral("logoutQuestion"));
    question->setWordWrap(true);
    column->addWidget(question);
    if (const std::optional<zt_core::StoreShiftRequest> shift = openShift_ ? openShift_->activeShift() : std::nullopt) {
        closeShift_ = new QCheckBox(texts->do_you_want_to_close_shift(shift->userName), this);
        closeShift_->setObjectName(QStringLiteral("logoutCloseShift"));
        column->addWidget(closeShift_);
    }
    auto* row = new QHBoxLayout();
    QPointer<UserLogoutConfirmation> self(this);
    zt_widgets::ButtonOptions destructive;
    destructive.state = zt_widgets::ButtonState::destructive;
    auto* no = new zt_widgets::SecondaryButton(texts->no(), [self] { if (self) zt_core::AppNavigator::pop(self); },
                                               destructive, this);
    no->setObjectName(QStringLiteral("logoutNo"));
    auto* yes = new zt_widgets::PrimaryFilledButton(
        texts->yes(), [self] { if (self) zt_logging::runGuarded(self->onYes(), kLogoutTag); }, {}, this);
    yes->setObjectName(QStringLiteral("logoutYes"));
    row->addWidget(no, 1);
    row->addWidget(yes, 1);
    column->addLayout(row);
}

QCoro::Task<void> UserLogoutConfirmation::onYes() {
    QPointer<UserLogoutConfirmation> self(this);
    if (!closeShift_ || !closeShift_->isChecked()) {
        logOutNow();
        co_return;
    }
    const std::optional<zt_core::StoreShiftRequest> shift = openShift_ ? openShift_->activeShift() : std::nullopt;
    if (!shift) co_return;  // the close failed before: the box can only be unticked now
    std::optional<zt_auth::CashDeclarationResult> declaration;
    if (zt_auth::isCashDeclarationOnBatchEnabled()) {
        auto counting = CashDeclarationDialog::navigate(*shift, this, true);
        declaration = co_await std::move(counting);
        if (!self || !declaration) co_return;  // cancelled: the dialog and the shift stay open
    }
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    closing_ = zt_auth::logoutCloseShiftRequest(*shift, session.userName(), session.deviceId().value_or(QString()),
                                                zt_core::DateTimeUtils::getCurrentDate(), declaration);
    if (self->openShift_) zt_logging::runGuarded(self->openShift_->makeShiftClose(*closing_), kLogoutTag);
}

void UserLogoutConfirmation::onShiftState() {
    if (!openShift_ || !closing_) return;
    const zt_auth::OpenShiftState& state = openShift_->state();
    if (const auto* closed = std::get_if<zt_auth::CloseShiftResult>(&state)) {
        if (closed->response.status) {
            zt_logging::runGuarded(openShift_->saveCloseShiftInfoToLocalDb(closed->request), kLogoutTag);
        }
    } else if (std::holds_alternative<zt_auth::CloseShiftUpdateResult>(state)) {
        // The table has the shift closed: the session must not keep its id,
        // or the guard would sell under a shift that no longer exists.
        zt_auth::SessionManager::instance().removeBatchId();
        logOutNow();
    }
}

// The dialog closes first; the holder outlives it and tells the outcome.
void UserLogoutConfirmation::logOutNow() {
    zt_auth::LogoutCubit* cubit = logout_;
    const qint64 userId = logoutSessionUserId();
    zt_core::AppNavigator::pop(this);
    zt_logging::runGuarded(cubit->userLogout(userId), kLogoutTag);
}

void userLogoutOutcome(zt_auth::LogoutCubit* cubit, const QPointer<QWidget>& anchor, const AfterStaffSignIn& after) {
    const zt_auth::LogoutState state = cubit->state();
    if (std::holds_alternative<zt_auth::UserLogoutSuccess>(state)) {
        if (anchor) UserLoginPage::navigate(anchor, after);
        cubit->deleteLater();
    } else if (std::holds_alternative<zt_auth::LogoutFail>(state)) {
        if (anchor) zt_core::showSnackBar(anchor, zt_widgets::textsOf(anchor)->failed_to_logout());
        cubit->deleteLater();
    }
}

}  // namespace rodi

#include "moc_user_logout_confirmation.cpp"
