/*
 * Shows a form for asking for a product demo and sends it through a DemoRequestCubit. The
 * constructor builds the fields, a message box and a two-page button stack, and subscribes onState
 * to the cubit. A press on the submit button runs handleSubmit, which validates and hands one
 * request to the cubit. From then on the cubit's state drives the page: loading swaps the button,
 * failure leaves the form open for another try, and success closes the page with a thank-you.
 */
#include "rodi/app/ui/sign_in/demo_request_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/sign_in/sign_in_form.h"
#include "zt_auth/sign_in/sign_in_use_case_impls.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/input_formatters_validator.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// Builds a validator for a mandatory free-text field. The lambda holds its own copy of the
// message, since the reference passed in is gone by the time the field validates. Text of blanks
// alone counts as empty: "   " gives the message, " Cafe " passes.
SignInValidator demoRequired(const QString& message) {
    return [message](const QString& text) -> std::optional<QString> {
        if (text.trimmed().isEmpty()) return message;
        return std::nullopt;
    };
}

}  // namespace

QString DemoRequestPage::thanksText() { return QStringLiteral("Thanks! Our team will reach out to you shortly."); }

QCoro::Task<void> DemoRequestPage::adaptiveNavigatePage(QWidget* context) {
    // The page gets no parent here; it is handed straight to adaptivePush.
    auto* page = new DemoRequestPage(zt_core::CoreDependencyInjection::inject<zt_auth::DemoRequestUseCase>());
    auto opening = zt_core::AppNavigator::adaptivePush(context, page);
    co_await std::move(opening);
}

DemoRequestPage::DemoRequestPage(std::shared_ptr<zt_auth::DemoRequestUseCase> useCase, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("demoRequestPage"));
    // As a child of the page the cubit is destroyed with it, and the QPointer member then reads
    // null instead of dangling.
    cubit_ = new zt_auth::DemoRequestCubit(std::move(useCase), this);
    paintSignInBackground(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new SignInTopBar(this, QStringLiteral("Request a Demo"), this));
    auto* scroll = new QScrollArea(this);
    // Lets the form follow the width of the scroll area, so that the intro can wrap and only the
    // height scrolls on a small window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    form->setObjectName(QStringLiteral("demoRequestForm"));
    scroll->setWidget(form);
    column->addWidget(scroll, 1);

    auto* fields = new QVBoxLayout(form);
    fields->setContentsMargins(24, 8, 24, 24);
    fields->setSpacing(12);
    auto* intro = new QLabel(QStringLiteral("Tell us about your business and our team will get in touch."), form);
    intro->setWordWrap(true);
    intro->setStyleSheet(QStringLiteral("color: #737491; font-size: 14px;"));
    fields->addWidget(intro);

    // Creates one labelled field and appends it to the layout, so the order of the calls below is
    // the order on screen. The false is the option that the password fields of the sibling pages
    // set to true.
    auto add = [form, fields](const QString& label, const QString& hint, SignInValidator validator, const char* name) {
        auto* field = new SignInField(label, {hint, false, std::move(validator)}, form);
        field->setObjectName(QLatin1String(name));
        fields->addWidget(field);
        return field;
    };
    name_ = add(zt_widgets::textsOf(this)->name(), QStringLiteral("Enter your full name"),
                [](const QString& t) { return zt_core::FormValidator::validateName(t); }, "demoNameField");
    businessName_ = add(QStringLiteral("Business Name"), QStringLiteral("Enter your business name"),
                        demoRequired(QStringLiteral("Business name is required")), "demoBusinessNameField");
    businessType_ = add(QStringLiteral("Business Type"), QStringLiteral("e.g. FMCG, Restaurant, Retail"),
                        demoRequired(QStringLiteral("Business type is required")), "demoBusinessTypeField");
    phone_ = add(zt_widgets::textsOf(this)->phone(), QStringLiteral("Enter your phone number"),
                 [](const QString& t) { return zt_core::FormValidator::validatePhone(t); }, "demoPhoneField");
    // Three separate limits: the length caps typing at ten characters, the hint only steers an
    // on-screen keyboard, and the validator also covers a hardware keyboard.
    phone_->lineEdit()->setMaxLength(10);
    phone_->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // The line edit does not take ownership of a validator, so it is given as the parent too. With
    // a validator set, Qt emits returnPressed only for acceptable input, and so Enter moves on to
    // the e-mail field only then.
    phone_->lineEdit()->setValidator(
        new zt_core::InputFormattersValidator(zt_core::FormValidator::mobileInputFormatters(10), phone_->lineEdit()));
    email_ = add(zt_widgets::textsOf(this)->email(), QStringLiteral("Enter your email address"),
                 [](const QString& t) { return zt_core::FormValidator::validateEmail(t); }, "demoEmailField");
    email_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    city_ = add(zt_widgets::textsOf(this)->city(), QStringLiteral("Enter your city"),
                [](const QString& t) { return zt_core::FormValidator::validateCityName(t); }, "demoCityField");
    // Each field's keyboard action moves on to the next one.
    const std::vector<SignInField*> order{name_, businessName_, businessType_, phone_, email_, city_};
    // Six fields give five links, i running from 0 to 4. Writing i + 1 < size() rather than i <
    // size() - 1 avoids unsigned wrap-around should the list ever be empty.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        connect(order[i]->lineEdit(), &QLineEdit::returnPressed, order[i + 1]->lineEdit(),
                qOverload<>(&QWidget::setFocus));
    }
    auto* messageLabel = new QLabel(QStringLiteral("Message (optional)"), form);
    messageLabel->setStyleSheet(QStringLiteral("color: #161747; font-size: 13px; font-weight: 500;"));
    fields->addWidget(messageLabel);
    message_ = new QPlainTextEdit(form);
    message_->setObjectName(QStringLiteral("demoMessageField"));
    message_->setPlaceholderText(QStringLiteral("Anything you'd like us to know?"));
    // Room for three lines plus 16 pixels: a line spacing of 18 gives 3 * 18 + 16 = 70.
    message_->setFixedHeight(message_->fontMetrics().lineSpacing() * 3 + 16);
    // Linked here and not in the loop because the message box is no SignInField and did not exist
    // yet. It ends the chain: Enter in it starts a new line.
    connect(city_->lineEdit(), &QLineEdit::returnPressed, message_, qOverload<>(&QWidget::setFocus));
    fields->addWidget(message_);

    // The order of the two pages matters: onState selects them by index, 0 for submit and 1 for
    // submitting. The fixed height keeps the layout still while they swap.
    action_ = new QStackedWidget(form);
    submit_ = new zt_core::PrimaryButton(QStringLiteral("Submit Request"), true, {}, action_);
    submit_->setProperty("ztAction", QStringLiteral("demoSubmitButton"));
    connect(submit_, &QPushButton::clicked, this, &DemoRequestPage::handleSubmit);
    action_->addWidget(submit_);
    // While the request runs the button reads "Submitting..." and takes no press.
    auto* submitting = new zt_core::PrimaryButton(QStringLiteral("Submitting..."), false, {}, action_);
    submitting->setProperty("ztAction", QStringLiteral("demoSubmittingButton"));
    action_->addWidget(submitting);
    action_->setFixedHeight(48);
    fields->addWidget(action_);
    fields->addStretch(1);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &DemoRequestPage::onState);
}

zt_core::PrimaryButton* DemoRequestPage::shownButton() const {
    // Both pages of the stack are PrimaryButtons, so the cast succeeds; a page of another kind
    // would yield null.
    return qobject_cast<zt_core::PrimaryButton*>(action_->currentWidget());
}

void DemoRequestPage::handleSubmit() {
    // A press that still arrives while a request runs is dropped, so one form is not sent twice.
    if (std::holds_alternative<zt_auth::DemoRequestLoading>(cubit_->state())) return;
    // The message is left out of the check because it is optional; it may be sent empty.
    if (!validateSignInFields({name_, businessName_, businessType_, phone_, email_, city_})) return;
    zt_core::hideKeyboard();
    // The arguments are positional and start with the phone. They are all strings, so the compiler
    // would not notice two of them swapped.
    cubit_->submit(zt_core::DemoRequest::fromForm(phone_->text(), name_->text(), email_->text(), businessName_->text(),
                                                  businessType_->text(), city_->text(), message_->toPlainText()));
}

void DemoRequestPage::onState() {
    const auto& state = cubit_->state();
    const bool loading = std::holds_alternative<zt_auth::DemoRequestLoading>(state);
    // Every state except loading brings the submit button back, which makes a retry possible after
    // a failure.
    action_->setCurrentIndex(loading ? 1 : 0);
    if (const auto* success = std::get_if<zt_auth::DemoRequestSuccess>(&state)) {
        // The alert outlives the page: it goes to the navigator's window.
        QWidget* host = zt_core::Navigator::of(this);
        // Copied before the pop, because success points into the state of a cubit that belongs to
        // this page.
        const QString message = success->reply.message.isEmpty() ? thanksText() : success->reply.message;
        zt_core::AppNavigator::pop(this);
        zt_core::showSnackBar(host ? host : this, message, zt_core::SnackBarOptions{zt_core::AlertType::success});
    } else if (const auto* failure = std::get_if<zt_auth::DemoRequestFailure>(&state)) {
        zt_core::showSnackBar(this, failure->message);
    }
}

}  // namespace rodi

#include "moc_demo_request_page.cpp"
