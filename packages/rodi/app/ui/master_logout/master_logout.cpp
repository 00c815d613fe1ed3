/*
 * Carries a master logout from the button to the login route in two halves. A press runs the
 * guards, the confirmation sheet and the device reset; it learns no outcome itself, because the
 * bar listens to the logout cubit. A success state there starts the second half: the wipe of the
 * local data, the release of the old store and the route change. pressing_ and busy_ together keep
 * a second sequence from starting while either half runs. Widgets are held in QPointer across a
 * co_await and tested before further use, since the page can go away during a wait.
 */
#include "rodi/app/ui/master_logout/master_logout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/batch_sift_cash_declaration/day_shift_cubits.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/models/order/answers/ongoing_order_dto.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_sync/outbox/logout_guard.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

// Only a restaurant till can hold running table orders; no other asks.
QCoro::Task<bool> masterLogoutBlockedByRunningOrders() {
    // Answered before the query is built, so a till of another sub-type sends no request and
    // cannot be stopped by a failed one.
    if (zt_auth::SessionManager::instance().industry().industrySubType != zt_core::IndustrySubType::dedododi) {
        co_return false;
    }
    zt_auth::GetOngoingOrdersUseCase running(
        zt_core::CoreDependencyInjection::inject<zt_data_source::DedoDodiOrderRepository>());
    auto reading = running.execute();
    const std::vector<zt_core::OngoingOrderDTO> orders = co_await std::move(reading);
    // An exception from the query never gets here: it travels up through the guards to press(),
    // which clears its flag and throws it on.
    co_return !orders.empty();
}

// Only informs: the negative button is off and the caller does not wait for an answer, as the
// logout is already refused by then.
void showMasterLogoutActiveOrdersDialog(QWidget* page) {
    zt_core::AlertDialogOptions options;
    options.message = kMasterLogoutActiveOrdersText;
    options.showNegativeButton = false;
    const auto texts = zt_widgets::textsOf(page);
    zt_core::openAlertDialog(page, texts->ok(), texts->master_logout(), options);
}

}  // namespace

// Looks at outbox tasks alone; the text of the sheet itself comes from show(), which counts the
// open payments too.
std::optional<QString> masterLogoutWarning(int pending) { return zt_sync::LogoutGuard::warningFor(pending); }

// Builds the content only; show() pushes it and waits. Both buttons answer by popping the sheet
// with a value, true for the reset and false for cancel.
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
    // The choice of text is also kept as a property, so it can be read from the label without
    // comparing wording or colour.
    text->setProperty("warning", warning.has_value());
    text->setStyleSheet(warning ? QStringLiteral("color: #D32F2F; font-size: 14px;")
                                : QStringLiteral("color: #737491; font-size: 14px;"));
    // The click handlers reach the sheet through a weak pointer and do nothing once it is gone.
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

// Both counts are awaited before the sheet is built, so its warning is fixed from the start: work
// queued while the sheet is open does not alter the text.
QCoro::Task<bool> MasterLogoutConfirmationDialog::show(QWidget* context) {
    QPointer<QWidget> page(context);
    auto counting = zt_sync::LogoutGuard::countOfLocator();
    const std::optional<int> pending = co_await std::move(counting);
    if (!page) co_return false;
    // An open refund or an unsettled card start is no unsent task, but the
    // reset wipes the rows its recovery needs: counted and said as well.
    auto countingOpen = zt_sync::LogoutGuard::openPaymentsOfLocator();
    const std::optional<int> openPayments = co_await std::move(countingOpen);
    if (!page) co_return false;
    // Work that cannot be counted may be queued: say so rather than nothing.
    const std::optional<QString> warning = zt_sync::LogoutGuard::warningFor(pending, openPayments);
    // Without a navigator there is nowhere to ask, and that counts as a refusal: the reset must
    // not start unconfirmed.
    zt_core::Navigator* navigator = zt_core::Navigator::of(page);
    if (!navigator) co_return false;
    auto* sheet = new MasterLogoutConfirmationDialog(warning, page);
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.barrierDismissible = true;
    zt_core::Route* route = navigator->pushOverlay(sheet, options);
    auto answering = zt_core::Navigator::result(route);
    const QVariant answer = co_await std::move(answering);
    // A sheet closed without a value leaves an invalid QVariant, which reads as cancel; only an
    // explicit true confirms.
    co_return answer.isValid() && answer.toBool();
}

QCoro::Task<bool> masterLogoutOnline() {
    // The shared pointer is a local of the coroutine, so the guard stays alive through the wait,
    // also when it was made just for this check.
    const std::shared_ptr<zt_core::NetworkGuard> guard =
        zt_core::CoreDependencyInjection::isRegistered<zt_core::NetworkGuard>()
            ? zt_core::CoreDependencyInjection::inject<zt_core::NetworkGuard>()
            : std::make_shared<zt_core::NetworkGuard>();
    auto checking = guard->checkOnline();
    co_return co_await std::move(checking);
}

// Stops at the first guard that refuses, so the user sees one reason at a time and is asked to
// authenticate only when nothing else stands in the way.
QCoro::Task<bool> masterLogoutGuards(QWidget* context) {
    QPointer<QWidget> page(context);
    auto asking = masterLogoutBlockedByRunningOrders();
    const bool running = co_await std::move(asking);
    if (!page) co_return false;
    if (running) {
        showMasterLogoutActiveOrdersDialog(page);
        co_return false;
    }
    auto checking = masterLogoutOnline();
    const bool online = co_await std::move(checking);
    if (!page) co_return false;
    if (!online) {
        zt_core::showSnackBar(page, QStringLiteral("Internet not available. Please connect to internet to perform Master Logout."));
        co_return false;
    }
    PermissionGateOptions gate;
    // The key names a ban and not a right, which is why the gate is told to read it the other way
    // round.
    gate.inverted = true;
    gate.noEmployeeMessage = QStringLiteral("No employee is authorised to perform Master Logout.");
    auto permitting = PermissionGate::ensure(
        page,
        QStringLiteral("Master Logout is restricted for this account. Please authenticate with an authorised employee "
                       "to continue."),
        QStringLiteral("DISABLE_MASTER_LOGOUT"), gate);
    const bool permitted = co_await std::move(permitting);
    // The pointer is part of the answer: a permission granted after the page went away must not
    // lead on to the confirmation.
    co_return permitted && page;
}

// Returns nothing about the outcome. That arrives as a state of the cubit, which
// MasterLogoutBar::onLogoutState() turns into the next step.
QCoro::Task<void> resetSessionDevice(zt_auth::LogoutCubit* logout) {
    QPointer<zt_auth::LogoutCubit> holder(logout);
    if (!holder) co_return;
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    // A session without a store or device id sends an empty string instead of stopping here; a
    // store id of 42 goes out as the text "42".
    const QString store = session.storeID() ? QString::number(*session.storeID()) : QString();
    auto resetting = holder->resetDevice(store, session.deviceId().value_or(QString()));
    co_await std::move(resetting);
}

// Ends when the reset request ends. The wipe is not part of this coroutine: it follows from the
// cubit's success state, so a caller without a listener on the cubit gets no wipe.
QCoro::Task<void> onMasterLogoutPressed(QWidget* context, zt_auth::LogoutCubit* logout) {
    QPointer<QWidget> page(context);
    QPointer<zt_auth::LogoutCubit> holder(logout);
    auto guarding = masterLogoutGuards(page);
    const bool through = co_await std::move(guarding);
    if (!through || !page) co_return;
    // Queued offline work is only ever wiped after this confirmation.
    auto asking = MasterLogoutConfirmationDialog::show(page);
    const bool confirmed = co_await std::move(asking);
    // The cubit has its own owner and may have gone while the sheet was open, so it is tested as
    // well as the page.
    if (!confirmed || !page || !holder) co_return;
    auto resetting = resetSessionDevice(holder);
    co_await std::move(resetting);
}

MasterLogoutBar::MasterLogoutBar(QWidget* parent) : MasterLogoutBar(nullptr, parent) {}

MasterLogoutBar::MasterLogoutBar(zt_auth::LogoutCubit* logout, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("masterLogoutBar"));
    // A cubit passed in must outlive the bar, because logout_ is a plain pointer; one made here is
    // a child of the bar and goes with it.
    logout_ = logout ? logout : new zt_auth::LogoutCubit(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    stack_ = new QStackedWidget(this);
    QPointer<MasterLogoutBar> self(this);
    zt_widgets::ButtonOptions destructive;
    destructive.state = zt_widgets::ButtonState::destructive;
    // A click handler cannot await, so the press is handed to runGuarded as a task.
    auto* button = new zt_widgets::SecondaryButton(
        zt_widgets::textsOf(this)->master_logout(),
        [self] {
            if (self) zt_logging::runGuarded(self->press(), QStringLiteral("MasterLogout"));
        },
        destructive, stack_);
    button->setObjectName(QStringLiteral("masterLogoutButton"));
    button_ = button;
    QWidget* busy = zt_widgets::CommonStates::loading(stack_);
    busy->setObjectName(QStringLiteral("masterLogoutProgress"));
    busy->setFixedSize(24, 24);
    // The order of these two fixes the indexes used in onLogoutState(): 0 is the button, 1 the
    // progress indicator.
    stack_->addWidget(button);
    stack_->addWidget(busy);
    row->addWidget(stack_);
    connect(logout_, &zt_auth::LogoutCubit::stateChanged, this, &MasterLogoutBar::onLogoutState);
}

void MasterLogoutBar::onLogoutState() {
    const zt_auth::LogoutState& state = logout_->state();
    // Every state but loading brings the button back, the success state included. During the
    // completion it is therefore busy_, not the hidden button, that turns a press away.
    stack_->setCurrentIndex(std::holds_alternative<zt_auth::LogoutLoading>(state) ? 1 : 0);
    if (std::holds_alternative<zt_auth::LogoutLoading>(state)) {
        setBusy(true);
    } else if (std::holds_alternative<zt_auth::LogoutSuccess>(state)) {
        // busy_ stays true from the loading state on, and complete() clears it after the wipe.
        // Clearing it here would let the page close between the release and the wipe.
        zt_logging::runGuarded(complete(), QStringLiteral("MasterLogout"));
    } else if (std::holds_alternative<zt_auth::LogoutFail>(state)) {
        setBusy(false);
        zt_core::showSnackBar(this, zt_widgets::textsOf(this)->failed_to_logout());
    }
}

QCoro::Task<void> MasterLogoutBar::press() {
    // A double tap or Enter held would stack confirmations, each able to
    // reset the device again: one sequence at a time, until its reset and
    // completion are over.
    if (pressing_ || busy_) co_return;
    // busy_ alone would not do: it turns true only when the cubit reports loading, which leaves
    // the guards and the open sheet uncovered.
    pressing_ = true;
    QPointer<MasterLogoutBar> self(this);
    try {
        auto pressing = onMasterLogoutPressed(this, logout_);
        co_await std::move(pressing);
    } catch (...) {
        // Without this the button would refuse every later press after one failed query.
        if (self) self->pressing_ = false;
        throw;
    }
    if (self) self->pressing_ = false;
}

QCoro::Task<void> MasterLogoutBar::complete() {
    // A successful completion goes to the login route, which may take this bar away before the
    // line after the wait runs.
    QPointer<MasterLogoutBar> self(this);
    auto completing = completeMasterLogout(this);
    co_await std::move(completing);
    // A failed wipe leaves the button: a new press runs every guard again.
    if (self) self->setBusy(false);
}

// Emits on a real change only, so a repeated loading state sends one signal.
void MasterLogoutBar::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged(busy);
}

// Each holder is looked up by itself and skipped when the scope lacks it; with a null context or
// no scope nothing happens.
void resetMasterLogoutHolders(QWidget* context) {
    zt_app_shell::AppScope* scope = context ? zt_app_shell::AppScope::of(context) : nullptr;
    if (!scope) return;
    if (auto* day = scope->holder<DayInfoCubit>()) day->reset();
    if (auto* shift = scope->holder<zt_auth::OpenShiftCubit>()) shift->reset();
    if (auto* opening = scope->holder<OpenDayCubit>()) opening->setInitialState();
}

// One hook for the whole program, created empty on first use. Callers assign through the returned
// reference; while it is empty, completeMasterLogout() resets the holders itself.
std::function<QCoro::Task<void>(QWidget* context)>& masterLogoutStoreRelease() {
    static std::function<QCoro::Task<void>(QWidget*)> release;
    return release;
}

// The answer tells whether the wipe succeeded, not how far the rest came: a page lost during a
// good wipe or during the release still gives true, but the steps after it are skipped. This is
// why the page has to stay open while the bar is busy.
QCoro::Task<bool> completeMasterLogout(QWidget* context) {
    QPointer<QWidget> page(context);
    auto wiping = zt_auth::SessionManager::instance().masterLogoutAndDeviceReset();
    const zt_core::GenericApiResponse answer = co_await std::move(wiping);
    if (!page) co_return answer.status;
    if (!answer.status) {
        zt_core::showSnackBar(page, answer.message);
        co_return false;
    }
    // The next store must not inherit this one's tray, display, holders,
    // printers or socket.
    if (const auto& release = masterLogoutStoreRelease()) {
        // A hook replaces the fallback below, so it has to reset the day, shift and day opening
        // holders itself.
        auto releasing = release(page);
        co_await std::move(releasing);
    } else {
        resetMasterLogoutHolders(page);
    }
    if (!page) co_return true;
    // Comes last, so that the page the release works on stays in place until the release is done.
    if (RodiRouter* router = rodiRouter()) router->go(QStringLiteral("/login"));
    co_return true;
}

}  // namespace rodi

#include "moc_master_logout.cpp"
