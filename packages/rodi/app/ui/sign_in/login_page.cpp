/*
 * Signs a user in and leads on to a store and an access token. handleLogin validates the fields
 * and starts the login cubit, or calls a hook when tavoro_ is set. onLoginState then either opens
 * the store list, asks the token cubit for a token, or shows an error. Choosing a store asks the
 * login cubit for a new token, which brings control back through onLoginState. Once the token
 * cubit reports a result, onTokenState calls the success action given to the constructor.
 */
#include "rodi/app/ui/sign_in/login_page.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/sign_in/demo_request_page.h"
#include "rodi/app/ui/sign_in/forgot_password_page.h"
#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "rodi/app/ui/sign_in/store_list_page.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/sign_in/sign_in_use_case_impls.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/app_logo.h"
#include "zt_core/widgets/developer_trigger.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kLoginTag = QStringLiteral("LoginPage");

// The branding's first "textLogo" entry; the core's text logo without one.
zt_core::LogoImage loginPageLogo() {
    using zt_core::CoreDependencyInjection;
    // Asked first, so that the page can also be built without a registered AppConfig and falls
    // through to the default logo.
    if (CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) {
        // The first match wins and later "textLogo" entries are ignored. An entry without a
        // package gets an empty package name.
        for (const auto& item : CoreDependencyInjection::inject<zt_core::AppConfig>()->appInfo.logo) {
            if (item.type == QLatin1String("textLogo")) {
                return {item.image.path, item.image.ext, item.image.package.value_or(QString())};
            }
        }
    }
    return {QStringLiteral("assets/svg/ic_text_logo.svg"), QStringLiteral("svg"), QStringLiteral("zt_core")};
}

std::optional<QString> loginRequiredText(const QString& text, const QString& message) {
    if (text.isEmpty()) return message;
    return std::nullopt;
}

}  // namespace

LoginPage::TavoroSignIn& LoginPage::tavoroSignInHook() {
    // One hook shared by all login pages, created on first use. It is returned by reference so
    // that a caller can assign it; handleLogin tests it before calling.
    static TavoroSignIn hook;
    return hook;
}

LoginPage* LoginPage::loginPageBloc(SuccessAction onSuccess) {
    using zt_core::CoreDependencyInjection;
    // The page is created without a parent, so the caller has to place it in a window or delete
    // it.
    return new LoginPage(CoreDependencyInjection::inject<zt_auth::LoginUseCase>(),
                         CoreDependencyInjection::inject<zt_auth::GenerateAccessTokenUseCase>(), std::move(onSuccess));
}

// The tavoro_ flag is read once, in the initializer list, because the body already depends on it:
// it decides on the password link and the demo row, and later on the path handleLogin takes. A
// change of the flag after construction has no effect on an open page.
LoginPage::LoginPage(std::shared_ptr<zt_auth::LoginUseCase> login,
                     std::shared_ptr<zt_auth::GenerateAccessTokenUseCase> token, SuccessAction onSuccess,
                     QWidget* parent)
    : QWidget(parent), onSuccess_(std::move(onSuccess)), tavoro_(zt_core::doDoreroRir()) {
    setObjectName(QStringLiteral("loginPage"));
    loginCubit_ = new zt_auth::LoginCubit(std::move(login), this);
    tokenCubit_ = new zt_auth::GenerateAccessTokenCubit(std::move(token), this);
    paintSignInBackground(this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    topBar_ = new SignInTopBar(this, QString(), this);
    root->addWidget(topBar_);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("loginScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Viewport and content are kept from filling themselves, so that the background painted on the
    // page shows through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("loginContent"));
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);

    // The form keeps a readable width on a wide window.
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(24, 24, 24, 24);
    auto* inner = new QWidget(content);
    inner->setObjectName(QStringLiteral("loginColumn"));
    inner->setMaximumWidth(480);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    centre->addStretch(1);
    // The large stretch gives the column nearly all the width until its maximum of 480; the side
    // stretches share the rest. A content width of 1028 leaves 980 inside the margins, so about
    // 250 pixels remain on either side.
    centre->addWidget(inner, 100);
    centre->addStretch(1);

    // 1. The logo with the hidden developer entry.
    trigger_ = new zt_core::DeveloperTrigger(
        new zt_core::AdaptiveLogo(loginPageLogo(), 44), [this] {
            // The hook is looked up when the trigger fires, so one installed after the page was
            // built still counts. With none set, nothing happens.
            if (const auto& hook = zt_core::developerPageHook()) hook(this);
        },
        {}, content);
    trigger_->setObjectName(QStringLiteral("loginDeveloperTrigger"));
    // Spare height is split 1 to 2 between this stretch and the one at the end: of 300 free
    // pixels, 100 go above the logo and 200 below the demo row, which places the block a little
    // above the middle.
    column->addStretch(1);
    column->addWidget(trigger_, 0, Qt::AlignHCenter);

    // 2. The login block: heading and form, in one card on a large window.
    heading_ = signInHeading(QStringLiteral("Welcome Back!!"), QStringLiteral("Sign in to manage your store & orders"),
                             &title_, content);
    title_->installEventFilter(this);
    form_ = new QWidget(content);
    form_->setObjectName(QStringLiteral("loginForm"));
    auto* formColumn = new QVBoxLayout(form_);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(14);
    user_ = new SignInField(QStringLiteral("Username"),
                            {QStringLiteral("Enter Username"), false,
                             [](const QString& t) { return loginRequiredText(t, QStringLiteral("Please enter username")); }},
                            form_);
    user_->setObjectName(QStringLiteral("loginUserField"));
    password_ = new SignInField(
        zt_widgets::textsOf(this)->password(),
        {QStringLiteral("Enter Password"), true,
         [](const QString& t) { return loginRequiredText(t, QStringLiteral("Please enter password")); }},
        form_);
    password_->setObjectName(QStringLiteral("loginPasswordField"));
    connect(user_->lineEdit(), &QLineEdit::returnPressed, password_->lineEdit(), qOverload<>(&QWidget::setFocus));
    connect(password_->lineEdit(), &QLineEdit::returnPressed, this, &LoginPage::handleLogin);
    formColumn->addWidget(user_);
    formColumn->addWidget(password_);
    // With tavoro_ set the link is not created at all, whereas the demo row further down is
    // created and then hidden.
    if (!tavoro_) {
        QPushButton* forgot = signInLink(QStringLiteral("Forgot Password?"), QStringLiteral("forgotPasswordLink"), form_);
        // The slot cannot await the page, so the task goes to runGuarded. Whether the password was
        // changed is not used here.
        connect(forgot, &QPushButton::clicked, this, [this] {
            zt_logging::runGuarded(ForgotPassword::adaptiveNavigatePage(this), kLoginTag);
        });
        formColumn->addWidget(forgot, 0, Qt::AlignRight);
    }
    // Index 0 is the button and index 1 the progress indicator, as onLoginState expects.
    action_ = new QStackedWidget(form_);
    auto* logIn = new zt_core::PrimaryButton(QStringLiteral("Log In"), true, {}, action_);
    logIn->setProperty("ztAction", QStringLiteral("loginButton"));
    connect(logIn, &QPushButton::clicked, this, &LoginPage::handleLogin);
    action_->addWidget(logIn);
    action_->addWidget(signInProgress(action_));
    action_->setFixedHeight(48);
    formColumn->addWidget(action_);
    // Takes no room until onLoginState has a message for it.
    formError_ = new QLabel(form_);
    formError_->setObjectName(QStringLiteral("loginFormError"));
    formError_->setStyleSheet(QStringLiteral("color: #E5484D; font-size: 13px;"));
    formError_->setWordWrap(true);
    formError_->hide();
    formColumn->addWidget(formError_);
    block_ = new SignInBlock(heading_, form_, content);
    column->addWidget(block_);

    // 3. The demo row (not offered in the sibling flavour).
    demoRow_ = new QWidget(content);
    demoRow_->setObjectName(QStringLiteral("loginDemoRow"));
    auto* demo = new QHBoxLayout(demoRow_);
    demo->setContentsMargins(0, 0, 0, 0);
    demo->addStretch(1);
    auto* newTo = new QLabel(QStringLiteral("New to Sellory?"), demoRow_);
    newTo->setStyleSheet(QStringLiteral("color: #737491; font-size: 14px;"));
    demo->addWidget(newTo);
    QPushButton* request = signInLink(QStringLiteral("Request a Demo"), QStringLiteral("requestDemoLink"), demoRow_);
    connect(request, &QPushButton::clicked, this, [this] {
        zt_logging::runGuarded(DemoRequestPage::adaptiveNavigatePage(this), kLoginTag);
    });
    demo->addWidget(request);
    demo->addStretch(1);
    column->addWidget(demoRow_);
    demoRow_->setVisible(!tavoro_);
    column->addStretch(2);

    // Connected last, when the widgets the two slots touch all exist.
    connect(loginCubit_, &zt_core::StateNotifier::stateChanged, this, &LoginPage::onLoginState);
    connect(tokenCubit_, &zt_core::StateNotifier::stateChanged, this, &LoginPage::onTokenState);
    // Sets the first visibility; resizeEvent repeats the test whenever the width class may have
    // changed. The bar is shown only while the window is not large.
    topBar_->setVisible(!zt_core::ContextExt::isLarge(this));
}

void LoginPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    topBar_->setVisible(!zt_core::ContextExt::isLarge(this));
}

bool LoginPage::eventFilter(QObject* watched, QEvent* event) {
    // A double click on the heading shows the serial number, or an empty text if there is none.
    // Returning true consumes the event, while everything else goes on to the base class.
    if (watched == title_ && event->type() == QEvent::MouseButtonDblClick) {
        zt_core::showSnackBar(this, zt_auth::SessionManager::instance().serialNumber().value_or(QString()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A keyboard-only till starts typing the user name at once.
void LoginPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // focusWidget() also remembers a child focused earlier, so returning from another page keeps
    // the cursor where it was. Only a page without any such child starts at the user name.
    if (!focusWidget()) user_->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void LoginPage::handleLogin() {
    // Drops an Enter or a click that arrives while a login is already running.
    if (loginCubit_->isLoading()) return;
    if (!validateSignInFields({user_, password_})) return;
    // Both values are trimmed before use: " ann " signs in as "ann".
    const QString userName = user_->text().trimmed();
    const QString password = password_->text().trimmed();
    if (tavoro_) {
        if (const auto& hook = tavoroSignInHook()) {
            hook(*this, userName, password);
        } else {
            zt_core::showSnackBar(this, QStringLiteral("Sign-in with the Tavoro account is not available in this build."));
        }
    } else {
        // The password comes first. Both arguments are strings, so swapping them would still
        // compile.
        loginCubit_->login(password, userName);
    }
    zt_core::hideKeyboard();
}

void LoginPage::onLoginState() {
    const zt_auth::LoginState& state = loginCubit_->state();
    const bool loading = std::holds_alternative<zt_auth::LoginLoading>(state);
    // Disabling the whole form blocks typing, Enter and the password link for as long as the
    // request runs.
    form_->setEnabled(!loading);
    action_->setCurrentIndex(loading ? 1 : 0);
    const auto* error = std::get_if<zt_auth::LoginError>(&state);
    // Code 422 puts the message under the form in addition to the snack bar below; another code,
    // such as 500, shows the snack bar only. Any state without a 422 clears the label, so an old
    // message does not survive a new attempt.
    formError_->setText(error && error->code == 422 ? error->message : QString());
    formError_->setVisible(error && error->code == 422);
    if (const auto* open = std::get_if<zt_auth::OpenStoreListState>(&state)) {
        // The data is copied into the coroutine, which outlives this call; the cubit's state may
        // have changed by the time a store is chosen.
        zt_logging::runGuarded(openStorePage(open->data), kLoginTag);
    } else if (std::holds_alternative<zt_auth::NewAccessTokenState>(state)) {
        tokenCubit_->generate();
    } else if (error) {
        zt_core::showSnackBar(this, error->message);
    }
}

// Stores chain, industry and user id in the session before the store list opens, then waits for
// the choice.
QCoro::Task<void> LoginPage::openStorePage(zt_core::AuthenticatedData data) {
    zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
    session.setChainID(data.chainID);
    session.setIndustry(data.industry);
    session.setUserId(QString::number(data.userID));
    // The user may take any length of time to choose, and the page can be destroyed meanwhile;
    // self is tested before it is touched again.
    QPointer<LoginPage> self(this);
    auto choosing = StoreListPage::navigatePage(this, data.stores);
    const std::optional<zt_core::ClientInfo> client = co_await std::move(choosing);
    // No client means the list was left without a choice: the page stays as it is and no token is
    // requested. The client's content is not used here, only its presence.
    if (!self || !client) co_return;
    self->loginCubit_->getNewToken();
}

void LoginPage::onTokenState() {
    const zt_auth::GenerateAccessTokenState& state = tokenCubit_->state();
    if (std::holds_alternative<zt_auth::GenerateAccessTokenResult>(state)) {
        // The token is in the session's secret file already; it is never
        // written to the general preferences.
        if (onSuccess_) onSuccess_(this);
    } else if (const auto* error = std::get_if<zt_auth::GenerateAccessTokenError>(&state)) {
        zt_core::showSnackBar(this, error->message);
    }
}

}  // namespace rodi

#include "moc_login_page.cpp"
