#include "rodi/app/ui/payment/credit_note/credit_note_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/tap_label.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/otp_dialog.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {
const QString kCreditNoteTag = QStringLiteral("CreditNotePage");

QString creditPriceText(double amount) {
    return zt_core::NumberFormatter::price(amount, zt_auth::SessionManager::instance().currencyCode());
}

bool hasCustomer(const zt_core::PaymentRequest& request) {
    return request.customerPhone && !request.customerPhone->isEmpty() && request.customerName &&
           !request.customerName->isEmpty();
}
}  // namespace

void CreditNotePage::navigate(QWidget* context, zt_core::PaymentRequest request, OnSelected onSelected, double amount) {
    auto* page = withBlocProvider(std::move(request), std::move(onSelected), amount, nullptr, true);
    zt_core::AppNavigator::openAdaptivePush(context, page);
}

CreditNotePage* CreditNotePage::withBlocProvider(zt_core::PaymentRequest request, OnSelected onSelected, double amount,
                                                 QWidget* parent, bool isPushed) {
    auto* notes = new CreditNoteCubit;
    auto* otp = new CreditNoteSendOtpCubit;
    auto* page = new CreditNotePage(std::move(request), std::move(onSelected), amount, notes, otp, isPushed, parent);
    notes->setParent(page);
    otp->setParent(page);
    return page;
}

CreditNotePage::CreditNotePage(zt_core::PaymentRequest request, OnSelected onSelected, double amount,
                               CreditNoteCubit* notes, CreditNoteSendOtpCubit* otp, bool isPushed, QWidget* parent)
    : QWidget(parent),
      request_(std::move(request)),
      onSelected_(std::move(onSelected)),
      amount_(amount),
      sendsCode_(zt_core::SettingHelper::isSendOtpOnCreditNoteRedemption()),
      notes_(notes),
      otp_(otp) {
    setObjectName(QStringLiteral("creditNotePage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#creditNotePage { background: #F5F7FA; }"));
    const auto texts = zt_widgets::textsOf(this);
    QPointer<CreditNotePage> self(this);
    codeError_ = new zt_widgets::ObservableText(std::nullopt, this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QWidget* bar = cart_options::titleBar(QString(), isPushed, this);
    // The title is the refresh control.
    auto* title = new zt_widgets::TapLabel(texts->creditNote(), [self] { if (self) self->refresh(); }, bar);
    title->setObjectName(QStringLiteral("creditNoteTitle"));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setCursor(Qt::PointingHandCursor);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #1D1D1F;"));
    if (auto* empty = bar->findChild<QLabel*>(QStringLiteral("cartOptionTitle"))) empty->hide();
    static_cast<QHBoxLayout*>(bar->layout())->insertWidget(isPushed ? 1 : 0, title, 1);
    outer->addWidget(bar);

    body_ = cart_options::addScrollingBody(outer, this);

    auto* bottom = new QWidget(this);
    auto* bottomRow = new QVBoxLayout(bottom);
    bottomRow->setContentsMargins(16, 8, 16, 14);
    bottomButton_ = cart_options::mainButton(QString(), QStringLiteral("creditNoteAction"), bottom);
    connect(bottomButton_, &QPushButton::clicked, this, [self] { if (self) self->tapBottom(); });
    bottomRow->addWidget(bottomButton_);
    bottomBusy_ = new QProgressBar(bottom);
    bottomBusy_->setObjectName(QStringLiteral("creditNoteSending"));
    static_cast<QProgressBar*>(bottomBusy_)->setRange(0, 0);
    static_cast<QProgressBar*>(bottomBusy_)->setTextVisible(false);
    bottomBusy_->setFixedHeight(6);
    bottomRow->addWidget(bottomBusy_);
    outer->addWidget(bottom);

    connect(notes_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onList(); });
    connect(otp_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->onOtp(); });
    onList();
    followSelection();
}

void CreditNotePage::refresh() {
    if (!request_.customerPhone || request_.customerPhone->isEmpty()) return;
    zt_logging::runGuarded(notes_->getCreditNoteList(*request_.customerPhone), kCreditNoteTag);
}

void CreditNotePage::onList() {
    const auto texts = zt_widgets::textsOf(this);
    cart_options::clearLayout(body_);
    const auto& state = notes_->state();
    if (std::holds_alternative<CreditNoteListInitial>(state)) {
        if (!hasCustomer(request_)) {
            auto* none = new QLabel(texts->noCustomerFound(), this);
            none->setObjectName(QStringLiteral("creditNoteNoCustomer"));
            none->setAlignment(Qt::AlignCenter);
            none->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #1D1D1F;"));
            body_->addStretch(1);
            body_->addWidget(none);
            body_->addStretch(1);
            return;
        }
        body_->addWidget(zt_widgets::CommonStates::loading(this));
        if (!requested_) {
            requested_ = true;
            // Asked for after this reaction ends: the request's own states re-enter here.
            QPointer<CreditNotePage> self(this);
            QMetaObject::invokeMethod(this, [self] { if (self) self->refresh(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (std::holds_alternative<CreditNoteListLoading>(state)) {
        body_->addWidget(zt_widgets::CommonStates::loading(this));
        return;
    }
    if (const auto* failed = std::get_if<CreditNoteListError>(&state)) {
        auto* error = new QLabel(failed->message, this);
        error->setTextFormat(Qt::PlainText);
        error->setObjectName(QStringLiteral("creditNoteError"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        body_->addStretch(1);
        body_->addWidget(error);
        body_->addStretch(1);
        return;
    }
    listed_ = std::get<CreditNoteListSuccess>(state).notes;
    if (selected_ && !CreditNoteRules::find(listed_, selected_->id)) selected_.reset();

    auto* card = cart_options::section(QStringLiteral("creditNoteCustomerCard"), this);
    auto* cardColumn = cart_options::sectionLayout(card);
    auto* who = new QLabel(QStringLiteral("<b>%1</b>&nbsp;&nbsp;|&nbsp;&nbsp;%2")
                               .arg(request_.customerName.value_or(QString()).toHtmlEscaped(),
                                    request_.customerPhone.value_or(QString()).toHtmlEscaped()),
                           card);
    who->setObjectName(QStringLiteral("creditNoteCustomer"));
    who->setTextFormat(Qt::RichText);
    cardColumn->addWidget(who);
    auto* balanceRow = new QHBoxLayout;
    balanceRow->addWidget(new QLabel(texts->available_balance(), card), 1);
    auto* balance = new QLabel(creditPriceText(CreditNoteRules::shownBalance(listed_)), card);
    balance->setObjectName(QStringLiteral("creditNoteBalance"));
    balance->setStyleSheet(QStringLiteral("font-weight: 700;"));
    balanceRow->addWidget(balance);
    cardColumn->addLayout(balanceRow);
    body_->addWidget(card);

    if (listed_.empty()) {
        auto* empty = zt_widgets::CommonStates::empty(QString(), this);
        empty->setObjectName(QStringLiteral("creditNoteEmpty"));
        body_->addWidget(empty);
    } else {
        auto* panel = cart_options::section(QStringLiteral("creditNoteRows"), this);
        auto* rows = cart_options::sectionLayout(panel);
        QPointer<CreditNotePage> self(this);
        for (std::size_t i = 0; i < listed_.size(); ++i) {
            const CreditNoteList& note = listed_[i];
            if (i > 0) rows->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(0xFFD0D5DDu), panel));
            auto* row = new QWidget(panel);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 4, 0, 4);
            // What the note pays now, not its face amount: a part-redeemed note
            // pays only what is left of it.
            auto* radio = new QRadioButton(creditPriceText(CreditNoteRules::redeemable(note)), row);
            radio->setObjectName(QStringLiteral("creditNoteRow_") + note.id);
            radio->setAutoExclusive(false);
            radio->setStyleSheet(QStringLiteral("font-weight: 700;"));
            connect(radio, &QRadioButton::clicked, this, [self, id = note.id] { if (self) self->select(id); });
            line->addWidget(radio);
            auto* details = new QLabel(QStringLiteral("%1<br><span style='color:#667085'>ID: %2</span>")
                                           .arg(note.paymentTimeLocal.toHtmlEscaped(), note.transactionId.toHtmlEscaped()),
                                       row);
            details->setTextFormat(Qt::RichText);
            line->addWidget(details, 1);
            rows->addWidget(row);
        }
        body_->addWidget(panel);
    }
    body_->addStretch(1);
    followSelection();
}

void CreditNotePage::select(const QString& creditNoteId) {
    if (const CreditNoteList* note = CreditNoteRules::find(listed_, creditNoteId)) selected_ = *note;
    followSelection();
}

void CreditNotePage::followSelection() {
    const auto texts = zt_widgets::textsOf(this);
    for (QRadioButton* radio : findChildren<QRadioButton*>()) {
        radio->setChecked(selected_ && radio->objectName() == QStringLiteral("creditNoteRow_") + selected_->id);
    }
    const auto& state = otp_->state();
    const bool sending = std::holds_alternative<CreditNoteSendOtpLoading>(state);
    const bool sent = std::holds_alternative<CreditNoteSendOtpSuccess>(state);
    bottomBusy_->setVisible(sending);
    bottomButton_->setVisible(!sending);
    bottomButton_->setText(sent || sendsCode_ ? texts->sendOtp() : texts->confirm());
    bottomButton_->setEnabled(selected_.has_value());
}

void CreditNotePage::tapBottom() {
    if (!selected_) return;
    // A note spent whole pays nothing: said, and no code is sent for it.
    if (CreditNoteRules::redeemable(*selected_) <= 0) {
        zt_core::showSnackBar(cart_options::screenOf(this),
                              QStringLiteral("Credit note %1 has no balance left").arg(selected_->transactionId));
        return;
    }
    if (sendsCode_ || std::holds_alternative<CreditNoteSendOtpSuccess>(otp_->state())) {
        sendCode();
        return;
    }
    // Without a code all the note can pay is offered (the whole of a note
    // never redeemed, what is left of a part-redeemed one); the payment page
    // cuts it to what is left to pay.
    onSelected_(selected_->id, CreditNoteRules::redeemable(*selected_));
}

void CreditNotePage::sendCode() {
    if (!selected_) return;
    zt_logging::runGuarded(otp_->sendOtpForCreditNote(request_.customerPhone.value_or(QString()),
                                                      CreditNoteRules::codedAmount(*selected_, amount_)),
                           kCreditNoteTag);
}

void CreditNotePage::onOtp() {
    followSelection();
    const auto& state = otp_->state();
    if (const auto* failed = std::get_if<CreditNoteSendOtpError>(&state)) {
        zt_core::showSnackBar(cart_options::screenOf(this), failed->message);
    } else if (const auto* sent = std::get_if<CreditNoteSendOtpSuccess>(&state)) {
        sent_ = sent->response;
        openCodeDialog();
    }
}

void CreditNotePage::openCodeDialog() {
    QPointer<CreditNotePage> self(this);
    codeError_->setValue(std::nullopt);
    zt_widgets::OtpDialogOptions options;
    options.otpErrorMessage = codeError_;
    // No expected code: what is typed comes back here and the holder answers.
    options.onSubmitTap = [self](const QString& code) { if (self) self->checkCode(code); };
    auto resend = [self](bool) {
        if (self) self->sendCode();
    };
    dialog_ = zt_widgets::OtpDialog::open(this, request_.customerPhone.value_or(QString()), resend, options);
}

void CreditNotePage::checkCode(const QString& code) {
    if (code.trimmed().isEmpty() || !selected_) return;
    const auto sent = sent_;
    if (!sent || !sent->OTP.verify(code)) {
        const QString wrong = zt_widgets::textsOf(this)->invalidOtp();
        codeError_->setValue(wrong);
        zt_core::showSnackBar(cart_options::screenOf(this), wrong);
        return;
    }
    if (dialog_) zt_core::AppNavigator::pop(dialog_, code.trimmed());
    onSelected_(selected_->id, CreditNoteRules::codedAmount(*selected_, amount_));
}

}  // namespace rodi

#include "moc_credit_note_page.cpp"
