#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/sign_in/sign_in_cubits.h"

class QStackedWidget;

namespace rodi {

class SignInField;

// The forgotten password, first two steps: the user name (sent as typed),
// then the one-time code the back office sent to the registered phone and
// e-mail. A checked code opens the reset page. Nothing of the session is
// read or written.
class ForgotPassword : public QWidget {
    Q_OBJECT
public:
    // True when the password was changed.
    static QCoro::Task<bool> adaptiveNavigatePage(QWidget* context);

    explicit ForgotPassword(std::shared_ptr<zt_auth::ForgotPasswordUseCase> useCase, QWidget* parent = nullptr);

    zt_auth::SendOtpForForgotPasswordCubit& sendCubit() { return *sendCubit_; }
    zt_auth::VerifyOtpCubit& verifyCubit() { return *verifyCubit_; }
    SignInField* userField() const { return user_; }
    // The e-mail of the last send-code reply.
    const QString& email() const { return email_; }

private:
    void handleProceed();
    void sendOtp();
    void onSendState();
    void onVerifyState();
    void showCodeStep(const zt_core::SendOtpForForgotPasswordResponse& reply, const QString& error);
    QCoro::Task<void> openResetPage(QString userId);

    QPointer<zt_auth::SendOtpForForgotPasswordCubit> sendCubit_;
    QPointer<zt_auth::VerifyOtpCubit> verifyCubit_;
    SignInField* user_ = nullptr;
    QStackedWidget* action_ = nullptr;
    QString email_;
};

// The forgotten password, last step: the new password twice.
class ResetPasswordPage : public QWidget {
    Q_OBJECT
public:
    // True after a successful update.
    static QCoro::Task<bool> adaptiveNavigatePage(QWidget* context, QString email, QString userId);

    ResetPasswordPage(QString email, QString userId, std::shared_ptr<zt_auth::ResetLoginPasswordUseCase> useCase,
                      QWidget* parent = nullptr);

    zt_auth::ResetPasswordCubit& resetCubit() { return *resetCubit_; }
    SignInField* passwordField() const { return password_; }
    SignInField* confirmField() const { return confirm_; }

private:
    void handleConfirm();
    void onResetState();

    QString email_;
    QString userId_;
    QPointer<zt_auth::ResetPasswordCubit> resetCubit_;
    SignInField* password_ = nullptr;
    SignInField* confirm_ = nullptr;
    QStackedWidget* action_ = nullptr;
};

}  // namespace rodi
