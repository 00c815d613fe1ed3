/*
 * Builds a form for an e-mail address or phone number, checks it and hands the request to a cubit,
 * whose states drive the rest. Input handlers and buttons change `mode_` through `setMode()`, and
 * `render()` redraws the sheet from that mode and the cubit's state. `send()` starts a delivery
 * and returns at once; its outcome comes back through `stateChanged` into `onState()`, which
 * redraws before it reports or closes. The constructor must create the widgets before its final
 * `render()`, which uses them.
 */
#include "rodi/app/ui/send_invoice/send_invoice_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/domain/usecases/orders/invoice_delivery_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/utils/validation/validator_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

// Completes when the overlay's route does. A successful delivery pops the sheet with true, while
// the close button pops it without a value. Without a navigator above `context` nothing is created
// and an empty QVariant comes back.
QCoro::Task<QVariant> SendInvoiceBottomSheet::navigate(QWidget* context, InvoiceType type, QString id) {
    zt_core::Navigator* navigator = zt_core::Navigator::of(context);
    if (!navigator) co_return QVariant();
    auto* cubit = new SendInvoiceSmsWhatsappCubit(zt_core::CoreDependencyInjection::inject<SendInvoiceDetails>());
    auto* sheet = new SendInvoiceBottomSheet(type, std::move(id), cubit);
    // The sheet's constructor needs the cubit, so the cubit is created first and parented
    // afterwards; from then on Qt deletes it together with the sheet.
    cubit->setParent(sheet);
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.routeName = QStringLiteral("sendInvoice");
    co_return co_await zt_core::Navigator::result(navigator->pushOverlay(sheet, options));
}

SendInvoiceBottomSheet::SendInvoiceBottomSheet(InvoiceType type, QString id, SendInvoiceSmsWhatsappCubit* cubit,
                                               QWidget* parent)
    : QWidget(parent), type_(type), id_(std::move(id)), cubit_(cubit) {
    setObjectName(QStringLiteral("sendInvoiceSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#sendInvoiceSheet { background: white; border-top-left-radius: 20px;"
                                 " border-top-right-radius: 20px; }"));
    const auto texts = zt_widgets::textsOf(this);
    QPointer<SendInvoiceBottomSheet> self(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(texts->send_invoice(), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #1D1D1F;"));
    auto* subtitle = new QLabel(texts->select_how_you_want_to_send_the_invoice(), this);
    subtitle->setStyleSheet(QStringLiteral("font-size: 13px; color: #737491;"));
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("sendInvoiceClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [self] { if (self) zt_core::AppNavigator::pop(self); });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    fields_ = new QWidget(this);
    auto* form = new QVBoxLayout(fields_);
    form->setContentsMargins(0, 0, 0, 0);
    zt_widgets::InputField::Options mail;
    mail.required = true;
    mail.onChanged = [self](const QString& text) {
        // Emptying the field leaves the mode alone, so deleting an address does not undo a choice
        // of SMS or WhatsApp. `linking_` marks the change as coming from the phone handler below,
        // not from the user.
        if (!self || self->linking_) return;
        if (!text.isEmpty()) self->setMode(0);
    };
    email_ = new zt_widgets::InputField(texts->email_id(), mail, fields_);
    email_->setObjectName(QStringLiteral("sendInvoiceEmail"));
    form->addWidget(email_);
    emailError_ = new zt_widgets::ErrorText(QString(), fields_);
    emailError_->setObjectName(QStringLiteral("sendInvoiceEmailError"));
    form->addWidget(emailError_);
    // For other invoice types the phone field, its error and both buttons stay null, which is why
    // `render()` and `send()` test these pointers before using them.
    if (type_ == InvoiceType::order) {
        zt_widgets::InputField::Options phone;
        phone.onChanged = [self](const QString& text) {
            if (!self || self->linking_ || text.isEmpty()) return;
            // Clearing the e-mail fires that field's own change handler. The flag is held just
            // around the call so that the handler ignores it.
            self->linking_ = true;
            self->email_->lineEdit()->clear();
            self->linking_ = false;
            // Only e-mail mode is left for SMS here. With WhatsApp chosen (mode 2), typing further
            // digits keeps mode 2 instead of jumping back to 1.
            if (self->mode_ == 0) self->setMode(1);
        };
        phone_ = new zt_widgets::InputField(texts->phone_no(), phone, fields_);
        phone_->setObjectName(QStringLiteral("sendInvoicePhone"));
        form->addWidget(phone_);
        phoneError_ = new zt_widgets::ErrorText(QString(), fields_);
        phoneError_->setObjectName(QStringLiteral("sendInvoicePhoneError"));
        form->addWidget(phoneError_);
        auto* choice = new QHBoxLayout;
        sms_ = new QPushButton(QStringLiteral("SMS"), fields_);
        sms_->setObjectName(QStringLiteral("sendInvoiceSms"));
        whatsapp_ = new QPushButton(QStringLiteral("Whatsapp"), fields_);
        whatsapp_->setObjectName(QStringLiteral("sendInvoiceWhatsapp"));
        for (QPushButton* b : {sms_, whatsapp_}) {
            b->setCheckable(true);
            b->setStyleSheet(QStringLiteral("QPushButton { padding: 6px 16px; border: 1px solid #D0D5DD;"
                                            " border-radius: 16px; } QPushButton:checked { background: #E0F2FE;"
                                            " border-color: #0090F0; color: #0090F0; }"));
            choice->addWidget(b);
        }
        choice->addStretch(1);
        // A checkable button flips itself before `clicked` arrives, so a second click on a chosen
        // button would uncheck it. `setMode()` renders again and restores the check, which keeps
        // the two buttons exclusive without a button group.
        connect(sms_, &QPushButton::clicked, this, [self] { if (self) self->setMode(1); });
        connect(whatsapp_, &QPushButton::clicked, this, [self] { if (self) self->setMode(2); });
        form->addLayout(choice);
    }
    column->addWidget(fields_);
    progress_ = zt_widgets::CommonStates::loading(this);
    progress_->setObjectName(QStringLiteral("sendInvoiceProgress"));
    column->addWidget(progress_);
    stateError_ = new zt_widgets::ErrorText(QString(), this);
    stateError_->setObjectName(QStringLiteral("sendInvoiceStateError"));
    column->addWidget(stateError_);
    auto* send = new zt_widgets::PrimaryFilledButton(texts->send(), [self] { if (self) self->send(); }, {}, this);
    send->setObjectName(QStringLiteral("sendInvoiceSend"));
    column->addWidget(send);

    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onState(); });
    // No state change has happened yet, so this first pass is what hides the progress and the
    // empty error line.
    render();
}

void SendInvoiceBottomSheet::setMode(int mode) {
    mode_ = mode;
    render();
}

// Can be called at any time, since it derives everything from `mode_` and the cubit's state.
// Hiding the fields while loading keeps their text, so it is there again if the delivery fails.
void SendInvoiceBottomSheet::render() {
    const bool loading = std::holds_alternative<SendInvoiceSmsWhatsappLoading>(cubit_->state());
    fields_->setVisible(!loading);
    progress_->setVisible(loading);
    if (sms_) sms_->setChecked(mode_ == 1);
    if (whatsapp_) whatsapp_->setChecked(mode_ == 2);
    QString error;
    // The state holds one alternative at a time, so at most one of these two checks fills `error`;
    // in other states it stays empty and the line is hidden.
    if (const auto* e = std::get_if<SendInvoiceSmsWhatsappError>(&cubit_->state())) error = e->message;
    if (const auto* e = std::get_if<SendInvoiceEmailError>(&cubit_->state())) error = e->message;
    stateError_->setText(error);
    stateError_->setVisible(!error.isEmpty());
}

bool SendInvoiceBottomSheet::send() {
    const QString email = email_->lineEdit()->text();
    const QString phone = phone_ ? phone_->lineEdit()->text() : QString();
    // Each validator's second argument is true when the current mode does not use that field: in
    // mode 1 the e-mail gets true and the phone false, in mode 0 the reverse. Both fields are
    // still checked, and a problem in either stops the sending.
    const std::optional<QString> emailProblem = zt_core::FormValidator::validateEmail(email, mode_ != 0);
    std::optional<QString> phoneProblem;
    if (phone_) phoneProblem = zt_core::ValidatorHelper::validatePhoneNumber(phone, mode_ == 0);
    // Written on every attempt, also without a problem, so that a message from an earlier attempt
    // disappears once its field passes.
    emailError_->setText(emailProblem.value_or(QString()));
    emailError_->setVisible(emailProblem.has_value());
    if (phoneError_) {
        phoneError_->setText(phoneProblem.value_or(QString()));
        phoneError_->setVisible(phoneProblem.has_value());
    }
    if (emailProblem || phoneProblem) return false;
    if (mode_ == 0) {
        if (type_ == InvoiceType::order) {
            cubit_->sendInvoiceEmail(zt_core::SendOrderEmailRequest{id_, email.trimmed()});
        } else if (type_ == InvoiceType::pi) {
            cubit_->sendProformaInvoiceEmail(zt_core::SendProformaOrderEmailRequest{id_, email.trimmed()});
        }
        return true;
    }
    // SMS and WhatsApp share one request and differ only in two flags: mode 1 gives `sendOnSMS`
    // true and `sendOnWA` false, mode 2 the opposite.
    zt_core::SendOrderMessageRequest request;
    request.orderID = id_;
    request.phone = phone.trimmed();
    request.appShare = 0;
    request.sendOnSMS = mode_ == 1;
    request.sendOnWA = mode_ == 2;
    cubit_->sendInvoiceSms(std::move(request));
    return true;
}

void SendInvoiceBottomSheet::onState() {
    // Must come first, because the last line of this method reads the error text that `render()`
    // has just set.
    render();
    const auto texts = zt_widgets::textsOf(this);
    const SendInvoiceSmsWhatsappState& state = cubit_->state();
    // The reply is copied out of the state, so both kinds of delivery are handled alike below.
    std::optional<zt_core::SendOrderMessageResponse> reply;
    if (const auto* r = std::get_if<SendInvoiceSmsWhatsappResult>(&state)) reply = r->reply;
    if (const auto* r = std::get_if<SendInvoiceEmailResult>(&state)) reply = r->reply;
    // The snack bar is attached to the navigator rather than the sheet, since the sheet is popped
    // right after a success message. The sheet itself serves only when there is no navigator.
    QWidget* screen = zt_core::Navigator::of(this) ? static_cast<QWidget*>(zt_core::Navigator::of(this)) : this;
    if (reply) {
        if (reply->status) {
            zt_core::showSnackBar(screen, texts->invoice_sent_successfully());
            zt_core::AppNavigator::pop(this, true);
        } else {
            zt_core::showSnackBar(screen, reply->message);
        }
        return;
    }
    // Loading and other states without a message leave the text empty and pass silently.
    if (!stateError_->text().isEmpty()) zt_core::showSnackBar(screen, stateError_->text());
}

}  // namespace rodi

#include "moc_send_invoice_bottom_sheet.cpp"
