/*
 * Builds the two shift dialogs of the staff login and carries out the opening of a shift. In the
 * first, Yes starts openShift(), which gathers device, store and time zone and hands a request to
 * the cubit; from then on onState() leads, showing progress, reporting errors, having an accepted
 * shift saved and closing the dialog with true once the save has given a batch id. navigate()
 * waits for that answer and passes it to its caller. The second dialog only names the owner of the
 * open shift and has a single button to close it.
 */
#include "rodi/app/ui/staff_login/shift_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kShiftDialogTag = QStringLiteral("OpenShiftDialog");

QLabel* shiftDialogLabel(const QString& text, const QString& objectName, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// Both the checks before the request and onState() report through here, so each alert differs only
// in its text and type.
void shiftDialogAlert(QWidget* context, const QString& message, zt_core::AlertType type) {
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, message, options);
}

// The store's zone for the new shift; none when the store is not stored.
QCoro::Task<std::optional<QString>> shiftDialogStoreZone(qint64 storeId) {
    // An exception from the lookup or the read becomes an empty result, which openShift() treats
    // like a missing device or store.
    try {
        // Held in the coroutine's frame, so the repository stays alive while the read is awaited.
        const auto stores = zt_core::CoreDependencyInjection::inject<zt_data_source::StoreRepository>();
        auto reading = stores->getStore(storeId);
        const zt_core::StoreDetail store = co_await std::move(reading);
        co_return store.timezone;
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}

// The object name must be set before this call, since the selector is built from it:
// "openShiftDialog" gives "#openShiftDialog { ... }". Selecting by name keeps the white, rounded
// background off the child widgets. The attribute is needed for a QWidget subclass to paint a
// style sheet background at all.
void styleDialogCard(QWidget* card) {
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 16px; }").arg(card->objectName()));
}

}  // namespace

// ---- opening a shift ----

QCoro::Task<bool> OpenShiftDialog::navigate(QWidget* context, QString userName) {
    // The name arrives by value, as a coroutine can outlive the text its caller passed.
    auto* dialog = new OpenShiftDialog(std::move(userName));
    const int width = zt_core::ContextExt::isMobile(context) ? 300 : 500;
    auto showing = zt_core::AppNavigator::showDialog(context, dialog, true, width);
    const QVariant answer = co_await std::move(showing);
    // A dialog closed without an answer gives an invalid variant and counts as false, like No.
    // True comes only from onState(), after the shift has been saved.
    co_return answer.isValid() && answer.toBool();
}

OpenShiftDialog::OpenShiftDialog(QString userName, QWidget* parent) : QWidget(parent), userName_(std::move(userName)) {
    setObjectName(QStringLiteral("openShiftDialog"));
    styleDialogCard(this);
    // A child of the dialog, so its states stop arriving when the dialog is destroyed.
    cubit_ = new zt_auth::GetShiftInfoCubit(this);
    connect(cubit_, &zt_auth::GetShiftInfoCubit::stateChanged, this, &OpenShiftDialog::onState);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto* title = shiftDialogLabel(QStringLiteral("Open Shift"), QStringLiteral("openShiftTitle"),
                                   QStringLiteral("font-size: 18px; font-weight: 700;"), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(shiftDialogLabel(QStringLiteral("Username : ") + userName_, QStringLiteral("openShiftUser"),
                                       QStringLiteral("font-size: 14px;"), this));
    openTime_ = shiftDialogLabel(QStringLiteral("Open Time : ") + zt_core::DateTimeUtils::getCurrentDate(),
                                 QStringLiteral("openShiftTime"), QStringLiteral("font-size: 14px;"), this);
    column->addWidget(openTime_);
    column->addWidget(shiftDialogLabel(QStringLiteral("Are you sure, you want to open this shift?"),
                                       QStringLiteral("openShiftQuestion"), QStringLiteral("font-size: 14px;"), this));

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 8, 0, 0);
    // The button callbacks check this pointer, so a click handled after the dialog is gone does
    // nothing.
    QPointer<OpenShiftDialog> self(this);
    auto* no = new zt_widgets::PrimaryOutlineButton(
        zt_widgets::textsOf(this)->no(), [self] { if (self) zt_core::AppNavigator::pop(self, false); }, {}, buttons_);
    no->setObjectName(QStringLiteral("openShiftNo"));
    auto* yes = new zt_widgets::PrimaryFilledButton(
        zt_widgets::textsOf(this)->yes(), [self] { if (self) zt_logging::runGuarded(self->openShift(), kShiftDialogTag); }, {},
        buttons_);
    yes->setObjectName(QStringLiteral("openShiftYes"));
    yes_ = yes;
    // Focus given to the dialog itself lands on Yes.
    setFocusProxy(yes);
    row->addWidget(no, 1);
    row->addWidget(yes, 1);
    column->addWidget(buttons_);
    // Stands outside the column layout so that it can cover the whole card; onState() therefore
    // has to size it.
    progress_ = zt_widgets::fullScreenLoader(this);
    progress_->setObjectName(QStringLiteral("openShiftProgress"));
    progress_->hide();
}

QCoro::Task<void> OpenShiftDialog::openShift() {
    // The dialog can be closed while this coroutine waits. After the first wait the pointer is
    // tested before members such as userName_ and cubit_ are touched.
    QPointer<OpenShiftDialog> self(this);
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    // Copied before the wait, so the zone and the request belong to the same device and store even
    // if the session changes meanwhile.
    const std::optional<QString> device = session.deviceId();
    const std::optional<qint64> store = session.storeID();
    std::optional<QString> zone;
    if (device && store) {
        auto reading = shiftDialogStoreZone(*store);
        zone = co_await std::move(reading);
    }
    if (!self) co_return;
    // The zone is read only when device and store are both present. One test thus covers all
    // three, and past it each of the optionals used below holds a value.
    if (!zone) {
        // Without the device, the store or its stored detail no request can be made.
        shiftDialogAlert(self, QStringLiteral("Something went wrong!"), zt_core::AlertType::error);
        co_return;
    }
    // Taken anew at the confirmation, not from the label: a dialog opened at 9:00 and confirmed at
    // 9:05 still shows 9:00 but sends 9:05.
    const QString now = zt_core::DateTimeUtils::getCurrentDate();
    const zt_core::StoreShiftRequest request =
        zt_auth::newShiftRequest(userName_, now, *device, *zone, zt_core::DateTimeUtils::getCurrentDateOnly());
    // The outcome isn't returned here; it arrives as states in onState(). No member is used after
    // this wait, because a successful opening may have closed the dialog by then.
    auto opening = cubit_->makeShiftOpen(request);
    co_await std::move(opening);
}

void OpenShiftDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Moves the focus to Yes only when no child has it yet, so a choice of No survives the dialog
    // being hidden and shown again.
    if (!focusWidget() || focusWidget() == this) yes_->setFocus(Qt::OtherFocusReason);
}

void OpenShiftDialog::onState() {
    const zt_auth::GetShiftInfoState& state = cubit_->state();
    const bool loading = std::holds_alternative<zt_auth::GetShiftInfoLoading>(state);
    // With the buttons hidden, a second Yes can't be clicked while a request runs. Any state other
    // than loading brings them back, which allows another try after an error.
    buttons_->setVisible(!loading);
    progress_->setVisible(loading);
    // Sized each time loading begins, as no layout keeps the loader in step with the card.
    if (loading) progress_->setGeometry(rect());
    if (const auto* notOpened = std::get_if<zt_auth::ShiftOpenError>(&state)) {
        shiftDialogAlert(this, notOpened->message, zt_core::AlertType::error);
    } else if (const auto* notSaved = std::get_if<zt_auth::SaveShiftError>(&state)) {
        // As with an opening error, the dialog stays open and no batch id is set.
        shiftDialogAlert(this, notSaved->message, zt_core::AlertType::error);
    } else if (const auto* opened = std::get_if<zt_auth::ShiftOpenResult>(&state)) {
        // Only a new shift is a success: a duplicate is the back office's
        // refusal, and any other status failed; neither is saved.
        if (opened->response.duplicate == 1) {
            shiftDialogAlert(this, QStringLiteral("Shift Already Open"), zt_core::AlertType::warning);
        } else if (opened->response.status == 1) {
            shiftDialogAlert(this, QStringLiteral("Shift Open Successfully"), zt_core::AlertType::success);
            // The dialog isn't closed yet. It waits for the save's own state, since the batch id
            // for the session comes from there. What is saved is the request as sent, not the
            // response.
            zt_logging::runGuarded(cubit_->saveOpenShiftInfoToLocalDb(opened->request), kShiftDialogTag);
        } else {
            shiftDialogAlert(this, QStringLiteral("Failed to open shift"), zt_core::AlertType::error);
        }
    } else if (const auto* saved = std::get_if<zt_auth::SaveShiftResult>(&state)) {
        // Set before the pop, so whoever awaits navigate() already finds the batch id in the
        // session when true arrives.
        zt_auth::SessionManager::instance().setBatchId(saved->batchId);
        zt_core::AppNavigator::pop(this, true);
    }
}

// ---- another user's shift is open ----

QCoro::Task<void> ShiftAlreadyOpenDialog::show(QWidget* context, QString owner) {
    // Unlike navigate(), there is no answer to pass on: the task just ends when the dialog closes.
    auto* dialog = new ShiftAlreadyOpenDialog(owner);
    auto showing = zt_core::AppNavigator::showDialog(context, dialog, false, 420);
    co_await std::move(showing);
}

ShiftAlreadyOpenDialog::ShiftAlreadyOpenDialog(const QString& owner, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shiftAlreadyOpenDialog"));
    styleDialogCard(this);
    // The same 420 as the width given to showDialog(), so the card can't grow wider if it is
    // placed elsewhere.
    setMaximumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto* badge = zt_widgets::widgetIcon(QStringLiteral("warning"), 48, 48, QColor(0xFFE65100u), this);
    badge->setObjectName(QStringLiteral("shiftAlreadyOpenBadge"));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto* title = shiftDialogLabel(QStringLiteral("Shift Already Open"), QStringLiteral("shiftAlreadyOpenTitle"),
                                   QStringLiteral("font-size: 18px; font-weight: 700;"), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* line = shiftDialogLabel(QStringLiteral("An active shift is currently open on this device."),
                                  QStringLiteral("shiftAlreadyOpenLine"), QStringLiteral("color: #737491;"), this);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);

    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("shiftOwnerCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#shiftOwnerCard { background: #FFF4E5; border-radius: 12px; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->addWidget(shiftDialogLabel(QStringLiteral("Active Shift Owner"), QStringLiteral("shiftOwnerCaption"),
                                           QStringLiteral("color: #737491; font-size: 12px;"), card));
    // Built without the label helper, which turns word wrap on: the name has to stay on one line
    // for the cut below to make sense.
    auto* name = new QLabel(card);
    name->setObjectName(QStringLiteral("shiftOwnerName"));
    name->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    // The card has at most 420 - 24 - 24 = 372 pixels across, so a name cut at 320 leaves 52 for
    // the card's own margins. The tooltip keeps the full name.
    name->setText(name->fontMetrics().elidedText(owner, Qt::ElideRight, 320));
    name->setToolTip(owner);
    cardColumn->addWidget(name);
    column->addWidget(card);

    // Here the owner's name is given uncut, as this label wraps and a long name only adds lines.
    column->addWidget(shiftDialogLabel(QStringLiteral("Please ask ") + owner +
                                           QStringLiteral(" to log in and close their open shift before logging in "
                                                          "with a different user account."),
                                       QStringLiteral("shiftAlreadyOpenAdvice"), QStringLiteral("font-size: 14px;"), this));
    QPointer<ShiftAlreadyOpenDialog> self(this);
    // Pops without a value, which is enough because show() ignores the result.
    auto* okay = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Okay"), [self] { if (self) zt_core::AppNavigator::pop(self); }, {}, this);
    okay->setObjectName(QStringLiteral("shiftAlreadyOpenOkay"));
    column->addWidget(okay);
}

}  // namespace rodi

#include "moc_shift_dialogs.cpp"
