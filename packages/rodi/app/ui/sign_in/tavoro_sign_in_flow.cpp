/*
 * Connects the login page's Tavoro hook to a bloc and turns the bloc's states into what the page
 * shows. A sign-in runs from the hook through of() to start(), which adds a token event; from
 * there onState() reacts to each state, by storing session data, opening the store page or asking
 * for a one-time password. The dialog's callbacks add further events to the same bloc, and a
 * verified password leads back to start() with the credentials kept from the first attempt. The
 * bloc, the error line and the flow itself hang on the page through Qt parents, so they go when it
 * goes.
 */
#include "rodi/app/ui/sign_in/tavoro_sign_in_flow.h"

#include <QLineEdit>

#include "rodi/app/ui/sign_in/login_page.h"
#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/tavoro/tavoro_sign_in.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/dialogs/otp_dialog.h"

namespace rodi {

namespace {

const QString kTavoroFlowTag = QStringLiteral("LoginPage");

}  // namespace

void TavoroSignInFlow::install() {
    // The lambda captures nothing, so one installed hook serves every login page. The flow is
    // looked up per call, and a page without one gets only the message.
    LoginPage::tavoroSignInHook() = [](LoginPage& page, const QString& userName, const QString& password) {
        if (TavoroSignInFlow* flow = of(page)) {
            flow->start(userName, password);
        } else {
            zt_core::showSnackBar(&page, QStringLiteral("Sign-in with the Tavoro account is not available in this build."));
        }
    };
}

TavoroSignInFlow* TavoroSignInFlow::of(LoginPage& page) {
    // The empty name matches any child of this type. The constructor makes the flow a direct child
    // of the page, so a second call finds the first flow here, along with its kept credentials and
    // dialog.
    if (auto* flow = page.findChild<TavoroSignInFlow*>(QString(), Qt::FindDirectChildrenOnly)) return flow;
    using zt_core::CoreDependencyInjection;
    // Asked before inject(), so that a build without the use case ends in a null result and not in
    // a failed lookup.
    if (!CoreDependencyInjection::isRegistered<zt_auth::TavoroTokenAuthUseCase>()) return nullptr;
    return new TavoroSignInFlow(page, CoreDependencyInjection::inject<zt_auth::TavoroTokenAuthUseCase>());
}

TavoroSignInFlow::TavoroSignInFlow(LoginPage& page, std::shared_ptr<zt_auth::TavoroTokenAuthUseCase> tokens)
    : QObject(&page), page_(&page) {
    // The machine as start-up read it: the same id goes to the token, the
    // one-time password and the back office's check.
    const zt_core::DeviceInfo device = zt_app_shell::AppManager::instance().deviceInfo();
    deviceSerial_ = device.deviceSerialNumber;
    bloc_ = new zt_auth::TavoroAuthBloc(std::move(tokens), device, this);
    // The signal is used without a state argument; onState() reads the current state from the bloc
    // itself.
    connect(bloc_, &zt_core::StateNotifier::stateChanged, this, &TavoroSignInFlow::onState);
}

void TavoroSignInFlow::start(const QString& userName, const QString& password) {
    // Kept because the token request is repeated after the one-time password is verified, when the
    // hook's arguments are long gone.
    userName_ = userName;
    password_ = password;
    bloc_->add(zt_auth::DuroTokenRequested{userName_, password_, deviceSerial_, QStringLiteral("password")});
}

// The one-time password goes to the user name as typed, blanks and all.
QString TavoroSignInFlow::typedUserName() const { return page_->userField()->lineEdit()->text(); }

void TavoroSignInFlow::onState() {
    // A reference into the bloc, not a copy. The branches that add a new event therefore do so as
    // their last step, after they are done with the old state.
    const zt_auth::TavoroAuthState& state = bloc_->state();
    if (std::holds_alternative<zt_auth::TavoroAuthLoading>(state)) {
        zt_core::ProgressHelper::showProgress(page_);
    } else if (const auto* merchant = std::get_if<zt_auth::TavoroMerchantData>(&state)) {
        // Only stores the merchant's data. The progress is left as it is, since signing in goes on
        // until success, failure or another state that hides it. The user name goes into both the
        // general and the Tavoro field.
        zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
        session.setUserName(merchant->userName);
        session.setTavoroUsername(merchant->userName);
        session.setTavoroFirstName(merchant->firstName);
        session.setTavoroLastName(merchant->lastName);
        session.setTavoroTerminalID(merchant->terminalId);
        session.setTavoroAccountNumber(merchant->accountNumber);
    } else if (const auto* success = std::get_if<zt_auth::TavoroAuthSuccess>(&state)) {
        zt_core::ProgressHelper::hideProgress(page_);
        zt_logging::runGuarded(page_->openStorePage(success->data), kTavoroFlowTag);
    } else if (std::holds_alternative<zt_auth::MerchantDataRequired>(state)) {
        bloc_->add(zt_auth::GetMerchantData{});
    } else if (const auto* failure = std::get_if<zt_auth::TavoroAuthFailure>(&state)) {
        zt_core::ProgressHelper::hideProgress(page_);
        zt_core::showSnackBar(page_, failure->message);
        // The line exists only once a one-time password dialog has been asked for. Before that, a
        // failure such as a refused password shows in the snack bar alone.
        if (otpError_) otpError_->setValue(failure->message);
    } else if (std::holds_alternative<zt_auth::OtpVerifiedSuccessfully>(state)) {
        zt_core::ProgressHelper::hideProgress(page_);
        // The dialog is closed before the token is requested again, so the new request's progress
        // and answer meet the bare page. start() receives its own members here and assigns each to
        // itself, which QString allows.
        if (otpDialog_) zt_core::AppNavigator::pop(otpDialog_);
        start(userName_, password_);
    } else if (const auto* kyc = std::get_if<zt_auth::KycIncomplete>(&state)) {
        zt_core::ProgressHelper::hideProgress(page_);
        zt_core::showSnackBar(page_, kyc->message);
    } else if (const auto* otp = std::get_if<zt_auth::OtpFlowRequired>(&state)) {
        zt_core::ProgressHelper::hideProgress(page_);
        showOtpDialog(otp->isSms);
    }
}

void TavoroSignInFlow::showOtpDialog(bool isSms) {
    // A fresh error line for every dialog; a failure while it is open shows there.
    if (otpError_) otpError_->deleteLater();
    // Owned by the flow, not by the dialog, because onState() writes to it. Each dialog gets its
    // own object, so an earlier failure text doesn't show up in the next one.
    otpError_ = new zt_widgets::ObservableText(std::nullopt, this);
    QPointer<TavoroSignInFlow> self(this);
    zt_widgets::OtpDialogOptions options;
    options.message = QString();
    options.numberOfFields = 5;
    options.otpErrorMessage = otpError_;
    options.isSms = isSms;
    // This and the callbacks below hold a guarded pointer, as the dialog keeps them and might call
    // one after the flow is gone; the call then does nothing.
    options.onEmailTap = [self](bool sms) {
        if (self) self->sendOtp(sms);
    };
    options.onSubmitTap = [self](const QString& code) {
        if (self) self->validateOtp(code);
    };
    // A QPointer keeps the result, so otpDialog() turns null by itself once the dialog is
    // destroyed.
    otpDialog_ = zt_widgets::OtpDialog::open(page_, QString(), [self](bool sms) {
        if (self) self->sendOtp(sms);
    }, options);
}

void TavoroSignInFlow::sendOtp(bool isSms) {
    // The name is read from the field at each sending, unlike the copy start() keeps: an edit made
    // in between reaches this request but not the repeated token request. A true isSms sends
    // "SMS", false sends "EMAIL".
    bloc_->add(zt_auth::SendOtpToRegisterDeviceEvent{deviceSerial_, typedUserName(),
                                                     isSms ? QStringLiteral("SMS") : QStringLiteral("EMAIL")});
}

void TavoroSignInFlow::validateOtp(const QString& code) {
    // Anything but five digits leaves the dialog as it is.
    if (!zt_core::FormValidator::validateOtp(code)) return;
    bloc_->add(zt_auth::OtpSubmitted{typedUserName(), code, deviceSerial_});
}

}  // namespace rodi

#include "moc_tavoro_sign_in_flow.cpp"
