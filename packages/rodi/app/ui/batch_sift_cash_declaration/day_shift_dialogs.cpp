/*
 * Runs the opening, closing and reverting of a business day and the opening and closing of a
 * shift, from dialogs that check a staff member's password first. A press on the action button
 * locks the dialog and starts a chain: local check, password check, request, remote call, local
 * table, session. The holders (the cubits) carry the steps and report each one through
 * stateChanged, and the dialog's slot starts the next. The session's date and batch id change once
 * the table is written, not before. A guard for billing opens the same dialogs when the session
 * lacks a day or batch, and two drawer entries open them for closing. A dialog can vanish during a
 * wait, so coroutines keep QPointers, and success notices go to the root navigator.
 */
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"

#include <functional>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "rodi/app/ui/batch_sift_cash_declaration/cash_declaration_dialog.h"
#include "rodi/domain/batch_sift_cash_declaration/cash_declaration_service.h"
#include "rodi/domain/usecases/day/day_use_cases.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/dialog_keys.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// Handed to runGuarded with the coroutines started here, so that their failures can be told from
// those of other modules.
const QString kDayShiftTag = QStringLiteral("DayShiftDialogs");

using zt_auth::SessionManager;
using zt_core::DateTimeUtils;

// A null context is accepted and shows nothing. Callers rely on this when they pass a QPointer
// whose widget may have been destroyed while a call was running.
void dayShiftAlert(QWidget* context, const QString& message, zt_core::AlertType type = zt_core::AlertType::error) {
    if (!context) return;
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, message, options);
}

// Plain text is forced because QLabel otherwise detects rich text by itself: a user name or a
// server message containing tags would be rendered instead of shown as written. The object name is
// what style sheets and lookups find the label by.
QLabel* dayShiftLabel(const QString& text, const QString& name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// Starts hidden and empty, so it takes no room in the layout until setBanner gives it a message.
QLabel* dayShiftBanner(const QString& name, QWidget* parent) {
    auto* banner = dayShiftLabel(QString(), name,
                                 QStringLiteral("background: #FDECEA; color: #C62828; border-radius: 6px; padding: 8px;"),
                                 parent);
    banner->hide();
    return banner;
}

// Visibility follows the text: an empty message both clears and hides the banner, so there is no
// separate call to dismiss an old error.
void setBanner(QLabel* banner, const QString& message) {
    banner->setTextFormat(Qt::PlainText);
    banner->setText(message);
    banner->setVisible(!message.isEmpty());
}

QWidget* dayShiftProgress(const QString& name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    // A range of 0 to 0 puts QProgressBar in its busy mode, with a moving bar and no percentage.
    // The length of these calls is not known in advance.
    bar->setRange(0, 0);
    bar->setMaximumHeight(6);
    bar->setTextVisible(false);
    bar->hide();
    return bar;
}

// The card needs its object name before this call, since the selector is built from the name as it
// is now. With a name of "closeDayPrompt" the rule becomes "#closeDayPrompt { ... }", which
// matches the card alone and leaves its child widgets unstyled.
void styleDayShiftCard(QWidget* card) {
    // A widget derived from QWidget does not paint a style sheet background without this
    // attribute; the white rounded card would not appear.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 16px; }").arg(card->objectName()));
}

// The masked password with its show/hide toggle; the text is never read
// anywhere but into the validation call.
QLineEdit* passwordRow(const QString& label, const QString& name, QVBoxLayout* column, QWidget* parent) {
    column->addWidget(dayShiftLabel(label, name + QStringLiteral("Label"), QStringLiteral("color: #737491;"), parent));
    auto* row = new QHBoxLayout();
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    auto* toggle = new QPushButton(QStringLiteral("Show"), parent);
    toggle->setObjectName(name + QStringLiteral("Toggle"));
    toggle->setFlat(true);
    // The field is the connection's context object, so the lambda cannot run once the field is
    // gone.
    QObject::connect(toggle, &QPushButton::clicked, field, [field, toggle] {
        // The echo mode itself is the toggle's state, so no separate flag can drift from what the
        // field shows.
        const bool hidden = field->echoMode() == QLineEdit::Password;
        field->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        toggle->setText(hidden ? QStringLiteral("Hide") : QStringLiteral("Show"));
    });
    row->addWidget(field, 1);
    row->addWidget(toggle);
    column->addLayout(row);
    return field;
}

// Returns the value label, not the row, so a caller whose date changes later can keep it and set a
// new text; callers with a fixed date ignore it. The optional trailing button sits to the right of
// the value, and the caption takes the value's name plus "Caption".
QLabel* dateRow(const QString& label, const QString& value, const QString& name, QVBoxLayout* column, QWidget* parent,
                QPushButton* trailing = nullptr) {
    auto* row = new QHBoxLayout();
    row->addWidget(dayShiftLabel(label, name + QStringLiteral("Caption"), QStringLiteral("color: #737491;"), parent), 1);
    auto* valueLabel = dayShiftLabel(value, name, QStringLiteral("font-weight: 600;"), parent);
    valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(valueLabel);
    if (trailing) row->addWidget(trailing);
    column->addLayout(row);
    return valueLabel;
}

// Prefers the navigator of the app scope and falls back to the nearest one above the widget. A
// dialog looks this up before it pops itself, because notices and follow-up dialogs need a context
// that outlives it. The result is kept in a QPointer by the callers.
QWidget* rootNavigatorOf(QWidget* widget) {
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(widget)) {
        if (scope->navigator()) return scope->navigator();
    }
    return zt_core::Navigator::of(widget);
}

// Trims after the date part is cut, so a text that is blank or yields no date gives the fallback
// instead of an empty date in a request.
QString datePartOr(const QString& text, const QString& fallback) {
    const QString part = DateTimeUtils::posDateOnly(text).trimmed();
    return part.isEmpty() ? fallback : part;
}

// The staff logout that ends a day close or a shift close. The holder lives
// on the root navigator, since the dialog is gone by the time it answers.
void dayShiftLogout(QWidget* context, const QString& failText) {
    QPointer<QWidget> root(rootNavigatorOf(context));
    const std::optional<qint64> userId = sessionUserIdNumber();
    // Without a root to live on or a user id to send, no logout is attempted and nothing is shown.
    if (!root || !userId) return;
    // The root owns the holder, which ends either by its own deleteLater after an answer or
    // together with the root.
    auto* cubit = new zt_auth::LogoutCubit(root.data());
    QObject::connect(cubit, &zt_auth::LogoutCubit::stateChanged, cubit, [cubit, root, failText] {
        const zt_auth::LogoutState state = cubit->state();
        if (std::holds_alternative<zt_auth::UserLogoutSuccess>(state)) {
            // The hook from dayShiftAfterSignIn is read now, at the moment of the successful
            // logout, so the value assigned last is the one used.
            if (root) UserLoginPage::navigate(root, dayShiftAfterSignIn());
            // Deletion is deferred because this code runs inside a signal of the very object being
            // removed; a direct delete would destroy it under its own emit.
            cubit->deleteLater();
        } else if (std::holds_alternative<zt_auth::LogoutFail>(state)) {
            dayShiftAlert(root, failText);
            cubit->deleteLater();
        }
    });
    zt_logging::runGuarded(cubit->userLogout(*userId), kDayShiftTag);
}

// The banner and the busy flag follow the confirmation, and a passed local
// check goes on to the password (read here, handed to the check, kept
// nowhere). True once the password was accepted.
bool followValidation(EmployeeValidationCubit& validation, QLabel* banner, QLineEdit* password, const QString& userName,
                      const std::function<void()>& onFailed) {
    // Meant to be called from a stateChanged slot, so it sees one state per call. A run passes
    // through here several times: the local result starts the password check, whose own states
    // bring the slot back, and EmployeeValidationResult finally gives true.
    const EmployeeValidationState& state = validation.state();
    if (const auto* failed = std::get_if<EmployeeValidationError>(&state)) {
        setBanner(banner, failed->message);
        // The callback is how the dialog leaves its busy state after a refused check; without it
        // the buttons would stay disabled and the barrier locked.
        onFailed();
    } else {
        // Any state other than an error clears the banner, so an old refusal disappears as soon as
        // a new attempt moves on.
        setBanner(banner, QString());
    }
    if (std::holds_alternative<EmployeeLocalValidationResult>(state)) {
        // The password is read from the field again here and trimmed in the same way as for the
        // local check, so both steps judge the same text.
        zt_logging::runGuarded(validation.validateSelectedUserPassword(password->text().trimmed(), userName), kDayShiftTag);
    }
    return std::holds_alternative<EmployeeValidationResult>(state);
}

}  // namespace

// Gives true for "Close Day" alone. "Logout" and a dialog that ends without an answer both give
// false, which postShiftCloseLogoutFlow treats as going on to the logout.
QCoro::Task<bool> showCloseDayPrompt(QWidget* context) {
    auto* card = new QWidget();
    card->setObjectName(QStringLiteral("closeDayPrompt"));
    styleDayShiftCard(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(zt_widgets::widgetIcon(QStringLiteral("calendar"), 40, 40, zt_widgets::themePrimary(), card), 0,
                      Qt::AlignHCenter);
    column->addWidget(dayShiftLabel(QStringLiteral("Close Day Before Logout?"), QStringLiteral("closeDayPromptTitle"),
                                    QStringLiteral("font-size: 18px; font-weight: 700;"), card));
    column->addWidget(dayShiftLabel(QStringLiteral("The shift was closed successfully, but the business day is still open. "
                                                   "You can close the day now, or continue and log out later."),
                                    QStringLiteral("closeDayPromptText"), QStringLiteral("color: #737491;"), card));
    auto* row = new QHBoxLayout();
    // The buttons hold a guarded pointer to the card, so a click that arrives after the card is
    // destroyed pops nothing.
    QPointer<QWidget> self(card);
    auto* logout = new zt_widgets::PrimaryOutlineButton(
        QStringLiteral("Logout"), [self] { if (self) zt_core::AppNavigator::pop(self, false); }, {}, card);
    logout->setObjectName(QStringLiteral("closeDayPromptLogout"));
    auto* closeDay = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Close Day"), [self] { if (self) zt_core::AppNavigator::pop(self, true); }, {}, card);
    closeDay->setObjectName(QStringLiteral("closeDayPromptCloseDay"));
    row->addWidget(logout, 1);
    row->addWidget(closeDay, 1);
    column->addLayout(row);
    // No field to fill: Enter is "Close Day", Escape leaves the day open and
    // goes on to the logout, as "Logout" does.
    zt_widgets::DialogKeys::install(card, [closeDay] { closeDay->click(); }, [logout] { logout->click(); });
    auto showing = zt_core::AppNavigator::showDialog(context, card, false, 440);
    const QVariant answer = co_await std::move(showing);
    // A dialog closed without a value yields an invalid QVariant; it is tested first so that this
    // case reads plainly as false.
    co_return answer.isValid() && answer.toBool();
}

// One shared slot for the whole process, returned by reference so that other code can assign to
// it. dayShiftLogout hands its content to the login page, and it holds a default-constructed value
// until someone sets it.
AfterStaffSignIn& dayShiftAfterSignIn() {
    static AfterStaffSignIn after;
    return after;
}

// ---- the guard ----

void DayShiftSessionGuard::handleFailure(QWidget* context, const QString& message, bool popContext) {
    // The alert goes first because popping may take the context with it. The pop happens on
    // request and where the navigator has something to go back to, so the last page stays in
    // place.
    dayShiftAlert(context, message);
    if (!popContext) return;
    if (zt_core::Navigator* navigator = zt_core::Navigator::of(context); navigator && navigator->canPop()) {
        navigator->pop();
    }
}

// Page and refusal are taken by value: a coroutine copies its parameters into its frame, and they
// have to survive the wait for the dialog. A reference to the caller's temporary string would
// dangle by the time it is shown.
QCoro::Task<bool> DayShiftSessionGuard::requireShift(QPointer<QWidget> page, QString refusal, bool popContext) {
    SessionManager& session = SessionManager::instance();
    auto asking = ShiftOpenCloseDialog::navigate(page, session.posDate());
    co_await std::move(asking);
    if (!page) co_return false;
    // The dialog's answer is not used; the session decides. Whatever way the dialog ended, a batch
    // id in the session means a shift is held, and a blank one means refusal.
    if (session.batchId().trimmed().isEmpty()) {
        handleFailure(page, refusal, popContext);
        co_return false;
    }
    // The app-wide holder learns of the new shift only when asked again.
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(page)) {
        if (auto* shifts = scope->holder<zt_auth::OpenShiftCubit>()) {
            zt_logging::runGuarded(shifts->getOpenShiftInfo(), kDayShiftTag);
        }
    }
    co_return true;
}

// Decides from three settings whether billing may start. enableShiftManagement above 0 wins: a
// batch is required and the day is not looked at. Otherwise manageStoreAndBatch above 0 requires a
// business day, and a batch too when optionalBatchOpen is 0. For example, flags 0, 1, 1 need the
// day alone; flags 0, 1, 0 need both; flags 0, 0, 0 let billing through at once.
QCoro::Task<bool> DayShiftSessionGuard::ensureDayAndShiftOpened(QWidget* context, bool popContext) {
    // The raw pointer is wrapped before the first wait. After a co_await the page may have been
    // closed, and only the guarded copy can tell.
    QPointer<QWidget> page(context);
    SessionManager& session = SessionManager::instance();
    const qint64 shiftManagement = dayShiftFlag("enableShiftManagement");
    const qint64 dayAndBatch = dayShiftFlag("manageStoreAndBatch");
    const qint64 optionalBatch = dayShiftFlag("optionalBatchOpen");
    const bool noBatch = session.batchId().trimmed().isEmpty();
    if (shiftManagement > 0) {
        if (!noBatch) co_return true;
        auto requiring = requireShift(page, QStringLiteral("An active shift must be open to perform billing."), popContext);
        co_return co_await std::move(requiring);
    }
    if (dayAndBatch > 0) {
        if (session.posDate().trimmed().isEmpty()) {
            // An empty date lets the dialog start from today and then take the date its day lookup
            // proposes.
            auto asking = DayOpenCloseDialog::navigate(page, QString());
            co_await std::move(asking);
            if (!page) co_return false;
            // The session is read again rather than trusting the answer: onOpenDay sets the date
            // there after the local table has been written.
            if (session.posDate().trimmed().isEmpty()) {
                handleFailure(page, QStringLiteral("The business day must be open to perform billing."), popContext);
                co_return false;
            }
        }
        // The batch id is read afresh instead of reusing noBatch, which was taken before the day
        // dialog ran and may be out of date.
        if (optionalBatch == 0 && session.batchId().trimmed().isEmpty()) {
            auto requiring = requireShift(page, QStringLiteral("An active batch must be open to perform billing."), popContext);
            co_return co_await std::move(requiring);
        }
    }
    co_return true;
}

// ---- the day dialog ----

QCoro::Task<bool> DayOpenCloseDialog::navigate(QWidget* context, QString posDate,
                                               std::optional<QString> initialRadioValue) {
    // Created without a parent and handed to showDialog. True comes back when a day was opened,
    // closed or reverted to the end of its chain; Cancel answers false and an ending without an
    // answer counts as false.
    auto* dialog = new DayOpenCloseDialog(std::move(posDate), std::move(initialRadioValue));
    auto showing = zt_core::AppNavigator::showDialog(context, dialog, false, 480);
    const QVariant answer = co_await std::move(showing);
    co_return answer.isValid() && answer.toBool();
}

DayOpenCloseDialog::DayOpenCloseDialog(QString posDate, std::optional<QString> initialRadioValue, QWidget* parent)
    : QWidget(parent), givenPosDate_(posDate.trimmed()) {
    setObjectName(QStringLiteral("dayOpenCloseDialog"));
    styleDayShiftCard(this);
    setFixedWidth(480);
    // Just the exact text "close" starts a closing dialog. Any other value, and none at all,
    // begins as opening until the day lookup says otherwise.
    initialClose_ = initialRadioValue && *initialRadioValue == QStringLiteral("close");
    // initialClose_ stays as the caller's wish, while closeSituation_ is what the dialog currently
    // does and may be changed by onDayInfo.
    closeSituation_ = initialClose_;
    // A provisional date so the row is never blank; a lookup that finds or proposes a day can
    // replace it.
    posDate_ = givenPosDate_.isEmpty() ? DateTimeUtils::getCurrentDateOnly() : givenPosDate_;

    dayInfo_ = new DayInfoCubit(this);
    openDay_ = new OpenDayCubit(this);
    revertOption_ = new GetRevertOptionCubit(this);
    radio_ = new DayRadioSelectionCubit(initialClose_ ? QStringLiteral("Close") : QStringLiteral("Open"), this);
    employees_ = new GetEmployeeCubit(this);
    validation_ = new EmployeeValidationCubit(this);
    // The slots are connected before the lookups at the end of the constructor start, since a
    // holder may change state as soon as it is asked and a change emitted earlier would be lost.
    connect(dayInfo_, &DayInfoCubit::stateChanged, this, &DayOpenCloseDialog::onDayInfo);
    connect(openDay_, &OpenDayCubit::stateChanged, this, &DayOpenCloseDialog::onOpenDay);
    connect(revertOption_, &GetRevertOptionCubit::stateChanged, this, &DayOpenCloseDialog::onRevertOption);
    connect(radio_, &DayRadioSelectionCubit::stateChanged, this, &DayOpenCloseDialog::refresh);
    connect(employees_, &GetEmployeeCubit::stateChanged, this, &DayOpenCloseDialog::onEmployees);
    connect(validation_, &EmployeeValidationCubit::stateChanged, this, &DayOpenCloseDialog::onValidation);

    // With no parent the texts are resolved from the dialog itself, which is the case when
    // navigate creates it.
    const auto texts = zt_widgets::textsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    title_ = dayShiftLabel(QString(), QStringLiteral("dayDialogTitle"), QStringLiteral("font-size: 18px; font-weight: 700;"), this);
    subtitle_ = dayShiftLabel(QString(), QStringLiteral("dayDialogSubtitle"), QStringLiteral("color: #737491;"), this);
    headerError_ = dayShiftBanner(QStringLiteral("dayDialogHeaderError"), this);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    column->addWidget(headerError_);
    dateRow(QStringLiteral("Today Date"), DateTimeUtils::formatReadableDateOnly(DateTimeUtils::getCurrentDateOnly()),
            QStringLiteral("dayDialogToday"), column, this);
    // The button is built before its row because dateRow places it beside the value label.
    pickDate_ = new QPushButton(QStringLiteral("Edit"), this);
    pickDate_->setObjectName(QStringLiteral("dayDialogPickDate"));
    pickDate_->setFlat(true);
    QPointer<DayOpenCloseDialog> self(this);
    connect(pickDate_, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->pickDate(), kDayShiftTag);
    });
    posDateLabel_ = dateRow(QStringLiteral("POS Date"), QString(), QStringLiteral("dayDialogPosDate"), column, this, pickDate_);

    operationRow_ = new QWidget(this);
    auto* operations = new QHBoxLayout(operationRow_);
    operations->setContentsMargins(0, 0, 0, 0);
    operations->addWidget(new QLabel(QStringLiteral("Operation Type"), operationRow_));
    openChoice_ = new QRadioButton(texts->open_day(), operationRow_);
    openChoice_->setObjectName(QStringLiteral("dayDialogChoiceOpen"));
    revertChoice_ = new QRadioButton(QStringLiteral("Revert Day"), operationRow_);
    revertChoice_->setObjectName(QStringLiteral("dayDialogChoiceRevert"));
    // The clicked signal is used, not toggled: setChecked does not emit clicked, so refresh can
    // set the two buttons from the state without feeding a choice back into radio_.
    connect(openChoice_, &QRadioButton::clicked, this, [this] { radio_->setRadioSelection(QStringLiteral("Open")); });
    connect(revertChoice_, &QRadioButton::clicked, this, [this] { radio_->setRadioSelection(QStringLiteral("Revert")); });
    operations->addWidget(openChoice_);
    operations->addWidget(revertChoice_);
    // Hidden until a revert is known to be possible; with nothing but opening on offer there is no
    // choice to make.
    operationRow_->hide();
    column->addWidget(operationRow_);

    column->addWidget(dayShiftLabel(QStringLiteral("Authorization Details"), QStringLiteral("dayDialogAuthorization"),
                                    QStringLiteral("font-weight: 600;"), this));
    employeeNote_ = dayShiftLabel(QString(), QStringLiteral("dayDialogEmployeeNote"), QStringLiteral("color: #737491;"), this);
    column->addWidget(employeeNote_);
    column->addWidget(dayShiftLabel(texts->select_employee(), QStringLiteral("dayDialogEmployeeLabel"),
                                    QStringLiteral("color: #737491;"), this));
    employeePicker_ = new QComboBox(this);
    employeePicker_->setObjectName(QStringLiteral("dayDialogEmployee"));
    employeePicker_->hide();
    // The name the field shows is the chosen employee: a name shown but not
    // taken would be refused as "Please select a valid employee".
    connect(employeePicker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Filling the combo box moves its current index and would run this handler halfway
        // through; onEmployees sets the employee itself once the list is complete.
        if (fillingEmployees_) return;
        const QVariant id = employeePicker_->itemData(index);
        // An index of -1, as after a clear, has no data. The employee chosen before is then kept
        // instead of being replaced by id 0.
        if (!id.isValid()) return;
        employee_ = zt_core::UserInfo{id.toLongLong(), employeePicker_->itemText(index)};
        // Whether a revert is offered is asked per employee, so a new choice invalidates the
        // previous answer.
        runRevertCheck();
    });
    column->addWidget(employeePicker_);
    password_ = passwordRow(texts->password(), QStringLiteral("dayDialogPassword"), column, this);
    column->addWidget(dayShiftLabel(texts->remark(), QStringLiteral("dayDialogRemarkLabel"), QStringLiteral("color: #737491;"), this));
    remark_ = new QLineEdit(this);
    remark_->setObjectName(QStringLiteral("dayDialogRemark"));
    column->addWidget(remark_);

    progress_ = dayShiftProgress(QStringLiteral("dayDialogProgress"), this);
    column->addWidget(progress_);
    auto* row = new QHBoxLayout();
    // The busy test repeats what the disabled button already shows, as the callback can also be
    // reached from the Escape handler.
    cancel_ = new zt_widgets::PrimaryOutlineButton(
        texts->cancel(), [self] { if (self && !self->busy_) zt_core::AppNavigator::pop(self, false); }, {}, this);
    cancel_->setObjectName(QStringLiteral("dayDialogCancel"));
    action_ = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Open"),
        [self] {
            // A second click or an Enter during a running chain must not start another one, which
            // could send the day twice.
            if (!self || self->busy_) return;
            // Busy is set before the check starts: a check that fails at once reaches
            // onValidation, which clears the flag again. Set afterwards, it would lock the dialog
            // with nothing left to unlock it.
            self->setBusy(true);
            self->validation_->localDayValidate(self->employee_, self->revertAvailable_, self->password_->text().trimmed(),
                                                self->remark_->text().trimmed(), self->operation());
        },
        {}, this);
    action_->setObjectName(QStringLiteral("dayDialogAction"));
    row->addWidget(cancel_, 1);
    row->addWidget(action_, 1);
    column->addLayout(row);
    validationError_ = dayShiftBanner(QStringLiteral("dayDialogValidationError"), this);
    column->addWidget(validationError_);
    // By keyboard: Enter in a field asks for the day, Escape is Cancel.
    zt_widgets::DialogKeys::install(
        this, [self] { if (self) self->action_->click(); }, [self] { if (self) self->cancel_->click(); });

    // Gives every label its first text from the initial states, before the two lookups can answer.
    refresh();
    zt_logging::runGuarded(dayInfo_->getDayInfo(false), kDayShiftTag);
    // The list is limited to staff with the permission to manage the day; the first of them
    // becomes the chosen employee.
    zt_logging::runGuarded(employees_->getEmployeeListByPermission(QStringLiteral("MANAGE_DAY")), kDayShiftTag);
}

// One of "Open", "Close" or "Revert". The same text is the button's caption, the operation given
// to the local check and the value compared in refresh, onRevertOption and perform, so a changed
// spelling has to change in all of them.
QString DayOpenCloseDialog::operation() const { return radio_->state().value; }

// Every setBusy(true) needs a matching release on each path that leaves the dialog open; the
// failure paths in onValidation, perform and onOpenDay provide it, and the success paths close the
// dialog instead.
void DayOpenCloseDialog::setBusy(bool busy) {
    busy_ = busy;
    // While a chain runs nothing may close the dialog: a dismissed dialog
    // would leave a day the session never learns of.
    setProperty("barrierLocked", busy);
    refresh();
}

// Rebuilds what the widgets show from the holders' states and the dialog's flags. Slots change the
// data and then call this, so it may run any number of times and in any order of events without
// piling up changes.
void DayOpenCloseDialog::refresh() {
    const auto texts = zt_widgets::textsOf(this);
    const bool revert = operation() == QStringLiteral("Revert");
    const DayInfoState& day = dayInfo_->state();
    const bool loading = std::holds_alternative<DayInfoLoading>(day);
    if (const auto* failed = std::get_if<DayInfoError>(&day)) {
        setBanner(headerError_, failed->message);
    } else {
        setBanner(headerError_, QString());
    }
    // The title is left blank during the lookup because it is not yet known whether the day is to
    // be opened or closed.
    title_->setText(loading ? QString() : (closeSituation_ ? texts->close_day() : texts->open_day()));
    subtitle_->setText(closeSituation_ ? QStringLiteral("Authenticate and confirm the active day before closing it.")
                                       : QStringLiteral("Authenticate and review dates before opening the business day."));
    QString shown = posDate_;
    // A revert reopens the day before the one proposed, so the row shows one day less: posDate_
    // 2024-03-01 appears as 2024-02-29. This affects the display alone; posDate_ keeps its value,
    // and perform takes the date of the revert from the last closed day's record.
    if (revert) {
        if (const auto parsed = DateTimeUtils::parseFlexibleDate(posDate_)) {
            shown = parsed->date().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        }
    }
    posDateLabel_->setText(DateTimeUtils::formatReadableDateOnly(shown));
    // The date can be chosen only when opening. A closing day and a reverted day already have
    // theirs.
    pickDate_->setVisible(!closeSituation_ && !revert);
    pickDate_->setEnabled(!busy_);
    // While a check runs revertAvailable_ is false for the moment, so the row is left as it is;
    // hiding it here would make it blink at every change of employee.
    if (!checkingRevert_) operationRow_->setVisible(!closeSituation_ && revertAvailable_);
    // The buttons exclude each other. Qt ignores an attempt to uncheck the checked one, but
    // checking the other then clears it, so this pair of calls ends right in both directions.
    openChoice_->setChecked(!revert);
    revertChoice_->setChecked(revert);
    action_->setText(operation());
    // The filled button draws its own label: the push button's text alone
    // would leave "Open" on a dialog that closes the day.
    if (auto* filled = qobject_cast<zt_widgets::ZtTextButton*>(action_); filled && filled->content() && filled->content()->label()) {
        filled->content()->label()->setText(operation());
    }
    const bool verifying = std::holds_alternative<EmployeeValidationLoading>(validation_->state());
    // The button is also disabled for the password check by its own state, not just by the busy
    // flag.
    action_->setEnabled(!busy_ && !verifying);
    cancel_->setEnabled(!busy_);
    progress_->setVisible(std::holds_alternative<OpenDayLoading>(openDay_->state()) || verifying);
}

// The state names say what can be done next: DayCloseState carries a day that is open and can be
// closed, DayOpenState a date proposed for opening. A dialog asked to close stays a closing dialog
// whatever the lookup finds; otherwise the state decides the mode.
void DayOpenCloseDialog::onDayInfo() {
    const DayInfoState& state = dayInfo_->state();
    if (initialClose_) {
        closeSituation_ = true;
        if (const auto* open = std::get_if<DayCloseState>(&state)) {
            // A date given by the caller wins over the record's date on screen. The record is
            // still kept, and perform takes the id and date of the request from it.
            if (givenPosDate_.isEmpty()) posDate_ = open->posDate;
            openDayRecord_ = open->day;
        }
        radio_->setRadioSelection(QStringLiteral("Close"));
    } else if (const auto* proposed = std::get_if<DayOpenState>(&state)) {
        closeSituation_ = false;
        posDate_ = proposed->posDate;
        radio_->setRadioSelection(QStringLiteral("Open"));
        // The check depends on the proposed date, so it is repeated now that the date is known; an
        // earlier one may have run with the provisional date.
        runRevertCheck();
    } else if (const auto* open = std::get_if<DayCloseState>(&state)) {
        closeSituation_ = true;
        posDate_ = open->posDate;
        openDayRecord_ = open->day;
        radio_->setRadioSelection(QStringLiteral("Close"));
    }
    refresh();
}

// Starts the question whether the last day may be reverted. With an employee chosen, the old offer
// is withdrawn and the wait is marked until onRevertOption answers. With none, the question is
// passed on without marking a wait, so refresh goes on managing the row.
void DayOpenCloseDialog::runRevertCheck() {
    checkingRevert_ = employee_.has_value();
    if (checkingRevert_) revertAvailable_ = false;
    zt_logging::runGuarded(revertOption_->getRevertOption(employee_,
                                                          closeSituation_ ? QStringLiteral("Close Day") : QStringLiteral("Open Day"),
                                                          posDate_),
                           kDayShiftTag);
}

void DayOpenCloseDialog::onRevertOption() {
    if (const auto* answer = std::get_if<RevertOptionResult>(&revertOption_->state())) {
        // An offer counts only while opening. If the dialog turned to closing during the check, a
        // late positive answer must not bring up the revert choice.
        revertAvailable_ = !closeSituation_ && answer->offered;
        checkingRevert_ = false;
        // If "Revert" was selected and the new answer no longer allows it, the choice falls back
        // to "Open"; otherwise the button would keep an operation whose row has disappeared.
        if (!revertAvailable_ && operation() == QStringLiteral("Revert")) radio_->setRadioSelection(QStringLiteral("Open"));
    } else if (std::holds_alternative<RevertOptionError>(revertOption_->state())) {
        // An error ends the wait and offers nothing new: for a chosen employee revertAvailable_
        // was already set to false when the check began.
        checkingRevert_ = false;
    }
    refresh();
}

// Picker and note take turns: both are cleared first, then the state brings back one of them.
// Loading, an error and an empty list give a note, a filled list gives the picker.
void DayOpenCloseDialog::onEmployees() {
    const auto texts = zt_widgets::textsOf(this);
    const GetEmployeeState& state = employees_->state();
    employeePicker_->hide();
    employeeNote_->setText(QString());
    if (std::holds_alternative<GetEmployeeLoading>(state)) {
        employeeNote_->setText(QStringLiteral("Loading..."));
    } else if (const auto* failed = std::get_if<GetEmployeeError>(&state)) {
        employeeNote_->setText(failed->message);
    } else if (const auto* loaded = std::get_if<GetEmployeeResult>(&state)) {
        if (loaded->employees.empty()) {
            employeeNote_->setText(texts->no_employee_available());
        } else {
            // Mutes the index handler for the clear and for the first addItem, which makes entry 0
            // current by itself.
            fillingEmployees_ = true;
            employeePicker_->clear();
            for (const auto& member : loaded->employees) employeePicker_->addItem(member.userName, member.userId);
            fillingEmployees_ = false;
            // The first one shown is the one chosen until another is picked.
            employee_ = zt_core::UserInfo{employeePicker_->itemData(0).toLongLong(), employeePicker_->itemText(0)};
            employeePicker_->show();
            // A day known to be open can't be reverted from here, so the check is skipped. If the
            // day lookup is still on its way, the check runs now and onDayInfo repeats it with the
            // proper date.
            if (!closeSituation_) runRevertCheck();
            zt_core::Navigator::focusFirstField(this);
        }
    }
    employeeNote_->setVisible(!employeeNote_->text().isEmpty());
}

// The busy flag spans the whole chain. A refusal releases it through the callback; an accepted
// password leaves it set and passes it to perform, and onOpenDay releases it or closes the dialog.
void DayOpenCloseDialog::onValidation() {
    const QString user = employee_ ? employee_->userName : QString();
    if (followValidation(*validation_, validationError_, password_, user, [this] { if (busy_) setBusy(false); })) {
        zt_logging::runGuarded(perform(), kDayShiftTag);
    }
    refresh();
}

QCoro::Task<void> DayOpenCloseDialog::pickDate() {
    QPointer<DayOpenCloseDialog> self(this);
    const auto parsed = DateTimeUtils::parseFlexibleDate(posDate_);
    const QDate today = DateTimeUtils::now().date();
    const QDate initial = parsed ? parsed->date() : today;
    // The last day offered is the end of next year as the calendar stands
    // today, not as the picked date stands: a date already picked in the
    // new year must not push the end a year further.
    auto picking = zt_core::DatePickerDialogUtils::showDatePickerDialog(this, false, initial, initial,
                                                                        QDate(today.year() + 1, 12, 31));
    const std::optional<QDate> picked = co_await std::move(picking);
    // A closed dialog and a picker left without a choice are both plain exits, and the date stays
    // as it was.
    if (!self || !picked) co_return;
    posDate_ = picked->toString(QStringLiteral("yyyy-MM-dd"));
    refresh();
}

// Builds one StoreDayRequest for the selected operation and hands it to openDay_. It does not wait
// for the outcome: that arrives as states in onOpenDay, so the coroutine ends as soon as the call
// is started.
QCoro::Task<void> DayOpenCloseDialog::perform() {
    QPointer<DayOpenCloseDialog> self(this);
    SessionManager& session = SessionManager::instance();
    // Taken once, so that the day's id and its opening time come from the same instant.
    const QString now = DateTimeUtils::getCurrentDate();
    const QString today = DateTimeUtils::getCurrentDateOnly();
    const QString user = employee_ ? employee_->userName : QString();
    const QString remarks = remark_->text().trimmed();
    const auto days = zt_core::CoreDependencyInjection::inject<DayInfoUseCase>();
    zt_core::StoreDayRequest request;
    request.remarks = remarks;
    if (operation() == QStringLiteral("Revert")) {
        auto reading = days->getLastClosedDay();
        const auto last = co_await std::move(reading);
        // The dialog may have been destroyed during the read; no member may be touched before this
        // test.
        if (!self) co_return;
        const auto* found = std::get_if<zt_core::Result<std::optional<zt_core::DaysInfoDto>>>(&last);
        // A failed read and a successful read without a record end alike: there is no day to
        // reopen, so the user is warned and the dialog is released for another choice.
        if (!found || !found->data) {
            dayShiftAlert(this, QStringLiteral("No previous closed day found to revert"), zt_core::AlertType::warning);
            setBusy(false);
            co_return;
        }
        const zt_core::DaysInfoDto& day = *found->data;
        // A revert repeats the identity and opening data of the closed day and adds who reverts it
        // and when. The date shown in the dialog is not part of it.
        request.dayID = day.dayID;
        request.deviceID = QString::number(day.deviceID);
        request.openingUser = day.openingUser;
        request.openingTimeLocal = day.openingTimeLocal;
        request.posDate = day.posDate;
        request.revertingUser = user;
        request.revertingTimeLocal = now;
        zt_logging::runGuarded(openDay_->makeDayRevert(request), kDayShiftTag);
        co_return;
    }
    if (!closeSituation_) {
        request.deviceID = session.deviceId().value_or(QString());
        request.openingUser = user;
        request.openingTimeLocal = now;
        // The id is derived from the opening time and the device, so deviceID has to be filled in
        // before this line.
        request.dayID = dayIdOf(now, request.deviceID);
        request.posDate = datePartOr(posDate_, today);
        zt_logging::runGuarded(openDay_->makeDayOpen(request), kDayShiftTag);
        co_return;
    }
    // The record is usually at hand from onDayInfo. It is read here if that lookup has not
    // answered, or failed, by the time the password was accepted.
    if (!openDayRecord_) {
        auto reading = days->getOpenDayInfo();
        const auto open = co_await std::move(reading);
        if (!self) co_return;
        if (const auto* found = std::get_if<zt_core::Result<std::optional<zt_core::DaysInfoDto>>>(&open)) {
            openDayRecord_ = found->data;
        }
    }
    request.closingUser = user;
    request.closingTimeLocal = now;
    if (openDayRecord_) {
        // Device and date come from the record, not from this till's session or the screen, so the
        // close refers to the day exactly as it was opened.
        request.dayID = openDayRecord_->dayID;
        request.deviceID = QString::number(openDayRecord_->deviceID);
        request.posDate = datePartOr(openDayRecord_->posDate, today);
    } else {
        // No row for the open day: the session's date stands for its id.
        const QString sessionDate = session.posDate();
        request.dayID = sessionDate.isEmpty() ? posDate_ : sessionDate;
        request.deviceID = session.deviceId().value_or(QString());
        request.posDate = posDate_;
    }
    zt_logging::runGuarded(openDay_->makeDayClose(request), kDayShiftTag);
}

// Each operation passes two stages, and each stage has a result and an error. A successful open
// goes OpenDayResult, then the local save, then OpenDayInsertResult, and only there does the
// session change. A failure at either stage shows its message and releases the dialog, so the user
// can try again with the entries kept.
void DayOpenCloseDialog::onOpenDay() {
    const auto texts = zt_widgets::textsOf(this);
    const OpenDayState& state = openDay_->state();
    SessionManager& session = SessionManager::instance();
    // Looked up while the dialog is still in the widget tree; after the pop the way up to the
    // navigator may be gone.
    QPointer<QWidget> root(rootNavigatorOf(this));
    const auto failed = [this](const QString& message) {
        dayShiftAlert(this, message);
        setBusy(false);
    };
    if (const auto* opened = std::get_if<OpenDayResult>(&state)) {
        // An answer alone is not success: opening needs status 1. With status 0, for instance,
        // nothing is saved and the text ends in "response status 0".
        if (opened->response.status == 1) {
            // The request itself is stored, so the table receives the same id, date and times that
            // were sent.
            zt_logging::runGuarded(openDay_->saveOpenDayInfoToLocalDb(opened->request), kDayShiftTag);
        } else {
            failed(QStringLiteral("Failed to open day: response status ") + QString::number(opened->response.status));
        }
    } else if (const auto* e1 = std::get_if<OpenDayError>(&state)) {
        failed(e1->message);
    } else if (const auto* recorded = std::get_if<OpenDayInsertResult>(&state)) {
        // The date comes from the saved record, and it is set before the pop so that a caller
        // waiting in ensureDayAndShiftOpened finds it when it resumes.
        session.setPosDate(recorded->posDate);
        zt_core::AppNavigator::pop(this, true);
        dayShiftAlert(root, texts->day_open_successfully(), zt_core::AlertType::success);
        // Leaves before the refresh at the end, since the dialog has just been popped.
        return;
    } else if (const auto* e2 = std::get_if<OpenDayInsertError>(&state)) {
        failed(e2->message);
    } else if (const auto* closed = std::get_if<CloseDayResult>(&state)) {
        if (closed->response.status) {
            zt_logging::runGuarded(openDay_->saveCloseDayInfoToLocalDb(closed->request), kDayShiftTag);
        } else {
            failed(QStringLiteral("Failed to close day"));
        }
    } else if (const auto* e3 = std::get_if<CloseDayError>(&state)) {
        failed(e3->message);
    } else if (std::holds_alternative<CloseDayUpdateResult>(state)) {
        // Cleared before the pop for the same reason as on opening: whoever waits for the dialog
        // reads the session next.
        session.removePosDate();
        zt_core::AppNavigator::pop(this, true);
        dayShiftAlert(root, texts->day_close_successfully(), zt_core::AlertType::success);
        // A closed day ends the staff session as well. The logout starts from the root because its
        // answer comes after this dialog has gone.
        dayShiftLogout(root, texts->failed_to_logout());
        return;
    } else if (const auto* e4 = std::get_if<CloseDayUpdateError>(&state)) {
        failed(e4->message);
    } else if (const auto* reverted = std::get_if<RevertDayResult>(&state)) {
        // The id of the day made invalid by the revert travels along with the request, as the
        // local save needs both.
        zt_logging::runGuarded(openDay_->saveRevertDayInfoToLocalDb(reverted->request, reverted->invalidDayId), kDayShiftTag);
    } else if (const auto* e5 = std::get_if<RevertDayError>(&state)) {
        failed(e5->message);
    } else if (const auto* revertRecorded = std::get_if<RevertDayInsertResult>(&state)) {
        session.setPosDate(revertRecorded->posDate);
        zt_core::AppNavigator::pop(this, true);
        dayShiftAlert(root, QStringLiteral("Day reverted successfully"), zt_core::AlertType::success);
        return;
    } else if (const auto* e6 = std::get_if<RevertDayInsertError>(&state)) {
        failed(e6->message);
    }
    refresh();
}

// ---- the shift dialog ----

QCoro::Task<bool> ShiftOpenCloseDialog::navigate(QWidget* context, QString posDate,
                                                 std::optional<QString> initialRadioValue,
                                                 std::optional<QString> userName) {
    // The answer is true after an opened shift. Cancel and a completed close both pop without a
    // value and so give false; a caller that wants to know whether a shift is held has to read the
    // session's batch id, as requireShift and closePreviousDay do.
    auto* dialog = new ShiftOpenCloseDialog(std::move(posDate), std::move(initialRadioValue), std::move(userName));
    auto showing = zt_core::AppNavigator::showDialog(context, dialog, true, 460);
    const QVariant answer = co_await std::move(showing);
    co_return answer.isValid() && answer.toBool();
}

ShiftOpenCloseDialog::ShiftOpenCloseDialog(QString posDate, std::optional<QString> initialRadioValue,
                                           std::optional<QString> userName, QWidget* parent)
    : QWidget(parent), initialRadioValue_(std::move(initialRadioValue)), userName_(std::move(userName)) {
    setObjectName(QStringLiteral("shiftOpenCloseDialog"));
    styleDayShiftCard(this);
    setMaximumWidth(460);
    SessionManager& session = SessionManager::instance();
    // The date is taken from the first source that has one: the caller, the session, then today.
    // The lookups may replace it later in refresh.
    QString initial = posDate.trimmed();
    if (initial.isEmpty()) initial = session.posDate().trimmed();
    selectedPosDate_ = initial.isEmpty() ? DateTimeUtils::getCurrentDateOnly() : DateTimeUtils::posDateOnly(initial);
    // With a value given, the mode is fixed: "close" closes and anything else opens. Without one,
    // refresh derives the mode from the shift's state.
    if (initialRadioValue_) openMode_ = *initialRadioValue_ != QStringLiteral("close");

    dayInfo_ = new DayInfoCubit(this);
    shifts_ = new zt_auth::OpenShiftCubit(this);
    validation_ = new EmployeeValidationCubit(this);
    shiftSetting_ = new zt_auth::GetShiftManagementSettingCubit({}, this);
    connect(dayInfo_, &DayInfoCubit::stateChanged, this, &ShiftOpenCloseDialog::refresh);
    connect(shifts_, &zt_auth::OpenShiftCubit::stateChanged, this, &ShiftOpenCloseDialog::onShift);
    connect(validation_, &EmployeeValidationCubit::stateChanged, this, &ShiftOpenCloseDialog::onValidation);
    connect(shiftSetting_, &zt_auth::GetShiftManagementSettingCubit::stateChanged, this,
            &ShiftOpenCloseDialog::onShiftSetting);

    const auto texts = zt_widgets::textsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    title_ = dayShiftLabel(QString(), QStringLiteral("shiftDialogTitle"), QStringLiteral("font-size: 18px; font-weight: 700;"), this);
    subtitle_ = dayShiftLabel(QString(), QStringLiteral("shiftDialogSubtitle"), QStringLiteral("color: #737491;"), this);
    column->addWidget(title_);
    column->addWidget(subtitle_);
    dateRow(QStringLiteral("Today Date"), DateTimeUtils::formatReadableDateOnly(DateTimeUtils::getCurrentDateOnly()),
            QStringLiteral("shiftDialogToday"), column, this);
    posDateLabel_ = dateRow(QStringLiteral("POS Date"), QString(), QStringLiteral("shiftDialogPosDate"), column, this);
    column->addWidget(dayShiftLabel(QStringLiteral("Username"), QStringLiteral("shiftDialogUserLabel"),
                                    QStringLiteral("color: #737491;"), this));
    column->addWidget(dayShiftLabel(resolvedUserName(), QStringLiteral("shiftDialogUser"), QStringLiteral("font-weight: 600;"), this));
    password_ = passwordRow(texts->password(), QStringLiteral("shiftDialogPassword"), column, this);
    // Focus given to the dialog as a whole lands in the password field, the one entry it asks for.
    setFocusProxy(password_);
    connect(password_, &QLineEdit::returnPressed, this, [self = QPointer<ShiftOpenCloseDialog>(this)] {
        if (self) zt_logging::runGuarded(self->submit(), kDayShiftTag);
    });

    // The holder's progress stands above the buttons: a lookup that never
    // answers must not take Cancel away.
    progress_ = dayShiftProgress(QStringLiteral("shiftDialogProgress"), this);
    column->addWidget(progress_);
    auto* row = new QHBoxLayout();
    QPointer<ShiftOpenCloseDialog> self(this);
    cancel_ = new zt_widgets::PrimaryOutlineButton(
        texts->cancel(), [self] { if (self && !self->busy_) zt_core::AppNavigator::pop(self); }, {}, this);
    cancel_->setObjectName(QStringLiteral("shiftDialogCancel"));
    done_ = new zt_widgets::PrimaryFilledButton(
        texts->done_button(), [self] { if (self) zt_logging::runGuarded(self->submit(), kDayShiftTag); }, {}, this);
    done_->setObjectName(QStringLiteral("shiftDialogDone"));
    // Shares the row with "Done" and takes its place while the password is checked, so the row
    // holds one of the two.
    doneProgress_ = dayShiftProgress(QStringLiteral("shiftDialogVerifying"), this);
    row->addWidget(cancel_, 1);
    row->addWidget(done_, 1);
    row->addWidget(doneProgress_, 1);
    column->addLayout(row);
    validationError_ = dayShiftBanner(QStringLiteral("shiftDialogValidationError"), this);
    column->addWidget(validationError_);

    refresh();
    zt_logging::runGuarded(dayInfo_->getDayInfo(false), kDayShiftTag);
    QPointer<zt_auth::OpenShiftCubit> shifts(shifts_);
    // The holder is passed as a parameter, not captured. The lambda is a temporary that dies at
    // the end of this statement, and captures live in the lambda, whereas parameters are copied
    // into the coroutine's frame and last through both waits.
    zt_logging::runGuarded(
        [](QPointer<zt_auth::OpenShiftCubit> holder) -> QCoro::Task<void> {
            if (!holder) co_return;
            // The two questions run one after the other. The first settles whether a shift is
            // open, the second brings the record itself, which closing needs; run together, the
            // poorer answer could arrive last and decide the state.
            auto checking = holder->checkIsShiftAlreadyOpen(false);
            co_await std::move(checking);
            if (!holder) co_return;
            auto reading = holder->getOpenShiftInfo();
            co_await std::move(reading);
        }(shifts),
        kDayShiftTag);
}

void ShiftOpenCloseDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Set when the dialog is shown, as a widget that is not yet visible cannot truly hold the
    // focus.
    password_->setFocus(Qt::OtherFocusReason);
}

// The name given by the caller goes first, then the session's user, then an empty text. Label,
// password check, requests and print all use this one method, so they name the same person.
QString ShiftOpenCloseDialog::resolvedUserName() const {
    if (userName_ && !userName_->isEmpty()) return *userName_;
    return SessionManager::instance().userName().value_or(QString());
}

void ShiftOpenCloseDialog::setBusy(bool busy) {
    busy_ = busy;
    // A call or a print in progress cannot be dismissed: the dialog must see
    // the session updated with what the table holds.
    setProperty("barrierLocked", busy);
    refresh();
}

// Besides the widgets this also settles the date and the mode, from the day's state first and the
// shift's state after it. A date from an active shift therefore overrides the one from the open
// day.
void ShiftOpenCloseDialog::refresh() {
    const QString today = DateTimeUtils::getCurrentDateOnly();
    if (const auto* open = std::get_if<DayCloseState>(&dayInfo_->state())) {
        selectedPosDate_ = datePartOr(open->posDate, today);
    }
    const zt_auth::OpenShiftState& state = shifts_->state();
    // During a chain the mode is frozen. The calls move shifts_ through further states, and one of
    // them could otherwise turn a close into an open halfway through.
    if (!busy_) {
        if (!initialRadioValue_) {
            if (const auto* current = std::get_if<zt_auth::ShiftCurrentState>(&state)) {
                // An open shift can be closed and a closed one opened, so the mode is the opposite
                // of the state.
                openMode_ = !current->isShiftOpen;
            } else if (const auto* info = std::get_if<zt_auth::OpenShiftInfo>(&state)) {
                // A record alone is not enough: one with isActive other than 1 is a past shift,
                // and the dialog offers to open a new one.
                if (info->shift && info->shift->isActive == 1) {
                    openMode_ = false;
                    // A record without a date falls back to today, not to the date shown before.
                    selectedPosDate_ = datePartOr(info->shift->posDate.value_or(QString()), today);
                } else {
                    openMode_ = true;
                }
            } else if (std::holds_alternative<zt_auth::ShiftCurrentErrorState>(state) ||
                       std::holds_alternative<zt_auth::OpenShiftInitial>(state)) {
                // A failed lookup, or none yet, leaves opening as the offer. Other states, such as
                // loading, keep the mode as it was.
                openMode_ = true;
            }
        } else if (const auto* info = std::get_if<zt_auth::OpenShiftInfo>(&state); info && info->shift) {
            // With the mode given by the caller the record contributes its date alone, and an
            // empty one leaves the current date.
            if (!info->shift->posDate.value_or(QString()).isEmpty()) selectedPosDate_ = DateTimeUtils::posDateOnly(*info->shift->posDate);
        }
    }
    title_->setText(openMode_ ? QStringLiteral("Open Shift") : QStringLiteral("Close Shift"));
    subtitle_->setText(openMode_ ? QStringLiteral("Authenticate to open the current shift.")
                                 : QStringLiteral("Authenticate to close the active shift."));
    posDateLabel_->setText(DateTimeUtils::formatReadableDateOnly(selectedPosDate_));
    const bool verifying = std::holds_alternative<EmployeeValidationLoading>(validation_->state());
    progress_->setVisible(std::holds_alternative<zt_auth::OpenShiftLoading>(state));
    done_->setVisible(!verifying);
    done_->setEnabled(!busy_);
    doneProgress_->setVisible(verifying);
    cancel_->setEnabled(!busy_);
}

// An accepted password leads to the optional cash count and then to the request. The dialog stays
// busy throughout; each early exit below that keeps it open has to release it.
void ShiftOpenCloseDialog::onValidation() {
    if (followValidation(*validation_, validationError_, password_, resolvedUserName(),
                         [this] { if (busy_) setBusy(false); })) {
        QPointer<ShiftOpenCloseDialog> self(this);
        // Guarded pointer as a parameter, not a capture, because the lambda object is gone before
        // the first wait is over.
        zt_logging::runGuarded(
            [](QPointer<ShiftOpenCloseDialog> dialog) -> QCoro::Task<void> {
                if (!dialog) co_return;
                const bool declare = CashDeclarationService::fromLocator().isCashDeclarationEnabledOnBatch();
                // Drops a count left from an attempt that failed later on, so an old amount cannot
                // slip into this request.
                dialog->cashDeclarationResult_.reset();
                if (declare) {
                    // The count is made before anything is sent, with the shift for comparison;
                    // the last argument is true when closing.
                    auto counting = CashDeclarationDialog::navigate(dialog->currentOpenShift_, dialog, !dialog->openMode_);
                    auto declared = co_await std::move(counting);
                    if (!dialog) co_return;
                    if (!declared) {
                        dialog->setBusy(false);  // cancelled: nothing sent, the password stays
                        co_return;
                    }
                    dialog->cashDeclarationResult_ = std::move(declared);
                }
                if (dialog->openMode_) {
                    auto building = dialog->setOpenBatch();
                    const zt_core::StoreShiftRequest request = co_await std::move(building);
                    if (!dialog) co_return;
                    // An empty device id is how setOpenBatch's request shows that the till is not
                    // identified. Nothing is sent, and the count is discarded at the next attempt.
                    if (request.deviceID.isEmpty()) {
                        dayShiftAlert(dialog, QStringLiteral("Device details are unavailable."));
                        dialog->setBusy(false);
                        co_return;
                    }
                    zt_logging::runGuarded(dialog->shifts_->makeShiftOpen(request), kDayShiftTag);
                } else if (dialog->currentOpenShift_) {
                    // The record must be present here, since setCloseBatch reads through it
                    // without a test of its own.
                    zt_logging::runGuarded(dialog->shifts_->makeShiftClose(dialog->setCloseBatch()), kDayShiftTag);
                } else {
                    // With no shift known there is nothing to close, so the dialog is merely
                    // handed back to the user.
                    dialog->setBusy(false);
                }
            }(self),
            kDayShiftTag);
    }
    refresh();
}

// Reached from the "Done" button and from Enter in the password field. The busy test lets the
// first one through, and the flag is set before the check because a refusal may come back at once
// and clear it.
QCoro::Task<void> ShiftOpenCloseDialog::submit() {
    if (busy_) co_return;
    setBusy(true);
    validation_->localShiftValidation(password_->text().trimmed());
    co_return;
}

// Collects what a new shift needs; the time zone is the part that may require a wait. It comes
// from the session's cached store data, then from the store repository, then from a fixed default.
// A blank zone counts as none at each stage.
QCoro::Task<zt_core::StoreShiftRequest> ShiftOpenCloseDialog::setOpenBatch() {
    QPointer<ShiftOpenCloseDialog> self(this);
    SessionManager& session = SessionManager::instance();
    const QString device = session.deviceId().value_or(QString());
    QString zone;
    if (const auto& meta = session.cachedMeta(); meta && !meta->store.timezone.trimmed().isEmpty()) {
        zone = meta->store.timezone;
    } else if (const auto store = session.storeID()) {
        // A failed lookup must not stop the shift from opening, so an exception just leaves the
        // zone empty for the default below.
        try {
            const auto stores = zt_core::CoreDependencyInjection::inject<zt_data_source::StoreRepository>();
            auto reading = stores->getStore(*store);
            const zt_core::StoreDetail detail = co_await std::move(reading);
            if (!detail.timezone.trimmed().isEmpty()) zone = detail.timezone;
        } catch (const std::exception&) {
        }
    }
    // For example, a session without cached data and a store record with a zone of spaces ends up
    // here with "Asia/Kolkata".
    if (zone.isEmpty()) zone = QStringLiteral("Asia/Kolkata");
    const QString start = DateTimeUtils::getCurrentDate();
    const QString posDate = self ? datePartOr(selectedPosDate_, DateTimeUtils::getCurrentDateOnly()) : QString();
    zt_core::StoreShiftRequest request = zt_auth::newShiftRequest(resolvedUserName(), start, device, zone, posDate);
    // These fields are touched only when a count was made; otherwise they keep what
    // newShiftRequest gave them.
    if (cashDeclarationResult_) {
        request.batchOpenTenderAmount = cashDeclarationResult_->declaredAmount;
        request.batchVariance = cashDeclarationResult_->variance;
        request.batchVarianceRemarks = cashDeclarationResult_->varianceRemarks;
        request.tenderDeclarations = cashDeclarationResult_->tenderDeclarations;
    }
    co_return request;
}

// Requires currentOpenShift_ to hold a value; onValidation tests this before the call. Identity,
// start, zone, opening amount and sales are carried over from the open record, so the close refers
// to the same shift. The user, the device and the closing time are those of this moment.
zt_core::StoreShiftRequest ShiftOpenCloseDialog::setCloseBatch() const {
    const zt_core::StoreShiftRequest& open = *currentOpenShift_;
    zt_core::StoreShiftRequest request;
    request.batchID = open.batchID;
    request.userName = resolvedUserName();
    request.startDateLocal = open.startDateLocal;
    request.closeDateLocal = DateTimeUtils::getCurrentDate();
    request.timezone = open.timezone;
    request.isActive = 1;
    request.deviceID = SessionManager::instance().deviceId().value_or(QString());
    request.batchOpenTenderAmount = open.batchOpenTenderAmount;
    request.batchSales = open.batchSales;
    request.posDate = open.posDate;  // its JSON form writes the date part
    request.batchVarianceRemarks = QString();
    if (cashDeclarationResult_) {
        // The counted sum goes into the closing amount here, while setOpenBatch puts it into the
        // opening amount; the opening sum above stays the one recorded at the start.
        request.batchCloseTenderAmount = cashDeclarationResult_->declaredAmount;
        request.batchVariance = cashDeclarationResult_->variance;
        request.batchVarianceRemarks = cashDeclarationResult_->varianceRemarks;
        request.tenderDeclarations = cashDeclarationResult_->tenderDeclarations;
    }
    return request;
}

// Follows the shift through the same two stages as the day: remote answer, local save, then the
// session. OpenShiftInfo stands apart, as it belongs to the lookup and brings the record that a
// close is built from.
void ShiftOpenCloseDialog::onShift() {
    const auto texts = zt_widgets::textsOf(this);
    const zt_auth::OpenShiftState& state = shifts_->state();
    SessionManager& session = SessionManager::instance();
    const auto failed = [this](const QString& message) {
        dayShiftAlert(this, message);
        setBusy(false);
    };
    if (const auto* info = std::get_if<zt_auth::OpenShiftInfo>(&state)) {
        // Assigned even when the lookup found no shift, which empties an earlier record so that no
        // close is built from it.
        currentOpenShift_ = info->shift;
    } else if (const auto* opened = std::get_if<zt_auth::OpenShiftResult>(&state)) {
        if (opened->response.duplicate == 1) {
            // A duplicate is reported but does not decide anything. With duplicate 1 and status 1
            // the user sees the warning and the shift is still saved and taken into the session.
            dayShiftAlert(this, texts->duplicate_shift_info(), zt_core::AlertType::warning);
        }
        if (opened->response.status == 1) {
            zt_logging::runGuarded(shifts_->saveOpenShiftInfoToLocalDb(opened->request), kDayShiftTag);
        } else {
            setBusy(false);
        }
    } else if (const auto* e1 = std::get_if<zt_auth::OpenShiftError>(&state)) {
        failed(e1->message);
    } else if (const auto* e2 = std::get_if<zt_auth::OpenShiftInsertError>(&state)) {
        failed(e2->message);
    } else if (const auto* recorded = std::get_if<zt_auth::OpenShiftInsertResult>(&state)) {
        // The table holds the shift now: so does the session, whatever
        // becomes of the dialog while the declaration prints.
        session.setPosDate(selectedPosDate_);
        session.setBatchId(recorded->batchID);
        zt_logging::runGuarded(afterOpenRecorded(recorded->batchID), kDayShiftTag);
    } else if (const auto* closed = std::get_if<zt_auth::CloseShiftResult>(&state)) {
        if (closed->response.status) {
            zt_logging::runGuarded(shifts_->saveCloseShiftInfoToLocalDb(closed->request), kDayShiftTag);
        } else {
            setBusy(false);
        }
    } else if (const auto* e3 = std::get_if<zt_auth::CloseShiftError>(&state)) {
        failed(e3->message);
    } else if (const auto* e4 = std::get_if<zt_auth::CloseShiftUpdateError>(&state)) {
        failed(e4->message);
    } else if (std::holds_alternative<zt_auth::CloseShiftUpdateResult>(state)) {
        // Cleared as soon as the table shows the shift as closed, before the print, so a dialog
        // lost during printing leaves no batch id behind.
        session.removeBatchId();
        zt_logging::runGuarded(afterCloseRecorded(), kDayShiftTag);
    }
    refresh();
}

// The print comes before the pop because its failure is reported on this dialog. A failed print
// does not undo the opening: the dialog still closes with true and the success notice follows.
QCoro::Task<void> ShiftOpenCloseDialog::afterOpenRecorded(QString) {
    QPointer<ShiftOpenCloseDialog> self(this);
    auto printing = printPendingCashDeclaration(true);
    co_await std::move(printing);
    if (!self) co_return;
    QPointer<QWidget> root(rootNavigatorOf(this));
    // The text is fetched before the pop, while the dialog can still resolve its language.
    const QString opened = zt_widgets::textsOf(this)->shift_open_successfully();
    zt_core::AppNavigator::pop(this, true);
    dayShiftAlert(root, opened, zt_core::AlertType::success);
}

QCoro::Task<void> ShiftOpenCloseDialog::afterCloseRecorded() {
    QPointer<ShiftOpenCloseDialog> self(this);
    auto printing = printPendingCashDeclaration(false);
    co_await std::move(printing);
    if (!self) co_return;
    // Set before the setting is asked for: onShiftSetting ignores answers that arrive without this
    // mark, and the answer may come at once.
    postCloseFlowPending_ = true;
    zt_logging::runGuarded(shiftSetting_->checkIsShiftManagementEnabled(), kDayShiftTag);
}

void ShiftOpenCloseDialog::onShiftSetting() {
    const zt_auth::GetShiftManagementSettingState& state = shiftSetting_->state();
    // Lets an answer through only for a close that has been recorded. States that are neither
    // enabled nor disabled start nothing and leave the mark in place for a later one.
    if (openMode_ || !postCloseFlowPending_) return;
    if (std::holds_alternative<zt_auth::ShiftManagementSettingEnabled>(state)) {
        zt_logging::runGuarded(postShiftCloseLogoutFlow(true), kDayShiftTag);
    } else if (std::holds_alternative<zt_auth::ShiftManagementSettingDisabled>(state)) {
        zt_logging::runGuarded(postShiftCloseLogoutFlow(false), kDayShiftTag);
    }
}

// Ends a closed shift in one of two ways. If shift management is off and a day is open, the user
// may go on to close the day; in all other cases, and if the user declines, the staff logout
// follows. Closing the day leads to a logout too, through onOpenDay.
QCoro::Task<void> ShiftOpenCloseDialog::postShiftCloseLogoutFlow(bool shiftManagement) {
    QPointer<ShiftOpenCloseDialog> self(this);
    // Cleared first, so a repeated answer from the setting cannot start the flow a second time
    // while the prompt is open.
    postCloseFlowPending_ = false;
    QPointer<QWidget> root(rootNavigatorOf(this));
    if (!shiftManagement && std::holds_alternative<DayCloseState>(dayInfo_->state())) {
        auto asking = showCloseDayPrompt(this);
        const bool closeDay = co_await std::move(asking);
        if (!self) co_return;
        if (closeDay) {
            // This dialog goes before the day dialog is opened on the root; the day dialog must
            // not hang on a widget about to be destroyed.
            zt_core::AppNavigator::pop(this);
            if (root) zt_logging::runGuarded(DayOpenCloseDialog::navigate(root, QString(), QStringLiteral("close")), kDayShiftTag);
            co_return;
        }
    }
    zt_core::AppNavigator::pop(this);
    dayShiftLogout(root, QStringLiteral("Failed to logout"));
}

// Prints the count of the shift just recorded, if there is one. Failures end in an alert and are
// not passed on, so both callers continue their flow whether or not paper came out.
QCoro::Task<void> ShiftOpenCloseDialog::printPendingCashDeclaration(bool opening) {
    if (!cashDeclarationResult_) co_return;
    QPointer<ShiftOpenCloseDialog> self(this);
    // Copied and cleared before the wait: the printer works on the frame's own copy, and a second
    // call finds nothing to print again.
    const zt_auth::CashDeclarationResult declared = *cashDeclarationResult_;
    cashDeclarationResult_.reset();
    CashDeclarationPrintOutcome outcome;
    // The printer is a replaceable hook that may be empty, in which case outcome keeps its default
    // values.
    if (const CashDeclarationPrinter& printer = cashDeclarationPrinter()) {
        try {
            auto printing = printer(opening, declared, resolvedUserName());
            outcome = co_await std::move(printing);
        } catch (const std::exception& e) {
            // An exception becomes an ordinary failed outcome with its text, so the alert below
            // covers both kinds of failure.
            outcome = {false, QString::fromUtf8(e.what())};
        }
    }
    if (!self || outcome.success) co_return;
    dayShiftAlert(this, outcome.message && !outcome.message->isEmpty()
                            ? *outcome.message
                            : QStringLiteral("Cash declaration print could not be completed."));
}

// ---- the previous day still open ----

QString toText(PreviousDayWarningAction action) {
    return action == PreviousDayWarningAction::closeDay ? QStringLiteral("PreviousDayWarningAction.closeDay")
                                                        : QStringLiteral("PreviousDayWarningAction.cancel");
}

// Cuts a date with or without a time to its first ten characters and writes it in English whatever
// the system's language: "2024-05-01 10:30:00" becomes "01 May, 2024". A text that is no date in
// that form is returned unchanged, so something is still shown.
QString previousDayText(const QString& date) {
    const QDate parsed = QDate::fromString(date.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!parsed.isValid()) return date;
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(parsed, QStringLiteral("dd MMMM, yyyy"));
}

// Three outcomes are kept apart: closeDay for true, cancel for false, and no value when the dialog
// ended without an answer. The dialog only asks; acting on the answer is up to the caller, for
// which closePreviousDay has the steps.
QCoro::Task<std::optional<PreviousDayWarningAction>> PreviousDayStillOpenWarningDialog::show(
    QWidget* context, std::optional<QString> userName, QString today, bool isShiftOpen, QString posDate) {
    auto* dialog = new PreviousDayStillOpenWarningDialog(posDate, today, isShiftOpen, userName);
    auto showing = zt_core::AppNavigator::showDialog(context, dialog, false, 460);
    const QVariant answer = co_await std::move(showing);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toBool() ? PreviousDayWarningAction::closeDay : PreviousDayWarningAction::cancel;
}

PreviousDayStillOpenWarningDialog::PreviousDayStillOpenWarningDialog(const QString& posDate, const QString& today,
                                                                     bool isShiftOpen,
                                                                     const std::optional<QString>& userName,
                                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("previousDayWarning"));
    styleDayShiftCard(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    column->addWidget(zt_widgets::widgetIcon(QStringLiteral("warning"), 40, 40, QColor(0xFFE65100u), this), 0,
                      Qt::AlignHCenter);
    column->addWidget(dayShiftLabel(QStringLiteral("Previous Day Is Still Open"), QStringLiteral("previousDayTitle"),
                                    QStringLiteral("font-size: 18px; font-weight: 700;"), this));
    column->addWidget(dayShiftLabel(QStringLiteral("The calendar date has changed, but the previous business day was not closed."),
                                    QStringLiteral("previousDayText"), QStringLiteral("color: #737491;"), this));
    // An empty name and no name are treated alike. The status row then reads "Open (Active)",
    // while a user called mira gives "Open (mira)".
    const QString owner = userName.value_or(QString()).isEmpty() ? QStringLiteral("Active") : *userName;
    const QString formatted = previousDayText(posDate);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("previousDayBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#previousDayBox { background: #F7F7FA; border-radius: 10px; }"));
    auto* rows = new QVBoxLayout(box);
    // Rows are built with the box as parent and added to its own layout, so they sit on its tinted
    // background and are destroyed with it.
    const auto addRow = [box, rows](const QString& label, const QString& value, const QString& name, const QString& style) {
        auto* row = new QHBoxLayout();
        row->addWidget(dayShiftLabel(label, name + QStringLiteral("Caption"), QStringLiteral("color: #737491;"), box), 1);
        auto* shown = dayShiftLabel(value, name, style, box);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(shown);
        rows->addLayout(row);
    };
    addRow(QStringLiteral("Open Business Day"), formatted, QStringLiteral("previousDayOpenDay"),
           QStringLiteral("color: #B26A00; font-weight: 700;"));
    addRow(QStringLiteral("Today's Calendar Date"), previousDayText(today), QStringLiteral("previousDayToday"),
           QStringLiteral("font-weight: 600;"));
    addRow(QStringLiteral("Shift Status"),
           isShiftOpen ? QStringLiteral("Open (") + owner + QStringLiteral(")") : QStringLiteral("Closed"),
           QStringLiteral("previousDayShift"),
           isShiftOpen ? QStringLiteral("color: #1B873F; font-weight: 700;") : QStringLiteral("font-weight: 600;"));
    column->addWidget(box);
    column->addWidget(dayShiftLabel(QStringLiteral("If you cancel, you will continue billing under the previous business day (") +
                                        formatted + QStringLiteral(")."),
                                    QStringLiteral("previousDayNote"), QStringLiteral("color: #737491;"), this));
    auto* row = new QHBoxLayout();
    QPointer<PreviousDayStillOpenWarningDialog> self(this);
    auto* cancel = new zt_widgets::PrimaryOutlineButton(
        zt_widgets::textsOf(this)->cancel(), [self] { if (self) zt_core::AppNavigator::pop(self, false); }, {}, this);
    cancel->setObjectName(QStringLiteral("previousDayCancel"));
    auto* closeDay = new zt_widgets::PrimaryFilledButton(
        QStringLiteral("Close Day"), [self] { if (self) zt_core::AppNavigator::pop(self, true); }, {}, this);
    closeDay->setObjectName(QStringLiteral("previousDayCloseDay"));
    row->addWidget(cancel, 1);
    row->addWidget(closeDay, 1);
    column->addLayout(row);
    // No field to fill: Enter is "Close Day", Escape is "Cancel".
    zt_widgets::DialogKeys::install(this, [closeDay] { closeDay->click(); }, [cancel] { cancel->click(); });
}

// True means the day itself was closed while the page is still there. With a shift open the method
// deals with the shift alone and gives false even after a successful close, because that dialog
// goes on to its own follow-up.
QCoro::Task<bool> closePreviousDay(QWidget* context, QString posDate, bool isShiftOpen) {
    QPointer<QWidget> page(context);
    SessionManager& session = SessionManager::instance();
    if (isShiftOpen) {
        auto closing = ShiftOpenCloseDialog::navigate(page, posDate, QStringLiteral("close"));
        co_await std::move(closing);
        if (!page) co_return false;
        // A shift still held was not closed; one that was closed went on to
        // its own day prompt or logout, so nothing more is asked here.
        if (!session.batchId().trimmed().isEmpty()) {
            dayShiftAlert(page, QStringLiteral("Active shift must be closed before closing the business day."),
                          zt_core::AlertType::warning);
        }
        co_return false;
    }
    auto closing = DayOpenCloseDialog::navigate(page, posDate, QStringLiteral("close"));
    const bool closed = co_await std::move(closing);
    // The page is needed just for the alert; without it the dialog's answer is passed on as it is.
    if (!page) co_return closed;
    if (!closed) {
        dayShiftAlert(page, QStringLiteral("Day could not be closed."), zt_core::AlertType::warning);
        co_return false;
    }
    session.removePosDate();
    co_return true;
}

// ---- the drawer entries ----

namespace {

// Installs a layout on the parent, and a widget takes only one, so it is called once per drawer
// entry. The caller fills the empty label in its refresh.
QLabel* drawerEntryLabel(const QString& name, QWidget* parent) {
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(16, 8, 16, 8);
    auto* label = dayShiftLabel(QString(), name, QStringLiteral("color: white; font-weight: 600;"), parent);
    row->addWidget(label, 1);
    return label;
}

// Pops the route that contains the entry, not simply the topmost one, so another route above the
// drawer isn't closed by mistake. Outside a navigator or a route it does nothing.
void closeDrawerOf(QWidget* entry) {
    if (zt_core::Navigator* navigator = zt_core::Navigator::of(entry)) {
        if (zt_core::Route* route = navigator->routeOf(entry); route && navigator->canPop()) navigator->popRoute(route);
    }
}

}  // namespace

// The two holders belong to the app scope and are shared with the rest of the app. Either may be
// absent; the entry then works from the session alone.
DayInfoWidget::DayInfoWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dayInfoWidget"));
    label_ = drawerEntryLabel(QStringLiteral("dayInfoText"), this);
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(parent)) {
        days_ = scope->holder<DayInfoCubit>();
        shifts_ = scope->holder<zt_auth::OpenShiftCubit>();
    }
    if (days_) connect(days_, &DayInfoCubit::stateChanged, this, &DayInfoWidget::refresh);
    if (shifts_) connect(shifts_, &zt_auth::OpenShiftCubit::stateChanged, this, &DayInfoWidget::refresh);
    refresh();
}

QString DayInfoWidget::text() const { return label_->text(); }

// The open day reported by the holder goes before the session's date, and without either the entry
// hides itself. A date of 2024-05-01 reads "POS Date - 01 May, 2024".
void DayInfoWidget::refresh() {
    QString posDate;
    if (const auto* open = days_ ? std::get_if<DayCloseState>(&days_->state()) : nullptr) {
        posDate = open->posDate;
    } else {
        posDate = SessionManager::instance().posDate();
    }
    label_->setText(posDate.isEmpty() ? QString() : QStringLiteral("POS Date - ") + previousDayText(posDate));
    setVisible(!posDate.isEmpty());
}

// Takes the most detailed source available: the shift record, then the plain open or closed state,
// then the session's batch id. Any record counts as an open shift here, without a look at
// isActive. Loading and error states fall through to the session.
bool DayInfoWidget::noShiftOpen() const {
    if (shifts_) {
        if (const auto* info = std::get_if<zt_auth::OpenShiftInfo>(&shifts_->state())) return !info->shift.has_value();
        if (const auto* current = std::get_if<zt_auth::ShiftCurrentState>(&shifts_->state())) return !current->isShiftOpen;
    }
    return SessionManager::instance().batchId().trimmed().isEmpty();
}

void DayInfoWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Root and answer are both taken before the drawer closes, since closing it may destroy this
    // entry. After closeDrawerOf no member is used.
    QPointer<QWidget> root(rootNavigatorOf(this));
    const bool mayClose = noShiftOpen();
    closeDrawerOf(this);
    if (!root) return;
    if (mayClose) {
        zt_logging::runGuarded(DayOpenCloseDialog::navigate(root, QString(), QStringLiteral("close")), kDayShiftTag);
    } else {
        // A day cannot be closed over a running shift, so the press ends in a notice and no dialog
        // opens.
        dayShiftAlert(root, zt_widgets::textsOf(root.data())->please_close_all_open_shift_first());
    }
}

ShiftInfoWidget::ShiftInfoWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shiftInfoWidget"));
    label_ = drawerEntryLabel(QStringLiteral("shiftInfoText"), this);
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(parent)) shifts_ = scope->holder<zt_auth::OpenShiftCubit>();
    if (shifts_) {
        connect(shifts_, &zt_auth::OpenShiftCubit::stateChanged, this, [this] {
            // The plain state says that a shift is open but the label needs the user's name, which
            // refresh reads from the full record. The record arrives as a different state, so this
            // request does not trigger itself again.
            if (const auto* current = std::get_if<zt_auth::ShiftCurrentState>(&shifts_->state()); current && current->isShiftOpen) {
                zt_logging::runGuarded(shifts_->getOpenShiftInfo(), kDayShiftTag);
            }
            refresh();
        });
    }
    refresh();
}

QString ShiftInfoWidget::text() const { return label_->text(); }

void ShiftInfoWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The record is asked for at most once per widget, at its first showing, and not at all if the
    // holder already has it. Later changes arrive through stateChanged.
    if (asked_ || !shifts_) return;
    asked_ = true;
    if (!std::holds_alternative<zt_auth::OpenShiftInfo>(shifts_->state())) {
        zt_logging::runGuarded(shifts_->getOpenShiftInfo(), kDayShiftTag);
    }
}

// An active shift shows the name of the user who holds it, which may differ from the one signed
// in. Without such a record, a batch id in the session lets the signed-in user stand in. With
// neither, or with an empty name, the entry is hidden.
void ShiftInfoWidget::refresh() {
    QString name;
    const auto* info = shifts_ ? std::get_if<zt_auth::OpenShiftInfo>(&shifts_->state()) : nullptr;
    if (info && info->shift && info->shift->isActive == 1) {
        name = info->shift->userName;
    } else if (!SessionManager::instance().batchId().isEmpty()) {
        name = SessionManager::instance().userName().value_or(QString());
    }
    label_->setText(name.isEmpty() ? QString() : QStringLiteral("Shift - @") + name);
    setVisible(!name.isEmpty());
}

// The root is looked up before the drawer closes, as the entry may go with it. The dialog is
// opened with its mode fixed to closing, and an empty date makes it use the session's.
void ShiftInfoWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    QPointer<QWidget> root(rootNavigatorOf(this));
    closeDrawerOf(this);
    if (root) {
        zt_logging::runGuarded(ShiftOpenCloseDialog::navigate(root, QString(), QStringLiteral("close")), kDayShiftTag);
    }
}

}  // namespace rodi

#include "moc_day_shift_dialogs.cpp"
