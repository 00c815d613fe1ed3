#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>

namespace zt_auth {
class TavoroAuthBloc;
class TavoroTokenAuthUseCase;
}  // namespace zt_auth
namespace zt_widgets {
class ObservableText;
}

namespace rodi {

class LoginPage;

// The merchant's sign-in with the sibling product's account, as the login
// page runs it: the state holder's states become the page's progress, alerts,
// the one-time password dialog of an unregistered device, and at the end the
// same store choice as a back-office login. One per page, made at the first
// "Log In" and ended with the page.
class TavoroSignInFlow : public QObject {
    Q_OBJECT
public:
    // Makes the login page's sibling-product path run this flow.
    static void install();
    // The page's flow, made now when it has none; none when the sibling
    // product's token use case is not registered.
    static TavoroSignInFlow* of(LoginPage& page);

    TavoroSignInFlow(LoginPage& page, std::shared_ptr<zt_auth::TavoroTokenAuthUseCase> tokens);

    // The token request with the trimmed credentials, which a verified
    // one-time password sends again.
    void start(const QString& userName, const QString& password);
    zt_auth::TavoroAuthBloc& bloc() const { return *bloc_; }
    // The open one-time password dialog, none when closed.
    QWidget* otpDialog() const { return otpDialog_; }

private:
    void onState();
    void showOtpDialog(bool isSms);
    void sendOtp(bool isSms);
    void validateOtp(const QString& code);
    QString typedUserName() const;

    LoginPage* page_;
    zt_auth::TavoroAuthBloc* bloc_ = nullptr;
    QString deviceSerial_;
    QString userName_;
    QString password_;
    QPointer<zt_widgets::ObservableText> otpError_;
    QPointer<QWidget> otpDialog_;
};

}  // namespace rodi
