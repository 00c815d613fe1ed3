#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/sign_in/sign_in_cubits.h"

class QPlainTextEdit;
class QStackedWidget;

namespace zt_core {
class PrimaryButton;
}

namespace rodi {

class SignInField;

// A visitor's request for a product demonstration: contact and business
// details posted to the back office; the page closes with a thank-you.
class DemoRequestPage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<void> adaptiveNavigatePage(QWidget* context);

    explicit DemoRequestPage(std::shared_ptr<zt_auth::DemoRequestUseCase> useCase, QWidget* parent = nullptr);

    zt_auth::DemoRequestCubit& cubit() { return *cubit_; }
    SignInField* nameField() const { return name_; }
    SignInField* businessNameField() const { return businessName_; }
    SignInField* businessTypeField() const { return businessType_; }
    SignInField* phoneField() const { return phone_; }
    SignInField* emailField() const { return email_; }
    SignInField* cityField() const { return city_; }
    QPlainTextEdit* messageField() const { return message_; }
    zt_core::PrimaryButton* submitButton() const { return submit_; }
    // The button shown now ("Submit Request", or "Submitting..." while the request runs).
    zt_core::PrimaryButton* shownButton() const;

    // What an empty success message is replaced by.
    static QString thanksText();

private:
    void handleSubmit();
    void onState();

    QPointer<zt_auth::DemoRequestCubit> cubit_;
    SignInField* name_ = nullptr;
    SignInField* businessName_ = nullptr;
    SignInField* businessType_ = nullptr;
    SignInField* phone_ = nullptr;
    SignInField* email_ = nullptr;
    SignInField* city_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    zt_core::PrimaryButton* submit_ = nullptr;
    QStackedWidget* action_ = nullptr;
};

}  // namespace rodi
