/*
 * Builds a one-time-password dialog around a row of single-digit boxes. An edit goes through
 * handleChange, which moves the focus or spreads the digits, then through report, which passes on
 * the code so far and, once the boxes are full, the finished code; backspace takes its own path
 * through eventFilter. OtpDialog::open connects that row to the rest: edits store the code in a
 * property of the view, and the submit step compares it with the expected code or hands it to the
 * caller. show opens the same dialog and waits for its route to close.
 */
#include "zt_widgets/dialogs/otp_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/theme/text_styles.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {
constexpr int otpBoxSize = 54;

// Digits only; blanks pass inside a paste, where they are removed.
class OtpBoxValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Input judged Invalid is refused by the line edit, so handleChange sees only digits and
    // blanks. Empty must be Acceptable or a box could not be cleared. Blanks alone are refused,
    // while a pasted "12 34" passes whole and is split up later.
    State validate(QString& input, int&) const override {
        if (input.isEmpty()) return Acceptable;
        static const QRegularExpression digitsAndBlanks(QStringLiteral("^[0-9\\s]*$"));
        if (!digitsAndBlanks.match(input).hasMatch()) return Invalid;
        return input.trimmed().isEmpty() ? Invalid : Acceptable;
    }
};

// Takes the text by value because remove() edits in place: "12 34" comes back as "1234".
QString withoutBlanks(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    return text.remove(blanks);
}

QLabel* otpText(const QString& text, const QColor& color, double size, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    applyTextStyle(label, zt_core::TextStyle{color, weight, size, false});
    label->setWordWrap(true);
    return label;
}

// An observed error line: red, hidden while empty.
QLabel* observedError(ObservableText* source, const QString& name, QWidget* parent) {
    auto* label = otpText(QString(), QColor(0xFFEF4444u), 12, 500, parent);
    label->setObjectName(name);
    // A missing value and an empty string look the same here: both hide the line.
    auto refresh = [label, source] {
        const QString text = source->value().value_or(QString());
        label->setText(text);
        label->setVisible(!text.isEmpty());
    };
    // With the label as context the connection ends when the label goes; if the source goes first,
    // nothing is left to call the lambda, so the captured raw pointer is not used again.
    QObject::connect(source, &ObservableText::changed, label, refresh);
    // The connection covers later signals only, so the present value has to be shown by hand.
    refresh();
    return label;
}
}  // namespace

// The callbacks may be empty and are tested before each call. The error notifier stays with its
// owner: it is held through a QPointer, so the row keeps working when the notifier is null or is
// destroyed first.
OtpFields::OtpFields(int fieldCount, std::function<void(const QString&)> onChanged,
                     std::function<void(const QString&)> onCompleted, ObservableText* errorNotifier, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)), onCompleted_(std::move(onCompleted)), error_(errorNotifier) {
    setObjectName(QStringLiteral("otp_fields"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (int i = 0; i < fieldCount; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("otpBox_") + QString::number(i));
        box->setFixedSize(otpBoxSize, otpBoxSize);
        box->setAlignment(Qt::AlignCenter);
        box->setInputMethodHints(Qt::ImhDigitsOnly);
        box->setValidator(new OtpBoxValidator(box));
        applyTextStyle(box, zt_core::TextStyle{QColor(0xFF161747u), 600, 18, false});
        box->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #D0D1DA; border-radius: 10px; }"
                                          " QLineEdit:focus { border-color: #2A6AB4; }"));
        box->installEventFilter(this);
        // textEdited fires for user edits but not for setText() or clear(), so the boxes can be
        // filled from code without calling handleChange again.
        connect(box, &QLineEdit::textEdited, this, [this, i](const QString& value) { handleChange(value, i); });
        // Return hands over a full code again, for instance after a wrong code was reported. The
        // explicit this-> is needed because the constructor parameter fieldCount hides the method
        // of that name.
        connect(box, &QLineEdit::returnPressed, this, [this] {
            const QString c = code();
            if (c.size() >= this->fieldCount() && onCompleted_) onCompleted_(c);
        });
        boxes_.push_back(box);
        row->addWidget(box);
    }
    row->addStretch();
    // The first box takes the focus once the row is shown.
    QTimer::singleShot(0, this, [this] {
        if (!boxes_.empty()) boxes_.front()->setFocus();
    });
}

// Empty boxes add nothing, so gaps do not show: boxes "1", "", "3", "" give "13". Only the length
// tells whether the code is complete.
QString OtpFields::code() const {
    QString c;
    for (const QLineEdit* box : boxes_) c += box->text();
    return c;
}

// Leaves at most one digit in each box, the rule that lets report compare the code's length with
// the number of boxes. The focus is moved first and the code reported last, so the callbacks see
// the boxes in their final state.
void OtpFields::handleChange(const QString& value, int index) {
    const int count = fieldCount();
    bool pasted = false;
    // Backspace is caught by eventFilter, so a box emptied here was emptied in another way, such
    // as the Delete key or a cut.
    if (value.isEmpty()) {
        if (index > 0) boxes_[index - 1]->setFocus();
    } else if (value.size() == 1) {
        if (index + 1 < count) boxes_[index + 1]->setFocus();
        else boxes_[index]->clearFocus();
    } else {
        // Two or more characters mean a paste or a second digit typed into a filled box. With four
        // boxes, "78 9" put into box 1 becomes "789" and fills boxes 1, 2 and 3. Digits beyond the
        // last box are dropped, and boxes to the left keep their content.
        pasted = true;
        const QString digits = withoutBlanks(value);
        int at = index;
        for (const QChar c : digits) {
            if (at >= count) break;
            boxes_[at++]->setText(QString(c));
        }
        // With no digits the loop wrote nothing, so the blanks would otherwise stay in the box.
        if (digits.isEmpty()) boxes_[index]->clear();
    }
    report(pasted);
}

// Order matters: onChanged_ runs first so that the listener has stored the code before completion
// is handled, and the error is settled before onCompleted_ runs.
void OtpFields::report(bool pasted) {
    const QString c = code();
    if (onChanged_) onChanged_(c);
    if (c.size() < fieldCount()) {
        if (pasted) {
            // The first gap may lie left of the paste: "12" pasted into box 2 of four empty boxes
            // fills boxes 2 and 3, and the focus goes to box 0.
            for (QLineEdit* box : boxes_) {
                if (box->text().isEmpty()) {
                    box->setFocus();
                    break;
                }
            }
        }
        if (error_) error_->setValue(textsOf(this)->otp_all_digits());
        return;
    }
    if (pasted) boxes_.back()->clearFocus();
    // Cleared before onCompleted_, because that callback may set a new error on the same notifier,
    // as the dialog's submit step does for a wrong code. The other way round that message would be
    // wiped at once.
    if (error_) error_->setValue(std::nullopt);
    if (onCompleted_) onCompleted_(c);
}

// Clears one box per key press: the current one if it holds a digit, otherwise the one to its
// left, which then takes the focus. In an empty first box nothing is cleared, but the listeners
// are still told.
void OtpFields::handleBackspace(int index) {
    QLineEdit* box = boxes_[index];
    if (!box->text().isEmpty()) {
        box->clear();
    } else if (index > 0) {
        boxes_[index - 1]->clear();
        boxes_[index - 1]->setFocus();
    }
    // clear() does not emit textEdited, so the change is reported from here. No length check is
    // needed for the error: either a box was just cleared or this one was already empty, so the
    // code cannot be complete.
    if (onChanged_) onChanged_(code());
    if (error_) error_->setValue(textsOf(this)->otp_all_digits());
}

bool OtpFields::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        for (int i = 0; i < fieldCount(); ++i) {
            if (boxes_[i] == watched) {
                handleBackspace(i);
                // The key is consumed; if the line edit handled it as well, a digit could be
                // deleted twice and handleChange would move the focus a second time.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the view, opens it and returns without waiting for it to close. What the handlers need
// from options is copied into them, since options is gone once this function returns.
QWidget* OtpDialog::open(QWidget* context, const QString& phoneNumber, std::function<void(bool)> onResend,
                         OtpDialogOptions options) {
    const auto texts = textsOf(context);
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("otpDialog"));
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("QWidget#otpDialog { background: white; border-radius: 8px; }"));
    // Nine tenths of the screen up to 500: a width of 400 gives 360, a width of 1000 gives 500.
    const int width = std::min(static_cast<int>(0.9 * zt_core::ContextExt::screenWidth(context)), 500);
    view->setFixedWidth(width);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    // Owned by the view, so it lives as long as the fields and labels that use it.
    auto* localError = new ObservableText(options.error.isEmpty() ? std::nullopt : std::optional<QString>(options.error),
                                          view);
    // This text belongs to the caller and may be destroyed while the dialog is open, hence the
    // QPointer for the edit handler.
    QPointer<ObservableText> callerError(options.otpErrorMessage);

    column->addWidget(otpText(texts->verify_otp(), QColor(0xFF161747u), 20, 900, view));
    column->addWidget(otpText(options.isSms ? texts->otp_received_on_phone() : texts->otp_received_on_email(),
                              QColor(0xFF737491u), 16, 400, view));
    if (!options.error.isEmpty()) {
        // This line stays as given, unlike the one fed by localError, which changes with the
        // input.
        auto* given = otpText(options.error, QColor(0xFFEF4444u), 12, 500, view);
        given->setObjectName(QStringLiteral("otpGivenError"));
        column->addWidget(given);
    }

    QPointer<QWidget> guard(view);
    // Shared by the submit button and the automatic submit. Without an expected code the caller
    // gets the trimmed input as it is, even empty or too short, and the dialog stays open. With
    // one, only an exact match closes the dialog, and the code becomes its result.
    auto submit = [guard, localError, otp = options.otp, onSubmitTap = options.onSubmitTap, texts](QString code) {
        code = code.trimmed();
        if (otp.isEmpty()) {
            if (onSubmitTap) onSubmitTap(code);
            return;
        }
        if (code.isEmpty()) {
            localError->setValue(texts->otp_required());
        } else if (code == otp) {
            if (guard) zt_core::AppNavigator::pop(guard, code);
        } else {
            localError->setValue(texts->otp_invalid());
        }
    };
    // At least one box is made even if the options ask for zero or fewer. Without automatic submit
    // the completion callback is null, so Return in a box does nothing either and the button is
    // the only way to submit.
    auto* fields = new OtpFields(
        std::max(1, options.numberOfFields),
        [view, callerError](const QString& code) {
            view->setProperty("otpCode", code);
            if (callerError) callerError->setValue(std::nullopt);
        },
        options.autoSubmitOnComplete ? std::function<void(const QString&)>(submit) : nullptr, localError, view);
    column->addWidget(fields);
    column->addWidget(observedError(localError, QStringLiteral("otpLocalError"), view));
    if (options.otpErrorMessage) column->addWidget(observedError(options.otpErrorMessage, QStringLiteral("otpCallerError"), view));

    const QString sentTo = options.message ? *options.message
                                           : (options.isSms ? texts->otp_sent_to(phoneNumber) : texts->otp_sent_to_email());
    auto* sentLine = otpText(sentTo, QColor(0xFF737491u), 14, 400, view);
    sentLine->setObjectName(QStringLiteral("otpSentTo"));
    column->addWidget(sentLine);

    auto linkButton = [view](const QString& text, const QString& name, bool underlined) {
        auto* b = new QPushButton(text, view);
        b->setObjectName(name);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 800; background: transparent; border: none;"
                                        " text-align: left; padding: 2px 0; %2 }")
                             .arg(cssColor(themePrimary()), underlined ? QStringLiteral("text-decoration: underline;")
                                                                       : QString()));
        return b;
    };
    if (options.onEmailTap) {
        auto* toggle = linkButton(options.isSms ? texts->send_code_via_email() : texts->send_code_via_sms(),
                                  QStringLiteral("otpSwitchChannel"), false);
        // The caller is told the channel to change to, true for SMS, before the dialog closes. No
        // value is passed to pop, so show yields nullopt.
        QObject::connect(toggle, &QPushButton::clicked, view, [view, onEmailTap = options.onEmailTap, isSms = options.isSms] {
            onEmailTap(!isSms);
            zt_core::AppNavigator::pop(view);
        });
        column->addWidget(toggle, 0, Qt::AlignLeft);
    }
    auto* resend = linkButton(texts->resend_otp(), QStringLiteral("otpResend"), true);
    // Passes the channel in use now, not the opposite one as the switch above does.
    QObject::connect(resend, &QPushButton::clicked, view, [view, onResend, isSms = options.isSms] {
        if (onResend) onResend(isSms);
        zt_core::AppNavigator::pop(view);
    });
    column->addWidget(resend, 0, Qt::AlignLeft);

    // The property is read at the moment of the click. Before the first edit it is unset and reads
    // as an empty string, which leads to the "required" message when there is an expected code.
    auto* submitButton = new PrimaryFilledButton(texts->submit_otp(), [view, submit] {
        submit(view->property("otpCode").toString());
    }, {}, view);
    submitButton->setObjectName(QStringLiteral("otpSubmit"));
    submitButton->setFixedHeight(50);
    column->addWidget(submitButton);
    if (options.isSubmitting) {
        auto* busy = new QWidget(view);
        busy->setObjectName(QStringLiteral("otpSubmitting"));
        busy->setFixedHeight(50);
        busy->setAttribute(Qt::WA_StyledBackground);
        busy->setStyleSheet(QStringLiteral("QWidget#otpSubmitting { background: %1; border-radius: 8px; }")
                                .arg(cssColor(themePrimary())));
        auto* ring = new QProgressBar(busy);
        // Equal minimum and maximum make QProgressBar show a busy animation instead of a
        // percentage.
        ring->setRange(0, 0);
        ring->setTextVisible(false);
        ring->setFixedSize(60, 4);
        (new QHBoxLayout(busy))->addWidget(ring, 0, Qt::AlignCenter);
        column->addWidget(busy);
        QPointer<ObservableFlag> flag(options.isSubmitting);
        // Exactly one of the two is visible at a time. Both are 50 high, so the swap does not
        // change the dialog's height.
        auto follow = [flag, busy, submitButton] {
            const bool on = flag && flag->value();
            busy->setVisible(on);
            submitButton->setVisible(!on);
        };
        QObject::connect(options.isSubmitting, &ObservableFlag::changed, view, follow);
        // Sets the first state, since the flag may already be on when the dialog opens.
        follow();
    }
    ButtonOptions dismissLook;
    dismissLook.state = ButtonState::destructive;
    auto* dismiss = new SecondaryButton(texts->dismiss(), [view] { zt_core::AppNavigator::pop(view); }, dismissLook, view);
    dismiss->setObjectName(QStringLiteral("otpDismiss"));
    dismiss->setFixedHeight(50);
    column->addWidget(dismiss);

    zt_core::AppNavigator::openDialog(context, view, false, width);
    return view;
}

// Takes its strings by value, because a coroutine outlives the call and references to the caller's
// temporaries could dangle across the wait.
QCoro::Task<std::optional<QString>> OtpDialog::show(QWidget* context, QString phoneNumber,
                                                    std::function<void(bool)> onResend, OtpDialogOptions options) {
    QWidget* view = open(context, phoneNumber, std::move(onResend), std::move(options));
    zt_core::Navigator* nav = zt_core::Navigator::of(view);
    auto closed = zt_core::Navigator::result(nav ? nav->routeOf(view) : nullptr);
    const QVariant value = co_await std::move(closed);
    // A close without a value gives an invalid QVariant and so nullopt. An empty string is still a
    // valid value and comes back as such.
    co_return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

}  // namespace zt_widgets

#include "moc_otp_dialog.cpp"
