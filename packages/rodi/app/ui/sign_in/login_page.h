#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/sign_in/sign_in_cubits.h"

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zt_core {
class DeveloperTrigger;
}

namespace rodi {

class SignInBlock;
class SignInField;
class SignInTopBar;

// The merchant login: user name and password against the back office, then
// the store list and the client registration, then the first access token;
// the host's success action runs once the token is in the session. The page
// also carries the forgotten-password and demo-request links and the hidden
// developer entry on its logo.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    // Run once, with the page, after the access token has been stored.
    using SuccessAction = std::function<void(QWidget* context)>;

    // The page inside its state holders, with the use cases of the service locator.
    static LoginPage* loginPageBloc(SuccessAction onSuccess);

    LoginPage(std::shared_ptr<zt_auth::LoginUseCase> login,
              std::shared_ptr<zt_auth::GenerateAccessTokenUseCase> token, SuccessAction onSuccess,
              QWidget* parent = nullptr);

    zt_auth::LoginCubit& loginCubit() { return *loginCubit_; }
    zt_auth::GenerateAccessTokenCubit& tokenCubit() { return *tokenCubit_; }
    SignInField* userField() const { return user_; }
    SignInField* passwordField() const { return password_; }
    zt_core::DeveloperTrigger* developerTrigger() const { return trigger_; }
    SignInBlock* block() const { return block_; }

    // The store choice after a login (also the sibling product's sign-in
    // road): the session's chain, industry and user id, then the store list;
    // a registered client moves on to the access token.
    QCoro::Task<void> openStorePage(zt_core::AuthenticatedData data);

    // The sibling product's sign-in, when its build provides one: called with
    // the page and the trimmed user name and password instead of the login.
    using TavoroSignIn = std::function<void(LoginPage& page, const QString& userName, const QString& password)>;
    static TavoroSignIn& tavoroSignInHook();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleLogin();
    void onLoginState();
    void onTokenState();

    QPointer<zt_auth::LoginCubit> loginCubit_;
    QPointer<zt_auth::GenerateAccessTokenCubit> tokenCubit_;
    SuccessAction onSuccess_;
    bool tavoro_ = false;

    SignInTopBar* topBar_ = nullptr;
    zt_core::DeveloperTrigger* trigger_ = nullptr;
    SignInBlock* block_ = nullptr;
    QWidget* heading_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* form_ = nullptr;
    SignInField* user_ = nullptr;
    SignInField* password_ = nullptr;
    QStackedWidget* action_ = nullptr;
    QLabel* formError_ = nullptr;
    QWidget* demoRow_ = nullptr;
};

}  // namespace rodi
