/*
 * Decides whether a guarded action may go ahead and, where the signed-in employee's own rights do
 * not settle it, lets another employee authorise by password. ensure() checks the session user
 * first, can then test that somebody is able to authorise, and last opens the dialog. show() and
 * showForRoles() differ in how they gather the candidates and meet in permissionGateAsk(), which
 * pushes the dialog and waits for its route's result. The dialog answers with a user id, which is
 * mapped back to one of the offered employees. Pages and dialogs can be destroyed during a wait,
 * so they are held in QPointer.
 */
#include "rodi/app/utils/helpers/permission_gate.h"

#include "rodi/domain/usecases/permissions/permission_rules.h"
#include "rodi/domain/usecases/use_case_support.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>
#include <QVBoxLayout>

#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/services/device_helper.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/completer_popup.h"
#include "zt_widgets/textfields/form_elements.h"

namespace rodi {

namespace {

const QString kPermissionTag = QStringLiteral("PermissionGate");

std::shared_ptr<zt_data_source::UserRepository> permissionGateUsers() {
    return zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
}

std::shared_ptr<zt_auth::GetEmployeeByPermissionUseCase> permissionGateLookup() {
    return std::make_shared<zt_auth::GetEmployeeByPermissionUseCase>(
        permissionGateUsers(), zt_core::CoreDependencyInjection::inject<zt_database::EmployeeDao>());
}

// The pointer leads into the resource itself, so it is valid only as long as r is; null means that
// r holds no error.
template <typename T>
const QString* permissionGateError(const zt_core::Resource<T>& r) {
    if (const auto* e = std::get_if<zt_core::Error<T>>(&r)) return &e->message;
    return nullptr;
}

// Who may authorise, or the failure's text.
struct PermissionGateAuthorisers {
    // The people to offer: the holders themselves for an ordinary key, or what
    // authorisingEmployees() picks from everyone and the holders for an inverted one.
    std::vector<zt_core::UserInfo> employees;
    // When set, the look-up failed and the three lists are empty.
    std::optional<QString> failure;
    // Filled for an inverted key only; for an ordinary key it stays empty although the full list
    // was read.
    std::vector<zt_core::UserInfo> all;
    std::vector<zt_core::UserInfo> holders;
};

// Both lists are read, one after the other, before either failure is judged. The parameters are
// taken by value because the coroutine's frame must own them across its waits.
QCoro::Task<PermissionGateAuthorisers> permissionGateAuthorisers(
    std::shared_ptr<zt_auth::GetEmployeeByPermissionUseCase> lookup, QString key, bool inverted) {
    auto readAll = lookup->getAllEmployee();
    const auto all = co_await std::move(readAll);
    auto readHolders = lookup->getEmployeeByPermission(key);
    const auto holders = co_await std::move(readHolders);
    const QString* allFailed = permissionGateError(all);
    const QString* holdersFailed = permissionGateError(holders);
    // Two failures give one general text, while a failure of the holders alone keeps its own
    // message.
    if (allFailed && holdersFailed) co_return PermissionGateAuthorisers{{}, QStringLiteral("Failed to fetch employees")};
    if (holdersFailed) co_return PermissionGateAuthorisers{{}, *holdersFailed};
    const auto& held = std::get<zt_core::Result<std::vector<zt_core::UserInfo>>>(holders).data;
    // An ordinary key does not need the full list, so a failure to read that list is passed over
    // here and reported only on the inverted path below.
    if (!inverted) co_return PermissionGateAuthorisers{held, std::nullopt, {}, held};
    if (allFailed) co_return PermissionGateAuthorisers{{}, *allFailed};
    const auto& everyone = std::get<zt_core::Result<std::vector<zt_core::UserInfo>>>(all).data;
    co_return PermissionGateAuthorisers{zt_auth::authorisingEmployees(everyone, held, true), std::nullopt, everyone,
                                        held};
}

}  // namespace

namespace {

// The dialog over the screen with the employees that may authorise; the
// chosen one, or none when it was cancelled.
QCoro::Task<std::optional<zt_core::UserInfo>> permissionGateAsk(
    QPointer<QWidget> page, QString title, QString message, std::vector<zt_core::UserInfo> employees,
    std::shared_ptr<zt_auth::GetEmployeeByPermissionUseCase> lookup, bool roleDialog = false) {
    zt_core::Navigator* navigator = zt_core::Navigator::of(page);
    // With no navigator to push on, the answer is the same as for a cancelled dialog.
    if (!navigator) co_return std::nullopt;
    auto* dialog = new PermissionAuthDialog(title, message, employees, lookup, page);
    dialog->setRoleDialog(roleDialog);
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::dialog;
    options.barrierDismissible = false;
    options.panelWidth = 400;
    zt_core::Route* route = navigator->pushOverlay(dialog, options);
    auto answering = zt_core::Navigator::result(route);
    const QVariant answer = co_await std::move(answering);
    // Cancel and Escape pop the dialog without a value, which arrives as an invalid QVariant; a
    // proven password pops the employee's id.
    if (!answer.isValid()) co_return std::nullopt;
    const qint64 id = answer.toLongLong();
    // The id is matched against the list that was offered, so a popped 42 returns the entry whose
    // userId is 42, and an id outside the list counts as no authorisation.
    for (const auto& e : employees) {
        if (e.userId == id) co_return e;
    }
    co_return std::nullopt;
}

}  // namespace

QCoro::Task<bool> PermissionGate::ensure(QWidget* context, QString message, QString key, PermissionGateOptions options) {
    QPointer<QWidget> page(context);
    // The lambda's references stay valid across the waits because page and the by-value options
    // both live in the coroutine's frame. A mountedCheck can only narrow the test: the page itself
    // must exist in either case.
    const auto mounted = [&page, &options] { return page && (!options.mountedCheck || options.mountedCheck()); };
    const auto users = permissionGateUsers();
    // A missing id is still passed to the check, and permissionGateStep() gets its presence as a
    // separate flag, so "nobody signed in" and "key not held" stay two different cases.
    const std::optional<qint64> userId = sessionUserIdNumber();
    auto checking = zt_auth::VerifyEmployeePermissionUseCase(users).call(userId, key);
    const zt_core::Resource<bool> check = co_await std::move(checking);
    if (!mounted()) co_return false;
    // The error branch has to leave first: std::get below throws when the resource does not hold a
    // Result.
    if (const QString* failed = permissionGateError(check)) {
        zt_core::showSnackBar(page, *failed);
        co_return false;
    }
    const bool held = std::get<zt_core::Result<bool>>(check).data;
    if (permissionGateStep(userId.has_value(), held, options.inverted, options.enforceWhenMissing) ==
        PermissionGateStep::pass) {
        co_return true;
    }
    // This look-up serves only to refuse early with the caller's own text; show() reads the
    // employees again for the dialog. Without that text the step is skipped and show() falls back
    // to its general message.
    if (options.noEmployeeMessage) {
        auto lookup = permissionGateLookup();
        auto finding = permissionGateAuthorisers(lookup, key, options.inverted);
        const PermissionGateAuthorisers found = co_await std::move(finding);
        if (!mounted()) co_return false;
        if (found.failure) {
            zt_core::showSnackBar(page, *found.failure);
            co_return false;
        }
        if (!hasEligibleEmployee(found.all, found.holders, options.inverted)) {
            zt_core::showSnackBar(page, *options.noEmployeeMessage);
            co_return false;
        }
    }
    // show() takes "allowed", the opposite of "inverted", and turns it back for its look-up:
    // inverted true becomes allowed false here and inverted true again there.
    auto asking = PermissionAuthDialog::show(page, message, key, QStringLiteral("Additional Authentication"),
                                             !options.inverted, options.noEmployeeMessage);
    const std::optional<zt_core::UserInfo> authorised = co_await std::move(asking);
    // An authorisation that arrives after the asking screen has gone still answers false, so the
    // guarded action does not run for a closed page.
    co_return authorised.has_value() && mounted();
}

// Makes its own look-up, so it can be called without ensure(). A page closed during the look-up
// ends it silently, whereas a failure or an empty list is told to the user before none is
// returned.
QCoro::Task<std::optional<zt_core::UserInfo>> PermissionAuthDialog::show(QWidget* context, QString message,
                                                                         QString permissionName, QString title,
                                                                         bool allowed,
                                                                         std::optional<QString> noEmployeeMessage) {
    QPointer<QWidget> page(context);
    auto lookup = permissionGateLookup();
    auto finding = permissionGateAuthorisers(lookup, permissionName, !allowed);
    const PermissionGateAuthorisers found = co_await std::move(finding);
    if (!page) co_return std::nullopt;
    if (found.failure) {
        zt_core::showSnackBar(page, *found.failure);
        co_return std::nullopt;
    }
    if (found.employees.empty()) {
        zt_core::showSnackBar(page, noEmployeeMessage.value_or(zt_widgets::textsOf(page)->no_employee_available()));
        co_return std::nullopt;
    }
    auto asking = permissionGateAsk(page, title, message, found.employees, lookup);
    co_return co_await std::move(asking);
}


// The candidates come from their roles and not from a permission key. A permission look-up is
// still handed to the dialog, because its local password check goes through that object.
QCoro::Task<std::optional<zt_core::UserInfo>> PermissionAuthDialog::showForRoles(QWidget* context, QString message) {
    QPointer<QWidget> page(context);
    GetEmployeesByRoleUseCase roles(permissionGateUsers());
    auto finding = roles.call();
    const zt_core::Resource<std::vector<zt_core::UserInfo>> found = co_await std::move(finding);
    if (!page) co_return std::nullopt;
    if (const QString* failed = permissionGateError(found)) {
        zt_core::showSnackBar(page, *failed);
        co_return std::nullopt;
    }
    const auto& employees = std::get<zt_core::Result<std::vector<zt_core::UserInfo>>>(found).data;
    if (employees.empty()) {
        zt_core::showSnackBar(page, QStringLiteral("No Admin or Manager is available to authorise this action."));
        co_return std::nullopt;
    }
    // The final true marks a role dialog, which opens the token route in confirm().
    auto asking =
        permissionGateAsk(page, QStringLiteral("Order Locked"), message, employees, permissionGateLookup(), true);
    co_return co_await std::move(asking);
}

// Builds the dialog from top to bottom and starts with nobody selected. From then on selected_
// changes only through the employee field's onChanged, so confirm() can rely on it matching the
// last reported text.
PermissionAuthDialog::PermissionAuthDialog(const QString& title, const QString& message,
                                           std::vector<zt_core::UserInfo> employees,
                                           std::shared_ptr<zt_auth::GetEmployeeByPermissionUseCase> validation,
                                           QWidget* parent)
    : QWidget(parent), employees_(std::move(employees)), validation_(std::move(validation)) {
    setObjectName(QStringLiteral("permissionAuthDialog"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The rule
    // names the object, so the white is not passed on to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#permissionAuthDialog { background: white; }"));
    const auto texts = zt_widgets::textsOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("permissionAuthTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #1D1D1F;"));
    column->addWidget(heading);
    if (!message.isEmpty()) {
        auto* text = new QLabel(message, this);
        // Plain text shows the caller's message literally; the label's default would render
        // anything that looks like markup.
        text->setTextFormat(Qt::PlainText);
        text->setObjectName(QStringLiteral("permissionAuthMessage"));
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("font-size: 13px; color: #737491;"));
        column->addWidget(text);
    }

    zt_widgets::InputField::Options pick;
    pick.hint = texts->search();
    pick.onChanged = [this](const QString& typed) { selectTyped(typed); };
    employee_ = new zt_widgets::InputField(texts->select_employee(), pick, this);
    employee_->setObjectName(QStringLiteral("permissionAuthEmployee"));
    QStringList names;
    for (const auto& e : employees_) names << e.userName;
    auto* completer = new QCompleter(new QStringListModel(names, this), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // Matches anywhere in a name, so typing "min" suggests "Admin". The suggestion is only an aid:
    // selectTyped() still wants the complete name.
    completer->setFilterMode(Qt::MatchContains);
    employee_->lineEdit()->setCompleter(completer);
    zt_widgets::useHouseSuggestionList(completer, employee_->lineEdit());
    column->addWidget(employee_);

    // Holds whether the password is readable, hidden at first. The field's toggle flips it, and
    // the handler below turns the value into an echo mode without touching the typed text.
    auto* shown = new zt_widgets::ObservableFlag(false, this);
    zt_widgets::InputField::Options secret;
    secret.obscure = true;
    secret.visibilityToggle = shown;
    password_ = new zt_widgets::InputField(texts->password(), secret, this);
    password_->setObjectName(QStringLiteral("permissionAuthPassword"));
    connect(shown, &zt_widgets::ObservableFlag::changed, this, [this, shown] {
        password_->lineEdit()->setEchoMode(shown->value() ? QLineEdit::Normal : QLineEdit::Password);
    });
    column->addWidget(password_);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The button callbacks go through this guarded pointer, so a click that arrives after the
    // dialog's destruction does nothing.
    QPointer<PermissionAuthDialog> self(this);
    zt_widgets::ButtonOptions destructive;
    destructive.state = zt_widgets::ButtonState::destructive;
    auto* cancel = new zt_widgets::SecondaryButton(
        texts->cancel(), [self] { if (self) zt_core::AppNavigator::pop(self); }, destructive, this);
    cancel->setObjectName(QStringLiteral("permissionAuthCancel"));
    auto* confirm = new zt_widgets::PrimaryFilledButton(
        zt_widgets::textsOf(this)->confirm(), [self] { if (self) zt_logging::runGuarded(self->confirm(), kPermissionTag); }, {},
        this);
    confirm->setObjectName(QStringLiteral("permissionAuthConfirm"));
    // Kept so that a running check can disable the button, or hide it on the token route, and
    // bring it back afterwards.
    confirm_ = confirm;
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    column->addLayout(row);
}

// Key_Return is the main key and Key_Enter the one on the keypad, so both are tested. Handled keys
// are accepted, which keeps them from travelling on to the widgets behind the dialog.
void PermissionAuthDialog::keyPressEvent(QKeyEvent* event) {
    // The dialog does not close on a tap beside it, but the keyboard alone
    // must be able to cancel it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // A running check ends by popping the dialog or showing its message, so Escape must not
        // close the dialog in the middle of it.
        if (!checking_) zt_core::AppNavigator::pop(this);
        return;
    }
    // Enter in a field (the line edits pass it on) confirms, as the button does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        zt_logging::runGuarded(confirm(), kPermissionTag);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PermissionAuthDialog::selectTyped(const QString& text) {
    // Only a whole name selects: a part of one must be completed or chosen.
    const QString typed = text.trimmed().toLower();
    // Cleared before the search, so text that matches nobody leaves no earlier choice behind. With
    // an employee "Admin", typing " ADMIN " selects, and cutting it down to "Admi" deselects
    // again.
    selected_.reset();
    for (const auto& e : employees_) {
        if (e.userName.toLower() == typed) {
            // Where two employees' names differ only in case, or not at all, the first in the list
            // is taken.
            selected_ = e;
            return;
        }
    }
}

// Reached from the button and from Enter. Disabling the button does not stop the key, so checking_
// is what keeps a second check from starting while one is under way.
QCoro::Task<void> PermissionAuthDialog::confirm() {
    if (checking_) co_return;
    const auto texts = zt_widgets::textsOf(this);
    if (!selected_) {
        zt_core::showSnackBar(this, texts->select_a_valid_employee());
        co_return;
    }
    // Trimmed before the test, so a password of blanks alone counts as missing, and blanks around
    // a real one are not sent to the check.
    const QString password = password_->lineEdit()->text().trimmed();
    if (password.isEmpty()) {
        zt_core::showSnackBar(this, texts->please_enter_password());
        co_return;
    }
    // All three conditions must hold for the token route; if one fails, the password is checked
    // locally below. checking_ is still false at this point because confirmWithTavoro() sets and
    // clears it itself.
    if (roleDialog_ && zt_core::doDoreroRir() &&
        zt_core::CoreDependencyInjection::locator().isRegistered<zt_auth::TavoroTokenAuthUseCase>()) {
        auto proving = confirmWithTavoro(password);
        co_await std::move(proving);
        co_return;
    }
    QPointer<PermissionAuthDialog> self(this);
    checking_ = true;
    confirm_->setEnabled(false);
    auto checking = validation_->validateSelectedUserPassword(password, selected_->userName);
    const zt_core::Resource<zt_core::UserInfo> answer = co_await std::move(checking);
    // The dialog may have been destroyed during the check, and then none of its members may be
    // touched, not even to reset checking_.
    if (!self) co_return;
    checking_ = false;
    confirm_->setEnabled(true);
    if (const QString* failed = permissionGateError(answer)) {
        zt_core::showSnackBar(this, *failed);
        co_return;
    }
    // The id is taken from the validated answer and not from selected_, which can change while the
    // check runs because the fields stay editable.
    zt_core::AppNavigator::pop(this, QVariant::fromValue(std::get<zt_core::Result<zt_core::UserInfo>>(answer).data.userId));
}

// Needs a selected employee, which confirm() has tested before calling. An error answer and a
// reply without a token both keep the dialog open with a message.
QCoro::Task<void> PermissionAuthDialog::confirmWithTavoro(QString password) {
    QPointer<PermissionAuthDialog> self(this);
    // The name and the employee are copied before the first wait: typing during the request can
    // reset selected_, and the dialog must answer for the person whose password was sent.
    const QString userName = selected_->userName;
    const std::optional<zt_core::UserInfo> employee = selected_;
    checking_ = true;
    confirm_->setVisible(false);
    std::optional<QString> failure;
    bool proven = false;
    try {
        auto reading = zt_core::DeviceHelper::findDeviceInfo();
        const zt_core::DeviceInfo device = co_await std::move(reading);
        zt_auth::TavoroTokenRequest grant;
        grant.grantType = QStringLiteral("password");
        grant.userName = userName;
        grant.password = password;
        grant.deviceId = device.serialNumber;
        auto useCase = zt_core::CoreDependencyInjection::inject<zt_auth::TavoroTokenAuthUseCase>();
        auto asking = useCase->getTavoroToken(std::move(grant));
        const zt_core::Resource<zt_auth::TavoroTokenResponse> answer = co_await std::move(asking);
        if (const QString* failed = permissionGateError(answer)) {
            failure = *failed;
        } else {
            // The token only proves the password: it is neither kept nor logged.
            const auto& reply = std::get<zt_core::Result<zt_auth::TavoroTokenResponse>>(answer).data;
            // A successful reply is not enough by itself: without a token in it the password
            // counts as unproven and the reply's own message is shown.
            proven = !reply.token.isEmpty();
            if (!proven) failure = reply.message;
        }
    } catch (...) {
        // Restores the dialog before the exception travels on. If checking_ stayed true, the
        // button, Enter and Escape would all be ignored from then on.
        if (self) {
            checking_ = false;
            confirm_->setVisible(true);
        }
        throw;
    }
    if (!self) co_return;
    checking_ = false;
    confirm_->setVisible(true);
    if (proven) {
        zt_core::AppNavigator::pop(this, QVariant::fromValue(employee->userId));
        co_return;
    }
    zt_core::showSnackBar(this, failure.value_or(QString()));
}

}  // namespace rodi

#include "moc_permission_gate.cpp"
