/*
 * Shows the bottom sheet that sends the report by e-mail, from finding out who may receive it to
 * the result of the send. The recipient mode is resolved first and decides between a fixed brand
 * address and a field whose addresses become chips. Chips, messages and buttons are redrawn by
 * render() from a few members and the holder's state, so a change is made by setting a member and
 * calling it. Typed text reaches the chip list through commitInput(), whether it comes from a
 * separator, Enter, a clicked suggestion or Send. The send itself runs in the holder, and
 * onState() closes the sheet on success or brings the message and the focus back on failure.
 */
#include "rodi/app/ui/report/send_dsr/send_dsr_sheet.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/domain/report/send_dsr/email_history.h"
#include "rodi/domain/report/send_dsr/send_dsr_cubit.h"
#include "rodi/domain/report/send_dsr/send_dsr_repository.h"
#include "rodi/domain/report/send_dsr/send_dsr_rules.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/validation/text_input_formatter.h"
#include "zt_core/widgets/input_formatters_validator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/report_repository.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/widgets/flow_layout.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kSendDsrTag = QStringLiteral("SendDsrSheet");
// Upper bounds in pixels. The first two limit the floating suggestion list, the third limits how
// tall the recipient area grows before it scrolls.
constexpr int kSuggestionsMaxWidth = 360;
constexpr int kSuggestionsMaxHeight = 200;
constexpr int kScrollMaxHeight = 320;

// A "," or ";" typed at the end of the recipient field hands the text before
// it on once the current frame is drawn. An address that becomes a chip (or is
// a chip already) leaves the field empty at once, so what is typed next starts
// a new one; a refused one stays in the field, without its separator, for the
// cashier to mend under its message. Only the last character is looked at, so
// a pasted list is not split.
class CommitOnDelimiterFormatter : public zt_core::TextInputFormatter {
public:
    CommitOnDelimiterFormatter(std::function<bool(const QString&)> emptiesField,
                               std::function<void(QString, bool)> onCommit)
        : emptiesField_(std::move(emptiesField)), onCommit_(std::move(onCommit)) {}

    // Runs while the field is checking an edit, so it only decides what the field shall hold and
    // leaves the chip list alone. For "abc," the candidate is "abc": if it is accepted the field
    // becomes empty, and if it is refused the field keeps "abc" with the cursor at 3.
    zt_core::TextEditingValue formatEditUpdate(const zt_core::TextEditingValue&,
                                               const zt_core::TextEditingValue& newValue) const override {
        const QString& text = newValue.text;
        if (text.isEmpty()) return newValue;
        const QChar last = text.back();
        if (last != QLatin1Char(',') && last != QLatin1Char(';')) return newValue;
        const QString candidate = text.chopped(1).trimmed();
        // A separator with nothing but blanks before it is simply swallowed and leaves the field
        // empty.
        if (candidate.isEmpty()) return zt_core::TextEditingValue::collapsed(QString(), 0);
        const bool emptied = emptiesField_(candidate);
        // Put off to the next turn of the event loop, because committing redraws the sheet and may
        // set the field's text while this edit is still under way. The lambda holds copies, so it
        // does not depend on the formatter still being there.
        QTimer::singleShot(0, [commit = onCommit_, candidate, emptied] { commit(candidate, emptied); });
        if (emptied) return zt_core::TextEditingValue::collapsed(QString(), 0);
        // Only the separator is cut, blanks stay, so the kept text may differ from the trimmed
        // candidate. The commit callback trims the field's text before it compares the two.
        const QString kept = text.chopped(1);
        return zt_core::TextEditingValue::collapsed(kept, static_cast<int>(kept.size()));
    }

private:
    std::function<bool(const QString&)> emptiesField_;
    std::function<void(QString, bool)> onCommit_;
};

QLabel* sendDsrLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

}  // namespace

// Opens the sheet and completes when it has closed, so a caller that waits can keep its own
// actions locked until then. Without a navigator it returns before anything is created, which
// leaves nothing to clean up.
QCoro::Task<void> SendDsrSheet::navigate(QWidget* context, QString deviceID, QString fromDate, QString storeID,
                                         QString toDate) {
    zt_core::Navigator* navigator = zt_core::Navigator::of(context);
    if (!navigator) co_return;
    auto repository = std::make_shared<SendDsrRepositoryImpl>(
        zt_core::CoreDependencyInjection::inject<zt_data_source::EmailReportRepository>());
    auto* cubit = new SendDsrCubit(std::move(repository));
    // The sheet's constructor takes ownership of the holder, so the two are deleted together.
    auto* sheet = new SendDsrSheet(std::move(deviceID), std::move(fromDate), std::move(storeID), std::move(toDate),
                                   cubit);
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.routeName = QStringLiteral("sendDsr");
    auto closing = zt_core::Navigator::result(navigator->pushOverlay(sheet, options));
    co_await std::move(closing);
}

// Builds all widgets first, then connects the holder, draws once and only then starts to resolve
// the mode. render() uses the widgets without checking them, so it must not run before they all
// exist.
SendDsrSheet::SendDsrSheet(QString deviceID, QString fromDate, QString storeID, QString toDate, SendDsrCubit* cubit,
                           QWidget* parent)
    : QWidget(parent),
      deviceID_(std::move(deviceID)),
      fromDate_(std::move(fromDate)),
      storeID_(std::move(storeID)),
      toDate_(std::move(toDate)),
      cubit_(cubit) {
    cubit_->setParent(this);
    setObjectName(QStringLiteral("sendDsrSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#sendDsrSheet { background: white; border-top-left-radius: 20px;"
                                 " border-top-right-radius: 20px; }"));
    const auto texts = zt_widgets::textsOf(this);
    QPointer<SendDsrSheet> self(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 20);
    column->setSpacing(12);
    // The subtitle reads the members, because the parameters of the same names have been moved
    // from by now.
    auto* header = new zt_widgets::BottomSheetHeader(
        texts->dsr_send_title(), sendDsrSubtitle(fromDate_, toDate_, deviceID_),
        [self] {
            if (self) zt_core::AppNavigator::pop(self);
        },
        true, this);
    column->addWidget(header);

    // The field, its chips and the messages scroll together; the actions stay.
    auto* scroll = scroll_ = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sendDsrScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = content_ = new QWidget(scroll);
    content->setObjectName(QStringLiteral("sendDsrContent"));
    content->setStyleSheet(QStringLiteral("#sendDsrContent { background: white; }"));
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(6);

    // The order in which the pages are added is their index in render(): 0 while resolving, 1 for
    // the fixed address, 2 for the free field. A page put in between would shift these numbers.
    body_ = new QStackedWidget(content);
    QWidget* progress = zt_widgets::CommonStates::loading(body_);
    progress->setObjectName(QStringLiteral("sendDsrResolving"));
    body_->addWidget(progress);

    auto* fixedPage = new QWidget(body_);
    auto* fixedColumn = new QVBoxLayout(fixedPage);
    fixedColumn->setContentsMargins(0, 0, 0, 0);
    fixedColumn->setSpacing(4);
    fixedColumn->addWidget(sendDsrLabel(texts->dsr_send_email_hint(), QStringLiteral("color: #737491; font-size: 12px;"),
                                      fixedPage));
    fixedField_ = new QLineEdit(fixedPage);
    fixedField_->setObjectName(QStringLiteral("sendDsrBrandEmail"));
    fixedField_->setReadOnly(true);
    fixedField_->setPlaceholderText(texts->dsr_send_email_hint());
    fixedField_->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #D1D5DB; border-radius: 8px; padding: 10px 8px; background: #F9FAFB;"
        " color: #161747; } QLineEdit:disabled { color: #9CA3AF; background: #F3F4F6; }"));
    fixedColumn->addWidget(fixedField_);
    fixedColumn->addStretch(1);
    body_->addWidget(fixedPage);

    auto* freePage = new QWidget(body_);
    buildRecipientsField(freePage);
    body_->addWidget(freePage);
    contentColumn->addWidget(body_);

    // Two separate lines, because the messages live differently: this one goes as soon as the
    // cashier types, while the send error stays until the next send starts.
    inputErrorLine_ = new zt_widgets::ErrorText(QString(), content);
    inputErrorLine_->setObjectName(QStringLiteral("sendDsrInputError"));
    inputErrorLine_->setTextFormat(Qt::PlainText);
    contentColumn->addWidget(inputErrorLine_);
    sendErrorLine_ = new zt_widgets::ErrorText(QString(), content);
    sendErrorLine_->setObjectName(QStringLiteral("sendDsrSendError"));
    sendErrorLine_->setTextFormat(Qt::PlainText);
    sendErrorLine_->setWordWrap(true);
    contentColumn->addWidget(sendErrorLine_);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    buildActions();
    column->addWidget(actions_);

    // The suggestions float over the sheet under the field, above the scroll area.
    suggestions_ = new QListWidget(this);
    suggestions_->setObjectName(QStringLiteral("sendDsrSuggestions"));
    suggestions_->setFocusPolicy(Qt::NoFocus);
    suggestions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    suggestions_->setStyleSheet(QStringLiteral(
        "QListWidget { background: white; border: 1px solid #D1D5DB; border-radius: 8px; color: #161747; }"
        " QListWidget::item { padding: 6px 8px; } QListWidget::item:selected { background: #E0F2FE; color: #0B4A8B; }"));
    suggestions_->hide();
    connect(suggestions_, &QListWidget::itemClicked, this, [self](QListWidgetItem* item) {
        if (!self || !item) return;
        // text() hands over a copy, which matters because the commit redraws the suggestions and
        // may delete the item.
        self->commitInput(item->text());
        self->input_->setFocus(Qt::OtherFocusReason);
    });

    // Read once when the sheet opens. A holder without a history simply gives no suggestions.
    history_ = cubit_->history() ? cubit_->history()->load() : QStringList();
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [self] {
        if (self) self->onState();
    });
    render();
    // Started last and not waited for. Its answer may come after the constructor has returned, and
    // the sheet shows the state of render() until then.
    zt_logging::runGuarded(resolvePermissionAndBrandEmail(), kSendDsrTag);
}

// Builds the chips, the field and its caption for the editable mode. It runs before the suggestion
// list exists, which is why refreshSuggestions() checks that pointer.
void SendDsrSheet::buildRecipientsField(QWidget* page) {
    const auto texts = zt_widgets::textsOf(this);
    QPointer<SendDsrSheet> self(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    chips_ = new QWidget(page);
    chips_->setObjectName(QStringLiteral("sendDsrChips"));
    // The layout attaches itself to chips_ through its parent argument; rebuildChips() gets it
    // back with chips_->layout().
    new zt_widgets::FlowLayout(chips_, 6);
    column->addWidget(chips_);

    input_ = new QLineEdit(page);
    input_->setObjectName(QStringLiteral("sendDsrInput"));
    input_->setPlaceholderText(texts->dsr_send_email_hint());
    input_->setAccessibleName(texts->dsr_send_email_hint());
    input_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    input_->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #D1D5DB; border-radius: 8px; padding: 10px 8px; background: white;"
        " color: #161747; } QLineEdit:focus { border-color: #2A6AB4; }"
        " QLineEdit:disabled { color: #9CA3AF; background: #F3F4F6; }"));
    // An accepted address: the formatter emptied the field already and what was
    // typed since stays. A refused one shows its message while the field still
    // holds it; keys typed since mean the cashier has moved on.
    zt_core::InputFormatters formatters{std::make_shared<CommitOnDelimiterFormatter>(
        [self](const QString& text) {
            if (!self) return true;
            // A trial on a copy: commitRecipient() adds to the list it is given, and the real list
            // may change only in the commitInput() that follows later.
            QStringList recipients = self->recipients_;
            return commitRecipient(recipients, text).clearInput;
        },
        [self](QString text, bool emptied) {
            if (!self) return;
            if (!emptied && self->input_->text().trimmed() != text) return;
            // Looked at before the chips before it were handed on (one burst
            // of keys), an address may be refused now (the fiftieth chip came
            // first): the field it left takes it back under its message
            // instead of losing it, with the keys typed after it kept too.
            if (emptied) {
                // Again a trial on a copy. The address must go back before commitInput() sets the
                // message, since setting the field's text counts as a change and would wipe a
                // message already there.
                QStringList recipients = self->recipients_;
                if (commitRecipient(recipients, text).error) self->returnToField(text);
            }
            // The field is not emptied here, because it may already hold the start of the next
            // address.
            self->commitInput(std::move(text), false);
        })};
    input_->setValidator(new zt_core::InputFormattersValidator(std::move(formatters), input_));
    input_->installEventFilter(this);
    connect(input_, &QLineEdit::textChanged, this, [self] {
        if (!self) return;
        // Any change from outside returnToField() means the text put back is now the cashier's to
        // edit, so it is no longer remembered as a prefix.
        if (!self->returning_) self->returned_.clear();
        self->clearInputErrorOnTyping();
        self->refreshSuggestions();
    });
    column->addWidget(input_);
    auto* caption = sendDsrLabel(texts->dsr_send_email_hint(), QStringLiteral("color: #9CA3AF; font-size: 11px;"), page);
    caption->setObjectName(QStringLiteral("sendDsrCaption"));
    column->addWidget(caption);
}

// Cancel, Send and the progress sign share one row, and render() shows either the sign or the two
// buttons.
void SendDsrSheet::buildActions() {
    const auto texts = zt_widgets::textsOf(this);
    QPointer<SendDsrSheet> self(this);
    actions_ = new QWidget(this);
    auto* row = new QHBoxLayout(actions_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addStretch(1);
    sendProgress_ = zt_widgets::CommonStates::loading(actions_);
    sendProgress_->setObjectName(QStringLiteral("sendDsrSending"));
    row->addWidget(sendProgress_);
    cancel_ = new zt_widgets::SecondaryButton(texts->cancel(), [self] {
        if (self) zt_core::AppNavigator::pop(self);
    }, {}, actions_);
    cancel_->setObjectName(QStringLiteral("sendDsrCancel"));
    send_ = new zt_widgets::PrimaryFilledButton(texts->send(), [self] {
        if (self) self->onSendPressed();
    }, {}, actions_);
    send_->setObjectName(QStringLiteral("sendDsrSend"));
    for (QPushButton* button : {cancel_, send_}) {
        // Enter presses the focused action, as Space does.
        button->setAutoDefault(true);
        button->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(button);
    }
}

// Sets the mode once it is known. In the fixed mode the recipients come from the mode itself; in
// the editable mode the list is left to the chips.
QCoro::Task<void> SendDsrSheet::resolvePermissionAndBrandEmail() {
    QPointer<SendDsrSheet> self(this);
    auto resolving = resolveRecipientMode();
    const RecipientMode mode = co_await std::move(resolving);
    // A mode found after the sheet closed is dropped.
    if (!self) co_return;
    self->resolving_ = false;
    self->brandEmail_ = mode.brandEmail;
    self->editable_ = mode.editable;
    if (!mode.editable) self->recipients_ = mode.recipients;
    // Drawn before the focus is set, so that the page with the field is the one in front when the
    // field takes the focus.
    self->render();
    // The keys go where the work is: the field, or Send when there is none.
    if (self->editable_) {
        self->input_->setFocus(Qt::OtherFocusReason);
    } else {
        self->send_->setFocus(Qt::OtherFocusReason);
    }
}

// Read from the holder's state instead of a flag of its own, so buttons, chips and key handling
// agree on whether a send is running.
bool SendDsrSheet::sending() const { return std::holds_alternative<SendDsrLoading>(cubit_->state()); }

bool SendDsrSheet::canSend() const { return !resolving_ && !recipients_.isEmpty(); }

// Typed text is committed on the way as long as there is at least one chip. With one chip and a
// refused "abc" in the field, nothing goes out, not even to the chip.
void SendDsrSheet::onSendPressed() {
    // Twice is once: a second press while the first send runs does nothing.
    // Without a chip Send does nothing, a typed address not committed too.
    if (sending() || !canSend()) return;
    if (editable_ && !input_->text().trimmed().isEmpty()) {
        // A typed address that was refused is not left behind silently: its
        // message stays under the field and nothing is sent.
        if (!commitInput()) return;
    }
    // The message of an earlier failure is removed before the new attempt, so it cannot be taken
    // for the result of this one.
    sendError_.reset();
    render();
    // A blank device id becomes no value, which is how a report for all devices arrives here from
    // the summary page.
    const std::optional<QString> device =
        deviceID_.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(deviceID_);
    zt_logging::runGuarded(cubit_->send(device, QStringList(recipients_), fromDate_, storeID_, toDate_), kSendDsrTag);
}

// Tries to turn an address, or the field's text if none is given, into a chip. True means only
// that nothing was refused: it is also returned when the mode is fixed or a send is running, where
// nothing is added. After a refusal the field keeps its text.
bool SendDsrSheet::commitInput(std::optional<QString> address, bool emptyField) {
    if (!editable_ || sending()) return true;
    const QString text = address.value_or(input_->text());
    const RecipientCommit outcome = commitRecipient(recipients_, text);
    if (outcome.error) {
        inputError_ = outcome.error;
        render();
        return false;
    }
    if (outcome.clearInput) {
        // Clearing a filled field fires textChanged, which drops the message as well. The reset
        // below is for the cases where the field is left alone or was empty already.
        if (emptyField) input_->clear();
        inputError_.reset();
    }
    render();
    return true;
}

// Puts a refused address back in front of what has been typed since, and keeps several of them in
// the order they were typed. With "xy" in the field, "a" gives "a,xy"; when "b" follows, the known
// prefix "a" is cut off, "xy" remains, and the field becomes "a,b,xy".
void SendDsrSheet::returnToField(const QString& address) {
    const QString current = input_->text();
    QString rest = current;
    if (!returned_.isEmpty() && current.startsWith(returned_)) {
        rest = current.mid(returned_.size());
        // The comma was added by the earlier call and is added again below, so it is taken off
        // here to avoid doubling it.
        if (rest.startsWith(QLatin1Char(','))) rest.remove(0, 1);
    } else {
        returned_.clear();
    }
    returned_ += (returned_.isEmpty() ? QString() : QStringLiteral(",")) + address;
    // Tells the textChanged handler that this change is the sheet's own; without the flag
    // returned_ would be cleared and the next address would lose its place in the order.
    returning_ = true;
    input_->setText(rest.isEmpty() ? returned_ : returned_ + QLatin1Char(',') + rest);
    returning_ = false;
}

// Returns early without a message, which spares a full redraw on each key.
void SendDsrSheet::clearInputErrorOnTyping() {
    if (!inputError_) return;
    inputError_.reset();
    render();
}

// Does nothing during a send, so the chips on screen stay the recipients of the running send. The
// cross that was clicked disappears in the redraw, and the focus goes to the field.
void SendDsrSheet::removeChip(const QString& address) {
    if (sending()) return;
    recipients_.removeAll(address);
    render();
    input_->setFocus(Qt::OtherFocusReason);
}

void SendDsrSheet::onState() {
    const auto texts = zt_widgets::textsOf(this);
    // Messages go on the navigator, because the sheet itself is about to close on success. Without
    // a navigator the sheet has to do.
    QWidget* screen = zt_core::Navigator::of(this) ? static_cast<QWidget*>(zt_core::Navigator::of(this)) : this;
    const SendDsrState& state = cubit_->state();
    if (std::holds_alternative<SendDsrSuccess>(state)) {
        zt_core::SnackBarOptions success;
        success.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(screen, texts->report_sent_successfully(), success);
        zt_core::AppNavigator::pop(this);
        return;
    }
    if (const auto* failed = std::get_if<SendDsrError>(&state)) {
        sendError_ = failed->message;
        zt_core::showSnackBar(screen, texts->report_failed());
        // Redrawn before the focus is set: during the send the field was disabled and Send was
        // hidden, and neither could take the focus like that.
        render();
        // The keys come back to where they left for the send.
        if (editable_) {
            input_->setFocus(Qt::OtherFocusReason);
        } else {
            send_->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    render();
}

// Brings each part of the sheet in line with the members and the holder's state, and can be called
// at any time after construction. Chips and messages come first, then fitContent(), which measures
// them, and then the suggestions, which are placed by the field's position.
void SendDsrSheet::render() {
    const bool busy = sending();
    body_->setCurrentIndex(resolving_ ? 0 : (editable_ ? 2 : 1));
    fixedField_->setText(brandEmail_.value_or(QString()).trimmed());
    // The field is locked during a send, so no address can be typed that this send would not
    // include.
    fixedField_->setEnabled(!busy);
    input_->setEnabled(!busy);
    rebuildChips();
    inputErrorLine_->setText(inputError_.value_or(QString()));
    inputErrorLine_->setVisible(inputError_.has_value());
    sendErrorLine_->setText(sendError_.value_or(QString()));
    sendErrorLine_->setVisible(sendError_.has_value());
    sendProgress_->setVisible(busy);
    cancel_->setVisible(!busy);
    send_->setVisible(!busy);
    fitContent();
    refreshSuggestions();
}

void SendDsrSheet::fitContent() {
    // The sheet is as tall as its chips and messages need, up to a height past
    // which they scroll.
    content_->layout()->activate();
    // The chips wrap: their height follows the width they are given.
    const int width = scroll_->viewport()->width() > 0 ? scroll_->viewport()->width() : this->width();
    const int forWidth = content_->heightForWidth(width);
    // heightForWidth() gives -1 when the layout has no such rule, and the size hint then wins. A
    // need of 200 gives 200, a need of 500 gives 320 and the rest scrolls.
    const int wanted = std::min(std::max(forWidth, content_->sizeHint().height()), kScrollMaxHeight);
    // Most redraws do not change the height, and stopping here saves the navigator from fitting
    // the sheet again.
    if (scroll_->minimumHeight() == wanted) return;
    scroll_->setMinimumHeight(wanted);
    if (zt_core::Navigator* navigator = zt_core::Navigator::of(this)) navigator->refit(this);
}

// Throws the chips away and builds them again from recipients_, so the list is the only record of
// who will receive the report.
void SendDsrSheet::rebuildChips() {
    QLayout* flow = chips_->layout();
    while (QLayoutItem* item = flow->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // A chip whose cross has the focus hands it to the field first.
            if (w->isAncestorOf(QApplication::focusWidget())) input_->setFocus(Qt::OtherFocusReason);
            w->hide();
            // Not deleted at once, because the redraw may have been started by a click on a button
            // inside this very chip.
            w->deleteLater();
        }
        // takeAt() hands over the layout item but not the widget, so the two are released
        // separately.
        delete item;
    }
    const bool busy = sending();
    QPointer<SendDsrSheet> self(this);
    for (const QString& address : recipients_) {
        auto* chip = new QFrame(chips_);
        chip->setObjectName(QStringLiteral("sendDsrChip"));
        chip->setStyleSheet(QStringLiteral("#sendDsrChip { background: #E0F2FE; border-radius: 14px; }"));
        auto* row = new QHBoxLayout(chip);
        // Without a cross the right margin grows from 4 to 10 to match the left one.
        row->setContentsMargins(10, 4, busy ? 10 : 4, 4);
        row->setSpacing(4);
        auto* label = sendDsrLabel(address, QStringLiteral("color: #0B4A8B; font-size: 12px; background: transparent;"),
                                 chip);
        label->setObjectName(QStringLiteral("sendDsrChipText"));
        row->addWidget(label);
        // During a send the chips have no cross at all, in line with removeChip(), which refuses
        // then.
        if (!busy) {
            auto* remove = new QToolButton(chip);
            remove->setObjectName(QStringLiteral("sendDsrChipRemove"));
            remove->setText(QStringLiteral("\u2715"));
            remove->setAccessibleName(QStringLiteral("Remove ") + address);
            remove->setAutoRaise(true);
            remove->setFocusPolicy(Qt::StrongFocus);
            remove->setStyleSheet(QStringLiteral("QToolButton { border: none; color: #0B4A8B; font-size: 11px; }"
                                                 " QToolButton:focus { border: 1px solid #2A6AB4; border-radius: 8px; }"));
            connect(remove, &QToolButton::clicked, this, [self, address] {
                if (self) self->removeChip(address);
            });
            row->addWidget(remove);
        }
        flow->addWidget(chip);
        // Shown now, not in the next turn as a layout would: the sheet is
        // measured for its chips at once.
        chip->show();
    }
    // Hidden when empty, so that the column does not reserve its spacing above the field.
    chips_->setVisible(!recipients_.isEmpty());
    chips_->updateGeometry();
    // Tab follows the screen: the chips' crosses, the field, Cancel, Send.
    QList<QWidget*> chain = chips_->findChildren<QWidget*>(QStringLiteral("sendDsrChipRemove"));
    chain.erase(std::remove_if(chain.begin(), chain.end(), [](QWidget* w) { return w->isHidden(); }), chain.end());
    chain << input_ << cancel_ << send_;
    // New widgets join the end of the focus chain, so crosses built just now would come after
    // Send. That is why the order is set again on each rebuild.
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Emptying the list as well drops the highlighted row, so a later Enter cannot pick a suggestion
// from an earlier list.
void SendDsrSheet::hideSuggestions() {
    suggestions_->hide();
    suggestions_->clear();
}

// Works out afresh what may be offered and where. Nothing is offered while resolving, in the fixed
// mode, during a send or when the field lacks the focus.
void SendDsrSheet::refreshSuggestions() {
    if (!suggestions_) return;
    const QStringList offered = (resolving_ || !editable_ || sending() || !input_->hasFocus())
                                    ? QStringList()
                                    : dsrSuggestions(history_, recipients_, input_->text());
    if (offered.isEmpty()) {
        hideSuggestions();
        return;
    }
    QStringList shown;
    for (int i = 0; i < suggestions_->count(); ++i) shown << suggestions_->item(i)->text();
    // The rows are replaced only if they differ, because clearing them would lose the row the
    // cashier has highlighted with the arrow keys.
    if (shown != offered) {
        suggestions_->clear();
        suggestions_->addItems(offered);
    }
    const QPoint below = input_->mapTo(this, QPoint(0, input_->height() + 2));
    const int row = suggestions_->sizeHintForRow(0);
    // With rows of 28, a frame of 1 and three offers this is 84 + 2 + 4 = 90. Ten offers would
    // need 286 and are limited to 200.
    const int rows = row * int(offered.size()) + 2 * suggestions_->frameWidth() + 4;
    const int wanted = std::min(kSuggestionsMaxHeight, rows);
    const int width = std::min({kSuggestionsMaxWidth, input_->width(), this->width() - below.x()});
    // The list is a child of the sheet: what reaches past the sheet's edge is
    // cut off, and a row highlighted there cannot be seen. It takes the room
    // under the field, or above the field when that holds more and the room
    // under it is less than two rows; it scrolls within what it gets.
    const int roomBelow = std::max(0, this->height() - below.y() - 4);
    const int fieldTop = input_->mapTo(this, QPoint(0, 0)).y();
    const int roomAbove = std::max(0, fieldTop - 6);
    int top = below.y();
    int height = std::min(wanted, roomBelow);
    // With rows of 28 the limit is 62. If 90 is wanted, 40 is free below and 150 above, the list
    // goes above the field at its full 90; with 70 free below it stays there and scrolls.
    if (height < wanted && roomBelow < 2 * row + 6 && roomAbove > roomBelow) {
        height = std::min(wanted, roomAbove);
        // Leaves 2 pixels to the field. Even at the full room above, which is fieldTop - 6, the
        // list still starts 4 pixels below the sheet's edge.
        top = fieldTop - 2 - height;
    }
    suggestions_->setGeometry(below.x(), top, width, height);
    if (suggestions_->currentItem()) suggestions_->scrollToItem(suggestions_->currentItem());
    suggestions_->show();
    suggestions_->raise();
}

// The list is in no layout, so an open one is placed again when the sheet changes size.
void SendDsrSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (suggestions_ && suggestions_->isVisible()) refreshSuggestions();
}

// Gives the field its list keys without moving the focus. Returning false lets the field handle
// the key as usual, returning true uses it up.
bool SendDsrSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The list goes with the field's focus, so Tab to the actions closes it.
        QTimer::singleShot(0, this, [self = QPointer<SendDsrSheet>(this)] {
            if (self) self->refreshSuggestions();
        });
    }
    if (watched != input_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool listShown = suggestions_->isVisible() && suggestions_->count() > 0;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!listShown) return false;
        {
            const int count = suggestions_->count();
            const int current = suggestions_->currentRow();
            int next = key->key() == Qt::Key_Down ? current + 1 : current - 1;
            // With nothing highlighted yet, Down starts at the first row and Up at the last.
            if (current < 0) next = key->key() == Qt::Key_Down ? 0 : count - 1;
            // The ends do not wrap: with three rows and the last one highlighted, Down gives 3,
            // which is held at 2.
            suggestions_->setCurrentRow(std::clamp(next, 0, count - 1));
        }
        return true;
    case Qt::Key_Escape:
        // The first Escape only closes the list. With no list open the key passes through the
        // field, so it can reach whatever closes the sheet.
        if (!listShown) return false;
        hideSuggestions();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The typed text first; a suggestion still shown and highlighted then.
        const QString highlighted =
            listShown && suggestions_->currentItem() ? suggestions_->currentItem()->text() : QString();
        commitInput();
        // The list is looked at again after the first commit: if that redraw closed it, the
        // highlighted suggestion no longer counts. If the typed text was refused and the list is
        // still open, the suggestion is committed in its place.
        if (!highlighted.isEmpty() && suggestions_->isVisible()) commitInput(highlighted);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace rodi

#include "moc_send_dsr_sheet.cpp"
