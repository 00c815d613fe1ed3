/*
 * Resets a forgotten password in two pages. The first sends a one-time code for a user name,
 * checks the code typed into a dialog, and then opens the second, which takes the new password
 * twice. Each page reacts to its cubits: a handler starts a request, and the state slot shows
 * progress, reports a failure or moves on. The e-mail from the send reply and the user id from the
 * verify reply are carried into the second page. A true result travels back through the awaited
 * navigation, closing both pages.
 */
#include "rodi/app/ui/sign_in/forgot_password_page.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "zt_auth/sign_in/sign_in_use_case_impls.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/dialogs/otp_dialog.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kForgotTag = QStringLiteral("ForgotPassword");

// The page frame both steps share: the close bar, then heading and form.
QVBoxLayout* forgotPasswordFrame(QWidget* page, const QString& subtitle, QWidget* form) {
    // Installs the page's layout, so it must run once per page; a widget accepts only one. Both
    // constructors call it after the form has been filled.
    paintSignInBackground(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new SignInTopBar(page, QString(), page));
    auto* body = new QVBoxLayout();
    body->setContentsMargins(24, 8, 24, 24);
    body->addWidget(new SignInBlock(signInHeading(QStringLiteral("Reset Password"), subtitle, nullptr, page), form, page));
    body->addStretch(1);
    column->addLayout(body, 1);
    return body;
}

QStackedWidget* forgotPasswordAction(const QString& caption, const QString& name, QWidget* parent,
                                     std::function<void()> onTap) {
    // Index 0 holds the button and index 1 the progress indicator; the state slots switch by these
    // numbers. The fixed height stops the form from jumping.
    auto* action = new QStackedWidget(parent);
    auto* button = new zt_core::PrimaryButton(caption, true, {}, action);
    button->setProperty("ztAction", name);
    // With the parent as context object the connection ends when the form is destroyed, so the
    // callback, which captures the page, cannot fire afterwards.
    QObject::connect(button, &QPushButton::clicked, parent, std::move(onTap));
    action->addWidget(button);
    action->addWidget(signInProgress(action));
    action->setFixedHeight(48);
    return action;
}

}  // namespace

// ---- first two steps ----

QCoro::Task<bool> ForgotPassword::adaptiveNavigatePage(QWidget* context) {
    auto* page = new ForgotPassword(zt_core::CoreDependencyInjection::inject<zt_auth::ForgotPasswordUseCase>());
    auto opening = zt_core::AppNavigator::adaptivePush(context, page);
    const QVariant result = co_await std::move(opening);
    // A page closed without a result leaves an invalid QVariant, which converts to false. Only a
    // pop that passes true reports a changed password.
    co_return result.toBool();
}

ForgotPassword::ForgotPassword(std::shared_ptr<zt_auth::ForgotPasswordUseCase> useCase, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("forgotPasswordPage"));
    // Both cubits share one use case, so the pointer is copied here and not moved.
    sendCubit_ = new zt_auth::SendOtpForForgotPasswordCubit(useCase, this);
    verifyCubit_ = new zt_auth::VerifyOtpCubit(useCase, this);
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // Only an empty text is refused. Surrounding blanks are neither rejected here nor removed
    // later: " ann " is sent with them.
    user_ = new SignInField(QStringLiteral("Username"),
                            {QStringLiteral("Enter Username"), false,
                             [](const QString& text) -> std::optional<QString> {
                                 if (text.isEmpty()) return QStringLiteral("Please enter username");
                                 return std::nullopt;
                             }},
                            form);
    user_->setObjectName(QStringLiteral("forgotUserField"));
    connect(user_->lineEdit(), &QLineEdit::returnPressed, this, &ForgotPassword::handleProceed);
    column->addWidget(user_);
    action_ = forgotPasswordAction(zt_widgets::textsOf(this)->sendOtp(), QStringLiteral("sendOtpButton"), form,
                                   [this] { handleProceed(); });
    column->addWidget(action_);
    forgotPasswordFrame(this, QStringLiteral("Provide your Username to reset password"), form);
    connect(sendCubit_, &zt_core::StateNotifier::stateChanged, this, &ForgotPassword::onSendState);
    connect(verifyCubit_, &zt_core::StateNotifier::stateChanged, this, &ForgotPassword::onVerifyState);
}

void ForgotPassword::handleProceed() {
    // The progress page hides the button during a request, but the field stays enabled and Enter
    // still lands here. Without this check it would send a second code.
    if (std::holds_alternative<zt_auth::SendOtpForForgotPasswordLoading>(sendCubit_->state())) return;
    if (!user_->validate()) return;
    sendOtp();
    zt_core::hideKeyboard();
}

// Kept apart from handleProceed because the dialog's resend calls it directly, without the field
// check or the loading check.
void ForgotPassword::sendOtp() {
    // As typed: the back office matches the user name itself.
    sendCubit_->forgotPassword(zt_core::SendOtpForForgotPasswordRequest{user_->text()});
}

void ForgotPassword::onSendState() {
    const auto& state = sendCubit_->state();
    // Any state but loading restores the button, so the user can correct the name and try again.
    action_->setCurrentIndex(std::holds_alternative<zt_auth::SendOtpForForgotPasswordLoading>(state) ? 1 : 0);
    if (const auto* success = std::get_if<zt_auth::SendOtpForForgotPasswordSuccess>(&state)) {
        // A resend ends here as well, so each successful reply refreshes the stored e-mail and
        // opens the code step with no error text.
        showCodeStep(success->reply, QString());
    } else if (const auto* failure = std::get_if<zt_auth::SendOtpForForgotPasswordFailure>(&state)) {
        zt_core::showSnackBar(this, failure->message);
    }
}

void ForgotPassword::showCodeStep(const zt_core::SendOtpForForgotPasswordResponse& reply, const QString& error) {
    // Stored for openResetPage, which needs it after the code has been verified.
    email_ = reply.email;
    zt_core::showSnackBar(this, reply.message);
    zt_widgets::OtpDialogOptions options;
    options.message = QStringLiteral("Enter OTP received on registered phone and email");
    options.numberOfFields = 6;
    options.error = error;
    options.isSms = true;
    // The callbacks below may run after this page is gone; the guarded pointer then turns them
    // into no-ops.
    QPointer<ForgotPassword> self(this);
    // The submit callback has to close the dialog, yet the dialog exists only once open() has
    // returned, after the options were built. The shared holder bridges this: the callback keeps a
    // copy of it, and the last line of the method fills it in. The inner QPointer reads null if
    // the dialog has been destroyed in between.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    options.onSubmitTap = [self, dialog](const QString& code) {
        if (!self) return;
        // The user name is read from the field again at this moment, to go with the code.
        self->verifyCubit_->verifyOtp(zt_core::VerifyOtpForForgotPasswordRequest{self->user_->text(), code});
        if (*dialog) zt_core::AppNavigator::pop(*dialog);
    };
    auto onResend = [self](bool) {
        if (self) self->sendOtp();
    };
    *dialog = zt_widgets::OtpDialog::open(this, QString(), onResend, options);
}

// Loading has no branch here: the dialog is popped on submit, and this page shows no progress for
// the check.
void ForgotPassword::onVerifyState() {
    const auto& state = verifyCubit_->state();
    if (const auto* success = std::get_if<zt_auth::VerifyOtpSuccess>(&state)) {
        zt_core::showSnackBar(this, QStringLiteral("OTP verified successfully"),
                              zt_core::SnackBarOptions{zt_core::AlertType::success});
        // A slot cannot await, so the task is handed to runGuarded. The numeric user id becomes
        // text on the way: 42 is passed as "42".
        zt_logging::runGuarded(openResetPage(QString::number(success->reply.user)), kForgotTag);
    } else if (const auto* failure = std::get_if<zt_auth::VerifyOtpFailure>(&state)) {
        // A wrong code: the dialog comes back with the message, as long as the
        // code was sent.
        if (const auto* sent = std::get_if<zt_auth::SendOtpForForgotPasswordSuccess>(&sendCubit_->state())) {
            // Copied so that showCodeStep does not work on a reference into the state of
            // sendCubit_, which a resend from the dialog replaces.
            const zt_core::SendOtpForForgotPasswordResponse reply = sent->reply;
            showCodeStep(reply, failure->message);
        }
        zt_core::showSnackBar(this, failure->message);
    }
}

QCoro::Task<void> ForgotPassword::openResetPage(QString userId) {
    // The await below lasts as long as the user stays on the reset page, and this page may be
    // destroyed meanwhile.
    QPointer<ForgotPassword> self(this);
    auto opening = ResetPasswordPage::adaptiveNavigatePage(this, email_, userId);
    const bool changed = co_await std::move(opening);
    // Passes the success on: the reset page popped with true, and this pop gives true to whoever
    // awaits adaptiveNavigatePage. If the password was not changed, the page stays open with the
    // user name still filled in.
    if (changed && self && self->isVisible()) zt_core::AppNavigator::pop(self, true);
}

// ---- last step ----

QCoro::Task<bool> ResetPasswordPage::adaptiveNavigatePage(QWidget* context, QString email, QString userId) {
    auto* page = new ResetPasswordPage(std::move(email), std::move(userId),
                                       zt_core::CoreDependencyInjection::inject<zt_auth::ResetLoginPasswordUseCase>());
    auto opening = zt_core::AppNavigator::adaptivePush(context, page);
    const QVariant result = co_await std::move(opening);
    co_return result.toBool();
}

ResetPasswordPage::ResetPasswordPage(QString email, QString userId,
                                     std::shared_ptr<zt_auth::ResetLoginPasswordUseCase> useCase, QWidget* parent)
    : QWidget(parent), email_(std::move(email)), userId_(std::move(userId)) {
    setObjectName(QStringLiteral("resetPasswordPage"));
    resetCubit_ = new zt_auth::ResetPasswordCubit(std::move(useCase), this);
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    password_ = new SignInField(zt_widgets::textsOf(this)->password(),
                                {QStringLiteral("Enter Password"), true,
                                 [](const QString& text) { return zt_core::FormValidator::validatePassword(text); }},
                                form);
    password_->setObjectName(QStringLiteral("resetPasswordField"));
    // The validator reads the first password when it runs, not when it is built, so a first
    // password edited afterwards is compared with its new text.
    confirm_ = new SignInField(QStringLiteral("Confirm Password"),
                               {QStringLiteral("Re-Enter Password"), true,
                                [this](const QString& text) {
                                    return zt_core::FormValidator::validateConfirmPassword(text, password_->text());
                                }},
                               form);
    confirm_->setObjectName(QStringLiteral("resetConfirmField"));
    connect(password_->lineEdit(), &QLineEdit::returnPressed, confirm_->lineEdit(), qOverload<>(&QWidget::setFocus));
    connect(confirm_->lineEdit(), &QLineEdit::returnPressed, this, &ResetPasswordPage::handleConfirm);
    column->addWidget(password_);
    column->addWidget(confirm_);
    action_ = forgotPasswordAction(zt_widgets::textsOf(this)->done(), QStringLiteral("resetDoneButton"), form,
                                   [this] { handleConfirm(); });
    column->addWidget(action_);
    forgotPasswordFrame(this, QStringLiteral("Enter your new password"), form);
    connect(resetCubit_, &zt_core::StateNotifier::stateChanged, this, &ResetPasswordPage::onResetState);
}

void ResetPasswordPage::handleConfirm() {
    // Enter in the confirm field reaches this method even while the progress page hides the
    // button, hence the check.
    if (std::holds_alternative<zt_auth::ResetPasswordLoading>(resetCubit_->state())) return;
    if (!validateSignInFields({password_, confirm_})) return;
    // The account is identified by the e-mail and user id given to the constructor; the user does
    // not enter them again here.
    zt_core::UpdateLoginPasswordRequest request;
    request.email = email_;
    request.user = userId_;
    request.newPassword = confirm_->text();
    request.confirmPassword = password_->text();
    resetCubit_->resetLoginPassword(std::move(request));
    zt_core::hideKeyboard();
}

void ResetPasswordPage::onResetState() {
    const auto& state = resetCubit_->state();
    action_->setCurrentIndex(std::holds_alternative<zt_auth::ResetPasswordLoading>(state) ? 1 : 0);
    if (std::holds_alternative<zt_auth::ResetPasswordSuccess>(state)) {
        zt_core::showSnackBar(this, QStringLiteral("Password updated successfully"));
        // Resumes openResetPage on the first page with true, which closes that page in turn. A
        // failure keeps this page open and brings the button back.
        zt_core::AppNavigator::pop(this, true);
    } else if (const auto* failure = std::get_if<zt_auth::ResetPasswordFailure>(&state)) {
        zt_core::showSnackBar(this, failure->message);
    }
}

}  // namespace rodi

#include "moc_forgot_password_page.cpp"
