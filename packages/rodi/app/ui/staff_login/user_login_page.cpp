#include "rodi/app/ui/staff_login/user_login_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/common/brand_panel.h"
#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "rodi/app/ui/staff_login/shift_dialogs.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/staff_use_cases.h"
#include "zt_auth/tavoro/tavoro_sign_in.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/app_logo.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/textfields/search_field.h"

namespace rodi {

namespace {

const QString kStaffLoginTag = QStringLiteral("UserLoginPage");

void staffLoginAlert(QWidget* context, const QString& message, zt_core::AlertType type) {
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, message, options);
}

bool staffLoginIsSiblingApp() {
    return zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir();
}

}  // namespace

void UserLoginPage::navigate(QWidget* context, AfterStaffSignIn afterSignIn) {
    zt_core::PushOptions options;
    options.clearStack = true;
    options.routeName = QStringLiteral("/employee-login");
    zt_core::AppNavigator::openPush(context, new UserLoginPage(std::move(afterSignIn)), options);
}

std::vector<zt_core::UserInfo> UserLoginPage::suggestionsFor(const std::vector<zt_core::UserInfo>& employees,
                                                             const QString& typed) {
    std::vector<zt_core::UserInfo> out;
    if (typed.isEmpty()) return out;
    const QString needle = typed.toLower();
    for (const zt_core::UserInfo& employee : employees) {
        if (employee.userName.toLower().contains(needle)) out.push_back(employee);
    }
    return out;
}

QStringList UserLoginPage::infoLines(const QString& storeNamePreference, const std::optional<zt_core::SessionMeta>& meta,
                                     std::optional<qint64> chainId, std::optional<qint64> storeId,
                                     const std::optional<QString>& deviceId) {
    QString store = storeNamePreference;
    if (store.isEmpty() && meta) store = meta->store.storeName;
    if (store.isEmpty()) store = QStringLiteral("-");
    QString chain = meta ? meta->chain.name : QString();
    if (chain.isEmpty()) chain = chainId ? QStringLiteral("Chain ") + QString::number(*chainId) : QStringLiteral("-");
    QString storeText = meta && meta->store.storeId > 0 ? QString::number(meta->store.storeId) : QString();
    if (storeText.isEmpty()) storeText = storeId ? QString::number(*storeId) : QStringLiteral("-");
    const QString device = deviceId && !deviceId->isEmpty() ? *deviceId : QStringLiteral("-");
    return {store, chain + QStringLiteral("   •  Store ID: ") + storeText, QStringLiteral("Device: ") + device};
}

UserLoginPage::UserLoginPage(AfterStaffSignIn afterSignIn, QWidget* parent)
    : QWidget(parent), afterSignIn_(std::move(afterSignIn)) {
    setObjectName(QStringLiteral("userLoginPage"));
    setting_ = new zt_auth::GetShiftManagementSettingCubit({}, this);
    shiftInfo_ = new zt_auth::GetShiftInfoCubit(this);
    connect(setting_, &zt_auth::GetShiftManagementSettingCubit::stateChanged, this, &UserLoginPage::onSettingState);
    connect(shiftInfo_, &zt_auth::GetShiftInfoCubit::stateChanged, this, &UserLoginPage::onShiftState);
    if (staffLoginIsSiblingApp() && zt_core::CoreDependencyInjection::isRegistered<zt_auth::TavoroTokenAuthUseCase>()) {
        verify_ = new zt_auth::TavoroVerifyUserCubit(
            zt_core::CoreDependencyInjection::inject<zt_auth::TavoroTokenAuthUseCase>(), this);
        connect(verify_, &zt_auth::TavoroVerifyUserCubit::stateChanged, this, &UserLoginPage::onVerifyState);
    }
    build();
}

void UserLoginPage::build() {
    const BrandPage frame = layOutBrandPage(this, QStringLiteral("staffLoginBackdrop"));
    QWidget* backdrop = frame.backdrop;
    QHBoxLayout* row = frame.row;
    brand_ = frame.brand;

    auto* scroll = new QScrollArea(backdrop);
    scroll_ = scroll;
    row_ = row;
    scroll->setObjectName(QStringLiteral("staffLoginScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    form_ = new QWidget();
    form_->setObjectName(QStringLiteral("staffLoginForm"));
    form_->setAttribute(Qt::WA_StyledBackground);
    form_->setStyleSheet(QStringLiteral("#staffLoginForm { background: white; }"));
    scroll->setWidget(form_);
    row->addWidget(scroll, 0);

    auto* column = new QVBoxLayout(form_);
    column->setContentsMargins(16, 100, 16, 28);
    column->setSpacing(16);
    zt_core::AppLogo::Options logoOptions;
    logoOptions.serialNumber = [] { return zt_auth::SessionManager::instance().deviceSerialNumber().value_or(QString()); };
    auto* logo = new zt_core::AppLogo(logoOptions, form_);
    logo->setFixedHeight(40);
    column->addWidget(logo, 0, Qt::AlignHCenter);

    // Labelled and drawn like the password's field below it.
    auto* userLabel = new zt_widgets::RequiredText(QStringLiteral("Username"), false, QColor(0xFF737491u), 12, form_);
    userLabel->setObjectName(QStringLiteral("staffUserNameLabel"));
    column->addWidget(userLabel);
    zt_widgets::SearchFieldOptions search;
    search.hint = QStringLiteral("Username");
    search.plainLook = true;
    zt_widgets::TypeAheadParam typeAhead;
    QPointer<UserLoginPage> self(this);
    typeAhead.suggestionsCallback = [self](QString typed) -> QCoro::Task<QVariantList> {
        QVariantList out;
        if (!self) co_return out;
        for (const zt_core::UserInfo& user : suggestionsFor(self->employees_, typed)) out << user.userName;
        co_return out;
    };
    typeAhead.onSelected = [self](const QVariant& chosen) {
        if (self) self->userName_->lineEdit()->setText(chosen.toString());
    };
    search.typeAhead = std::move(typeAhead);
    userName_ = new zt_widgets::SearchField(std::move(search), form_);
    userName_->setObjectName(QStringLiteral("staffUserName"));
    userName_->lineEdit()->setObjectName(QStringLiteral("staffUserNameEdit"));
    userName_->lineEdit()->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #D0D1DA; border-radius: 8px; "
                                                        "padding: 8px; font-size: 14px; }"
                                                        " QLineEdit:focus { border-color: #2A6AB4; }"));
    userName_->lineEdit()->addAction(signInFieldIcon(QStringLiteral("assets/images/icon_user.svg")),
                                     QLineEdit::LeadingPosition);
    column->addWidget(userName_);
    connect(userName_->lineEdit(), &QLineEdit::returnPressed, this,
            [self] { if (self) self->password_->lineEdit()->setFocus(Qt::TabFocusReason); });

    auto* visibility = new zt_widgets::ObservableFlag(true, this);
    zt_widgets::InputField::Options passwordOptions;
    passwordOptions.hint = QStringLiteral("Enter Password");
    passwordOptions.obscure = true;
    passwordOptions.visibilityToggle = visibility;
    password_ = new zt_widgets::InputField(QStringLiteral("Enter Password"), passwordOptions, form_);
    password_->setObjectName(QStringLiteral("staffPassword"));
    password_->lineEdit()->setObjectName(QStringLiteral("staffPasswordEdit"));
    connect(password_->lineEdit(), &QLineEdit::returnPressed, this, &UserLoginPage::onLogInPressed);
    // The toggle hides the input while it is on; it reads as the action it offers.
    QLineEdit* passwordEdit = password_->lineEdit();
    QPushButton* toggle = password_->toggle();
    passwordEdit->addAction(signInFieldIcon(QStringLiteral("assets/images/ic_password.svg")), QLineEdit::LeadingPosition);
    auto showVisibility = [visibility, passwordEdit, toggle] {
        const bool hidden = visibility->value();
        passwordEdit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
        if (!toggle) return;
        toggle->setText(QString());
        toggle->setIcon(signInToggleIcon(hidden));
        toggle->setIconSize(QSize(22, 22));
        toggle->setProperty("toggleImage", hidden ? QStringLiteral("show_toggle") : QStringLiteral("hide_toggle"));
    };
    connect(visibility, &zt_widgets::ObservableFlag::changed, this, showVisibility);
    if (toggle) toggle->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(zt_widgets::themePrimary().name()));
    showVisibility();
    column->addWidget(password_);
    passwordError_ = new zt_widgets::ErrorText(QString(), form_);
    passwordError_->setObjectName(QStringLiteral("staffPasswordError"));
    passwordError_->hide();
    column->addWidget(passwordError_);

    logIn_ = new zt_widgets::PrimaryFilledButton(QStringLiteral("Log In"), [self] {
        if (self) self->onLogInPressed();
    }, {}, form_);
    logIn_->setObjectName(QStringLiteral("staffLogIn"));
    column->addWidget(logIn_);
    progress_ = zt_widgets::fullScreenLoader(form_);
    progress_->setObjectName(QStringLiteral("staffLogInProgress"));
    progress_->setFixedHeight(48);
    progress_->hide();
    column->addWidget(progress_);

    if (zt_core::manualSyncPageHook()) {
        auto* sync = new QPushButton(QStringLiteral("Sync Latest Data"), form_);
        sync->setObjectName(QStringLiteral("staffSyncLatest"));
        sync->setFlat(true);
        sync->setCursor(Qt::PointingHandCursor);
        sync->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(zt_widgets::themePrimary().name()));
        connect(sync, &QPushButton::clicked, this, [self] {
            if (self && zt_core::manualSyncPageHook()) {
                zt_logging::runGuarded(zt_core::manualSyncPageHook()(self), kStaffLoginTag);
            }
        });
        column->addWidget(sync, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        info_[i] = new QLabel(form_);
        info_[i]->setObjectName(QStringLiteral("staffInfo%1").arg(i + 1));
        info_[i]->setAlignment(Qt::AlignCenter);
        info_[i]->setStyleSheet(i == 0 ? QStringLiteral("font-weight: 700; color: #1D1D1F;")
                                       : QStringLiteral("color: #737491; font-size: 12px;"));
        column->addWidget(info_[i]);
    }
    refreshInfo();
    // Until it is placed in a window the page asks for the least room.
    brand_->hide();
    scroll_->setFixedWidth(300);
}

void UserLoginPage::refreshInfo() {
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    const QStringList lines = infoLines(session.storeName().value_or(QString()), session.cachedMeta(), session.chainID(),
                                        session.storeID(), session.deviceId());
    for (int i = 0; i < 3; ++i) info_[i]->setText(lines.value(i));
    const QString first = lines.value(0);
    info_[0]->setText(info_[0]->fontMetrics().elidedText(first, Qt::ElideRight, std::max(100, form_->width() - 32)));
    info_[0]->setToolTip(first);
}

// Sized from the window, so the page never asks for more than it has.
void UserLoginPage::placeForm() {
    if (!isVisible()) return;
    const int w = window()->width();
    const bool large = zt_core::ContextExt::isLarge(this);
    brand_->setVisible(large);
    const int formWidth = w >= 600 ? 500 : std::max(300, w - 48);
    scroll_->setFixedWidth(formWidth);
    row_->setAlignment(scroll_, large ? Qt::Alignment() : Qt::AlignHCenter);
}

void UserLoginPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeForm();
}

void UserLoginPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A keyboard-only till starts typing the user name at once.
    if (!focusWidget()) userName_->lineEdit()->setFocus(Qt::OtherFocusReason);
    placeForm();
    refreshInfo();
    if (started_) return;
    started_ = true;
    zt_logging::runGuarded(loadEmployees(), kStaffLoginTag);
    zt_logging::runGuarded(loadSessionMeta(), kStaffLoginTag);
}

// The chain's name and the store's records, fresh from the local database; a
// meta that cannot be loaded leaves the ids the session holds.
QCoro::Task<void> UserLoginPage::loadSessionMeta() {
    QPointer<UserLoginPage> self(this);
    auto loading = zt_auth::SessionManager::instance().getMeta();
    co_await std::move(loading);
    if (self) self->refreshInfo();
}

QCoro::Task<void> UserLoginPage::loadEmployees() {
    QPointer<UserLoginPage> self(this);
    try {
        const auto users = zt_core::CoreDependencyInjection::inject<zt_auth::GetUsersUseCase>();
        auto reading = users->call();
        std::vector<zt_core::UserInfo> list = co_await std::move(reading);
        if (self) self->employees_ = std::move(list);
    } catch (const std::exception&) {
        // No suggestions; signing in still reads the table itself.
    }
}

void UserLoginPage::setLoading(bool loading) {
    loading_ = loading;
    logIn_->setVisible(!loading);
    progress_->setVisible(loading);
}

void UserLoginPage::onLogInPressed() {
    if (loading_) return;
    const QString userName = userName_->lineEdit()->text().trimmed();
    const QString password = password_->lineEdit()->text().trimmed();
    typedUserName_ = userName_->lineEdit()->text();
    if (verify_) {
        zt_logging::runGuarded(
            verify_->verifyUser(userName, password,
                                zt_app_shell::AppManager::instance().deviceInfo().deviceSerialNumber),
            kStaffLoginTag);
        return;
    }
    // A password of blanks passes here and is checked as the empty text.
    const bool empty = password_->lineEdit()->text().isEmpty();
    passwordError_->setText(empty ? QStringLiteral("Please enter password") : QString());
    passwordError_->setVisible(empty);
    if (empty) return;
    zt_logging::runGuarded(signIn(password, userName), kStaffLoginTag);
}

QCoro::Task<void> UserLoginPage::signIn(QString password, QString userName) {
    QPointer<UserLoginPage> self(this);
    setLoading(true);
    zt_core::Resource<zt_core::UserInfo> answer = zt_core::Error<zt_core::UserInfo>{};
    try {
        const auto login = zt_core::CoreDependencyInjection::inject<zt_auth::EmployeeLoginUseCase>();
        auto checking = login->call(std::move(password), std::move(userName));
        answer = co_await std::move(checking);
    } catch (const std::exception& e) {
        answer = zt_core::Error<zt_core::UserInfo>{QString::fromUtf8(e.what())};
    }
    if (!self) co_return;
    self->setLoading(false);
    if (const auto* user = std::get_if<zt_core::Result<zt_core::UserInfo>>(&answer)) {
        self->onSignedIn(user->data);
    } else {
        staffLoginAlert(self, std::get<zt_core::Error<zt_core::UserInfo>>(answer).message, zt_core::AlertType::error);
    }
}

void UserLoginPage::onSignedIn(const zt_core::UserInfo& user) {
    signedInId_ = user.userId;
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    session.setUserId(QString::number(user.userId));
    session.setUserName(user.userName);
    zt_logging::runGuarded(setting_->checkIsShiftManagementEnabled(), kStaffLoginTag);
}

void UserLoginPage::onVerifyState() {
    const zt_auth::TavoroVerifyUserState& state = verify_->state();
    setLoading(std::holds_alternative<zt_auth::VerifyUserLoading>(state));
    if (const auto* failed = std::get_if<zt_auth::VerifyUserError>(&state)) {
        staffLoginAlert(this, failed->message, zt_core::AlertType::error);
    } else if (std::holds_alternative<zt_auth::VerifyUserSuccess>(state)) {
        const std::optional<zt_core::UserInfo> member = zt_auth::tavoroStaffMember(employees_, typedUserName_);
        if (!member) {
            // The account server knows the user, but no single local employee
            // is them: the session would name the wrong person.
            staffLoginAlert(this, QStringLiteral("No single employee of this store has the user name %1.").arg(typedUserName_.trimmed()),
                            zt_core::AlertType::error);
            return;
        }
        signedInId_ = member->userId;
        zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
        session.setUserId(QString::number(member->userId));
        session.setUserName(member->userName);
        zt_logging::runGuarded(setting_->checkIsShiftManagementEnabled(), kStaffLoginTag);
    }
}

void UserLoginPage::onSettingState() {
    const zt_auth::GetShiftManagementSettingState& state = setting_->state();
    if (std::holds_alternative<zt_auth::ShiftManagementSettingEnabled>(state)) {
        zt_logging::runGuarded(shiftInfo_->checkIsShiftAlreadyOpen(), kStaffLoginTag);
    } else if (std::holds_alternative<zt_auth::ShiftManagementSettingDisabled>(state)) {
        redirect();
    }
}

void UserLoginPage::onShiftState() {
    const zt_auth::GetShiftInfoState& state = shiftInfo_->state();
    setLoading(std::holds_alternative<zt_auth::GetShiftInfoLoading>(state));
    if (const auto* failed = std::get_if<zt_auth::CheckShiftStatusError>(&state)) {
        staffLoginAlert(this, failed->message, zt_core::AlertType::error);
        return;
    }
    const auto* result = std::get_if<zt_auth::CheckShiftStatusResult>(&state);
    if (!result) return;
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    const zt_auth::ShiftCheckOutcome outcome = zt_auth::decideShiftAtSignIn(result->shift, typedUserName_);
    switch (outcome.kind) {
    case zt_auth::ShiftCheckOutcome::Kind::refuse: {
        session.employeeLogout();
        if (signedInId_) {
            try {
                const auto logout = zt_core::CoreDependencyInjection::inject<zt_auth::EmployeeLogoutUseCase>();
                zt_logging::runGuarded(
                    [](std::shared_ptr<zt_auth::EmployeeLogoutUseCase> useCase, qint64 id) -> QCoro::Task<void> {
                        auto writing = useCase->call(id);
                        co_await std::move(writing);
                    }(logout, *signedInId_),
                    kStaffLoginTag);
            } catch (const std::exception&) {
            }
        }
        zt_logging::runGuarded(ShiftAlreadyOpenDialog::show(this, outcome.owner), kStaffLoginTag);
        return;
    }
    case zt_auth::ShiftCheckOutcome::Kind::continueShift:
        session.setBatchId(result->shift->batchID);
        if (result->shift->posDate && !result->shift->posDate->isEmpty()) session.setPosDate(*result->shift->posDate);
        redirect();
        return;
    case zt_auth::ShiftCheckOutcome::Kind::openNew:
        session.removeBatchId();
        session.removePosDate();
        zt_logging::runGuarded(askToOpenShift(typedUserName_), kStaffLoginTag);
        return;
    }
}

QCoro::Task<void> UserLoginPage::askToOpenShift(QString typedUserName) {
    QPointer<UserLoginPage> self(this);
    bool opened = false;
    if (zt_core::openShiftDialogHook()) {
        auto asking = zt_core::openShiftDialogHook()(this, typedUserName);
        opened = co_await std::move(asking);
    } else {
        auto asking = OpenShiftDialog::navigate(this, typedUserName);
        opened = co_await std::move(asking);
    }
    if (self && opened) self->redirect();
}

void UserLoginPage::redirect() {
    if (redirected_) return;
    redirected_ = true;
    staffLoginAlert(this, QStringLiteral("Login Success"), zt_core::AlertType::success);
    if (afterSignIn_) afterSignIn_(this);
}

}  // namespace rodi

#include "moc_user_login_page.cpp"
