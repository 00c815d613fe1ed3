/*
 * Builds the app's small prompts, a quantity stepper and a custom popup menu. A prompt comes as a
 * pair: one function builds the view, opens it through AppNavigator and returns at once, and a
 * coroutine calls that function and waits for the route to close. The buttons inside end a prompt
 * with AppNavigator::pop, and a value given there travels through the route as a QVariant, which
 * the waiting side turns into an optional, with nullopt for a close without a value. The quantity
 * stepper uses the same quantity prompt, but listens to the route's finished signal instead of
 * waiting in a coroutine.
 */
#include "zt_widgets/dialogs/standard_dialogs.h"

#include <cmath>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_core/widgets/input_formatters_validator.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/input_formatters.h"
#include "zt_widgets/widgets/page_elements.h"

namespace zt_widgets {

namespace {
const QColor darkText(0xFF161747u);
const QColor greyText(0xFF737491u);

QLabel* dialogText(const QString& text, const QColor& color, double size, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    applyTextStyle(label, zt_core::TextStyle{color, weight, size, false});
    label->setWordWrap(true);
    return label;
}

// The two-string arg() fills %1 and %2 in one go, and the next arg() fills the lowest place left,
// %3, although %3 stands before %2 in the text.
QString fieldSheet(const QString& idle, const QString& focused, int radius) {
    return QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: %3px; padding: 8px; background: white; }"
                          " QLineEdit:focus { border-color: %2; }")
        .arg(idle, focused)
        .arg(radius);
}

// Waits for the route that holds the view and returns what it was closed with. A QCoro task starts
// running when it is called, so the route is looked up at once, while the view is still open;
// callers therefore call this right after opening.
QCoro::Task<QVariant> routeResult(QWidget* view) {
    zt_core::Navigator* nav = zt_core::Navigator::of(view);
    QVariant value = co_await zt_core::Navigator::result(nav ? nav->routeOf(view) : nullptr);
    co_return value;
}

// The white box of a prompt with its column.
QVBoxLayout* promptColumn(QWidget* view, const QString& name, int spacing = 0) {
    // The object name has to equal the name in the sheet's selector. The selector is also what
    // keeps the white, rounded background to the box itself, since a sheet on a widget otherwise
    // applies to its children too.
    view->setObjectName(name);
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border-radius: 12px; }").arg(name));
    auto* column = new QVBoxLayout(view);
    // Default margins; a caller that needs others sets them again on the returned column.
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(spacing);
    return column;
}

// The field of the one-field and quantity prompts: centred, bold, a button
// on the right that takes the focus away.
QLineEdit* promptField(QWidget* view, const QString& text, const QString& hint, QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    auto* field = new QLineEdit(view);
    field->setAlignment(Qt::AlignCenter);
    applyTextStyle(field, zt_core::TextStyle{darkText, 700, 20, false});
    field->setPlaceholderText(hint);
    field->setStyleSheet(fieldSheet(QStringLiteral("#9CA3AF"), QStringLiteral("#2A6AB4"), 4));
    row->addWidget(field, 1);
    auto* hide = new QPushButton(view);
    hide->setObjectName(QStringLiteral("hideKeyboard"));
    hide->setFlat(true);
    hide->setToolTip(textsOf(view)->hide_keyboard());
    hide->setText(QStringLiteral("⌨"));
    hide->setFixedSize(36, 36);
    QObject::connect(hide, &QPushButton::clicked, field, [field] { field->clearFocus(); });
    row->addWidget(hide);
    column->addLayout(row);
    // Both callers pass an empty text here and fill the field themselves, after they have given it
    // a validator.
    field->setText(text);
    return field;
}

// The confirm dialog's content. The button and the keyboard shortcut both end in confirmNow, so
// the two behave alike; cancelling just closes the dialog without running the action.
class ConfirmView : public QWidget {
public:
    ConfirmView(const QString& title, const QString& message, std::function<void()> onConfirm,
                const ConfirmDialog::Labels& labels, QWidget* context)
        : onConfirm_(std::move(onConfirm)) {
        setObjectName(QStringLiteral("confirmDialog"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("QWidget#confirmDialog { background: white; border-radius: 16px; }"));
        setFixedWidth(400);
        const auto texts = textsOf(context);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 20);
        column->setSpacing(0);
        auto* titleLabel = dialogText(title, darkText, 18, 800, this);
        titleLabel->setObjectName(QStringLiteral("confirmTitle"));
        titleLabel->setAlignment(Qt::AlignCenter);
        column->addWidget(titleLabel);
        column->addSpacing(14);
        auto* messageLabel = dialogText(message, greyText, 14, 400, this);
        messageLabel->setObjectName(QStringLiteral("confirmMessage"));
        messageLabel->setAlignment(Qt::AlignCenter);
        column->addWidget(messageLabel);
        column->addSpacing(24);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        AccentButtonOptions cancelLook;
        cancelLook.fill = QColor(0xFFF0F9FFu);
        cancelLook.height = 44;
        cancelLook.fontSize = 12;
        // An empty label means the caller gave none, so the translated default is used; the
        // confirm button follows the same rule.
        auto* cancel = new AccentButton(labels.cancel.isEmpty() ? texts->cancel() : labels.cancel,
                                        [this] { zt_core::AppNavigator::pop(this); }, cancelLook, this);
        cancel->setObjectName(QStringLiteral("confirmCancel"));
        zt_core::PrimaryButtonOptions confirmLook;
        confirmLook.height = 44;
        confirmLook.radius = 12;
        auto* manager = zt_core::AppShortcutManager::current();
        // There may be no shortcut manager, or none of its shortcuts may have this id. In both
        // cases the button simply shows no key hint.
        if (manager) {
            if (auto shortcut = manager->byId(QStringLiteral("confirm_dialog"))) {
                confirmLook.shortcutLabel = zt_core::PlatformShortcutLabel::format(*shortcut);
            }
        }
        auto* confirm = new zt_core::PrimaryButton(labels.confirm.isEmpty() ? texts->confirm() : labels.confirm, true,
                                                   confirmLook, this);
        // It keeps its own object name: its style sheet selects by it.
        confirm->setProperty("ztRole", QStringLiteral("confirmConfirm"));
        connect(confirm, &QPushButton::clicked, this, [this] { confirmNow(); });
        row->addWidget(cancel, 1);
        row->addWidget(confirm, 1);
        column->addLayout(row);
        if (manager) {
            // Listens for the same id whose key is printed on the button. The two must stay equal,
            // or the hint would name a key that does something else.
            new zt_core::AppShortcutsScope(manager, [this](const QString& id) {
                if (id == QLatin1String("confirm_dialog")) confirmNow();
            }, this);
        }
    }

private:
    // Closes first, then confirms: the action may open the next dialog.
    void confirmNow() {
        // Copied to a local first, so that running the action does not depend on this view still
        // existing after pop.
        auto action = onConfirm_;
        zt_core::AppNavigator::pop(this);
        if (action) action();
    }
    std::function<void()> onConfirm_;
};
}  // namespace

// Returns as soon as the dialog is open; onConfirm runs later, from the view, and only if the user
// confirms.
QWidget* ConfirmDialog::open(QWidget* context, const QString& title, const QString& message,
                             std::function<void()> onConfirm, const Labels& labels) {
    auto* view = new ConfirmView(title, message, std::move(onConfirm), labels, context);
    zt_core::AppNavigator::openDialog(context, view, true, 400);
    return view;
}

// The task ends when the dialog closes, in whichever way. It does not say whether the user
// confirmed or cancelled; that shows only in onConfirm having been called.
QCoro::Task<void> ConfirmDialog::show(QWidget* context, QString title, QString message, std::function<void()> onConfirm,
                                      Labels labels) {
    QWidget* view = open(context, title, message, std::move(onConfirm), labels);
    auto closed = routeResult(view);
    co_await std::move(closed);
}

// Shows a message under a fading mark and closes itself after closeAfterMs; it has no buttons of
// its own.
QWidget* LiteSuccessDialog::open(QWidget* context, const QString& message) {
    auto* view = new QWidget;
    auto* column = promptColumn(view, QStringLiteral("liteSuccessDialog"));
    column->setContentsMargins(20, 20, 20, 20);
    // The done mark fades in once, played by Qt's own animation classes.
    auto* mark = widgetIcon(QStringLiteral("check_circle"), 100, 100, std::nullopt, view);
    mark->setObjectName(QStringLiteral("liteSuccessMark"));
    auto* fade = new QGraphicsOpacityEffect(mark);
    // Starts fully transparent, so the mark is not seen at full strength before the animation
    // begins.
    fade->setOpacity(0.0);
    mark->setGraphicsEffect(fade);
    auto* play = new QPropertyAnimation(fade, "opacity", mark);
    play->setDuration(400);
    play->setStartValue(0.0);
    play->setEndValue(1.0);
    // The animation deletes itself when it ends. If the dialog closes earlier, it goes with the
    // mark, which is its parent.
    play->start(QAbstractAnimation::DeleteWhenStopped);
    column->addWidget(mark, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto* text = dialogText(message, greyText, 18, 600, view);
    text->setObjectName(QStringLiteral("liteSuccessMessage"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    zt_core::AppNavigator::openDialog(context, view, false);
    // The dialog may be gone before the time is up; the guard is then null and nothing is popped.
    QPointer<QWidget> guard(view);
    uiTimers().singleShot(view, closeAfterMs, [guard] {
        if (guard) zt_core::AppNavigator::pop(guard);
    });
    return view;
}

// Finishes when the dialog closes, normally through its own timer, so a caller can wait for the
// message to pass before going on.
QCoro::Task<void> LiteSuccessDialog::show(QWidget* context, QString message) {
    QWidget* view = open(context, message);
    auto closed = routeResult(view);
    co_await std::move(closed);
}

// Asks for one line of text. The title serves twice, as the heading and as the field's
// placeholder. Any keyboard other than the text one also limits the input through the decimal
// formatter.
QWidget* openSingleFieldDialog(QWidget* context, const QString& text, const QString& title, FieldKeyboard keyboard) {
    auto* view = new QWidget;
    auto* column = promptColumn(view, QStringLiteral("singleFieldDialog"));
    column->addWidget(dialogText(title, darkText, 14, 700, view));
    column->addSpacing(8);
    column->addWidget(new HorizontalDottedLine(-1, 6, 6, QColor(0xFFD1D5DBu), view));
    column->addSpacing(12);
    QLineEdit* field = promptField(view, QString(), title, column);
    field->setObjectName(QStringLiteral("singleField"));
    if (keyboard != FieldKeyboard::text) {
        auto* validator = new zt_core::InputFormattersValidator(
            {std::make_shared<DecimalTextInputFormatter>()}, field);
        field->setValidator(validator);
    }
    // The starting text goes in after the validator is set, and the validator is then given the
    // same text, so that it judges the first edit against what the field really holds.
    field->setText(text);
    // QLineEdit hands out its validator as const, hence the cast. For the text keyboard there is
    // no validator, qobject_cast gives null and the step is skipped.
    if (auto* v = qobject_cast<zt_core::InputFormattersValidator*>(const_cast<QValidator*>(field->validator())))
        v->reset(field->text());
    column->addSpacing(16);
    // The field lies inside the dialog, so it can stand for it in pop. Trimmed text is returned
    // even when it is empty; there is no check here.
    auto* update = new PrimaryFilledButton(textsOf(context)->update(), [field] {
        zt_core::AppNavigator::pop(field, field->text().trimmed());
    }, {}, view);
    update->setObjectName(QStringLiteral("singleFieldUpdate"));
    column->addWidget(update);
    zt_core::AdaptiveDialogOptions options;
    options.isScrollControlled = true;
    zt_core::AppNavigator::openAdaptiveDialog(context, view, options);
    field->setFocus();
    return view;
}

// An empty string means the user pressed update on an empty field, while nullopt means the prompt
// was closed without a value. Callers should keep the two apart.
QCoro::Task<std::optional<QString>> showSingleFieldDialog(QWidget* context, QString text, QString title,
                                                          FieldKeyboard keyboard) {
    QWidget* view = openSingleFieldDialog(context, text, title, keyboard);
    auto closed = routeResult(view);
    const QVariant value = co_await std::move(closed);
    co_return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

QString qtyDialogInitialText(double quantity, bool allowDecimal) {
    if (allowDecimal) return zt_core::doubleToQString(quantity);
    return QString::number(static_cast<qint64>(std::trunc(quantity)));
}

// Asks for a new quantity, starting from the given one. The same allowDecimal decides both how the
// first text is written and what may be typed, so the field starts with text in the form it
// accepts.
QWidget* openQtyDialog(QWidget* context, double quantity, bool allowDecimal) {
    const auto texts = textsOf(context);
    auto* view = new QWidget;
    auto* column = promptColumn(view, QStringLiteral("qtyDialog"), 8);
    column->addWidget(dialogText(texts->update_qty(), darkText, 14, 700, view));
    column->addWidget(new HorizontalDottedLine(-1, 6, 6, QColor(0xFFD1D5DBu), view));
    QLineEdit* field = promptField(view, QString(), texts->enter_qty(), column);
    field->setObjectName(QStringLiteral("qtyField"));
    // Two formatters share the field: one limits the length to 10 characters, the other decides
    // which quantities can be typed.
    auto* validator = new zt_core::InputFormattersValidator(
        {std::make_shared<zt_core::LengthLimitingInputFormatter>(10), std::make_shared<QtyInputFormatter>(allowDecimal)},
        field);
    field->setValidator(validator);
    field->setText(qtyDialogInitialText(quantity, allowDecimal));
    // Done after setText, so that the validator starts from the text now in the field.
    validator->reset(field->text());
    auto* update = new PrimaryFilledButton(texts->update(), [field] {
        // The ok flag separates a real zero from text that is no number: "0" closes with 0.0,
        // while an empty field closes with an invalid QVariant, as if nothing had been entered.
        bool ok = false;
        const double value = field->text().trimmed().toDouble(&ok);
        zt_core::AppNavigator::pop(field, ok ? QVariant(value) : QVariant());
    }, {}, view);
    update->setObjectName(QStringLiteral("qtyUpdate"));
    column->addWidget(update);
    zt_core::AppNavigator::openAdaptiveDialog(context, view);
    field->setFocus();
    return view;
}

// Zero is a real answer and comes back as 0.0; test the optional itself, not its value, to see
// whether the user entered something.
QCoro::Task<std::optional<double>> showQtyDialog(QWidget* context, double quantity, bool allowDecimal) {
    QWidget* view = openQtyDialog(context, quantity, allowDecimal);
    auto closed = routeResult(view);
    const QVariant value = co_await std::move(closed);
    co_return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

// Edits a longer remark in a field of several lines. The button labels and the title come from the
// caller and are used as they are, with no default for empty ones.
QWidget* openItemInstructionDialog(QWidget* context, const QString& cancelLabel, const QString& remarks,
                                   const QString& saveLabel, const QString& title) {
    auto* view = new QWidget;
    auto* column = promptColumn(view, QStringLiteral("itemInstructionDialog"), 12);
    column->setContentsMargins(24, 20, 24, 16);
    column->addWidget(dialogText(title, darkText, 16, 700, view));
    auto* field = new QPlainTextEdit(view);
    field->setObjectName(QStringLiteral("itemInstructionField"));
    field->setPlaceholderText(textsOf(context)->item_remarks_hint());
    field->setPlainText(remarks.trimmed());
    field->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid black; border-radius: 4px; }"));
    // The height follows the font: room for three lines at least and five at most, plus 16 for the
    // frame and margins. With a line spacing of 20 that is 76 to 116.
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * 3 + 16);
    field->setMaximumHeight(line * 5 + 16);
    // At most 256 characters: longer input is cut back.
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field] {
        // setPlainText emits textChanged again, so this handler calls itself once; by then the
        // text has 256 characters and the early return ends it. A text of 300 is thus cut to its
        // first 256.
        const QString text = field->toPlainText();
        if (text.size() <= 256) return;
        field->setPlainText(text.left(256));
        // Replacing the whole text puts the cursor at the start, so it is moved to the end, where
        // typing can go on.
        field->moveCursor(QTextCursor::End);
    });
    column->addWidget(field);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton(cancelLabel, view);
    cancel->setObjectName(QStringLiteral("itemInstructionCancel"));
    cancel->setFlat(true);
    // Closes without a value, which the waiting side sees as nullopt.
    QObject::connect(cancel, &QPushButton::clicked, view, [view] { zt_core::AppNavigator::pop(view); });
    auto* save = new QPushButton(saveLabel, view);
    save->setObjectName(QStringLiteral("itemInstructionSave"));
    save->setFlat(true);
    // Saving an emptied field returns an empty string, which lets the caller delete a remark;
    // cancelling returns nothing and should leave the old one alone.
    QObject::connect(save, &QPushButton::clicked, view,
                     [view, field] { zt_core::AppNavigator::pop(view, field->toPlainText().trimmed()); });
    row->addWidget(cancel);
    row->addWidget(save);
    column->addLayout(row);
    zt_core::AppNavigator::openDialog(context, view, true, 420);
    field->setFocus();
    return view;
}

// The strings are taken by value because the coroutine may still be waiting when the caller's own
// strings are gone.
QCoro::Task<std::optional<QString>> showItemInstructionDialog(QWidget* context, QString cancelLabel, QString remarks,
                                                              QString saveLabel, QString title) {
    QWidget* view = openItemInstructionDialog(context, cancelLabel, remarks, saveLabel, title);
    auto closed = routeResult(view);
    const QVariant value = co_await std::move(closed);
    co_return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Asks for a PAN and closes with it only once FormValidator accepts the text. Until then the
// dialog stays open with the problem shown below the field.
QWidget* EnterPanDialog::open(QWidget* context, const QString& message) {
    const auto texts = textsOf(context);
    auto* view = new QWidget;
    auto* column = promptColumn(view, QStringLiteral("enterPanDialog"));
    auto* text = dialogText(message, darkText, 14, 500, view);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addSpacing(20);
    auto* field = new QLineEdit(view);
    field->setObjectName(QStringLiteral("panField"));
    field->setAlignment(Qt::AlignCenter);
    field->setPlaceholderText(texts->enter_pan());
    applyTextStyle(field, zt_core::TextStyle{darkText, 700, 14, false});
    field->setStyleSheet(fieldSheet(QStringLiteral("#D0D1DA"), QStringLiteral("#2A6AB4"), 4));
    // Turns letters into capitals while they are typed, so the user sees the form that will be
    // returned.
    field->setValidator(new zt_core::InputFormattersValidator({std::make_shared<zt_core::UpperCaseTextFormatter>()},
                                                              field));
    column->addWidget(field);
    auto* error = dialogText(QString(), QColor(0xFFEF4444u), 12, 500, view);
    error->setObjectName(QStringLiteral("panError"));
    // Hidden until a check fails, so the empty line takes no room in the column.
    error->hide();
    column->addWidget(error);
    column->addSpacing(20);
    zt_core::PrimaryButtonOptions look;
    look.height = 45;
    auto* submit = new zt_core::PrimaryButton(texts->submit(), true, look, view);
    submit->setProperty("ztRole", QStringLiteral("panSubmit"));
    // Shared by the submit button and the Return key. The result of the check is a message when
    // something is wrong and empty when the text passes, and only an empty result leads on to pop.
    auto validate = [field, error] {
        const auto problem = zt_core::FormValidator::validatePan(field->text());
        if (problem) {
            error->setText(*problem);
            error->show();
            return;
        }
        // Trimmed and put in capitals once more, so that the result has that form however the text
        // got into the field.
        zt_core::AppNavigator::pop(field, field->text().trimmed().toUpper());
    };
    QObject::connect(submit, &QPushButton::clicked, view, validate);
    QObject::connect(field, &QLineEdit::returnPressed, view, validate);
    column->addWidget(submit);
    zt_core::AppNavigator::openAdaptiveDialog(context, view);
    field->setFocus();
    return view;
}

// Gives the accepted PAN, or nullopt if the dialog was closed in another way; a rejected text is
// never returned.
QCoro::Task<std::optional<QString>> EnterPanDialog::navigate(QWidget* context, QString message) {
    QWidget* view = open(context, message);
    auto closed = routeResult(view);
    const QVariant value = co_await std::move(closed);
    co_return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Lays out minus, value and plus. The handlers are read from actions_ and not from the parameter,
// which has been moved from by the time the body runs. The form picks the icons and decides
// whether the buttons can be blocked.
QuantityButton::QuantityButton(double quantity, Form form, Actions actions, bool allowDecimal, bool disabled,
                               QWidget* parent)
    : QWidget(parent), value_(quantity), form_(form), actions_(std::move(actions)), allowDecimal_(allowDecimal) {
    setObjectName(QStringLiteral("quantityButton"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const bool kitchen = form == Form::kitchenTicket;
    auto* minus = new SvgIconButton(kitchen ? QStringLiteral("ic_fd_minus_cart") : QStringLiteral("minus_cart"), 32,
                                    actions_.onMinus, this);
    minus->setObjectName(QStringLiteral("quantityMinus"));
    auto* plus = new SvgIconButton(kitchen ? QStringLiteral("ic_fd_plus_cart") : QStringLiteral("plus_cart"), 32,
                                   actions_.onPlus, this);
    plus->setObjectName(QStringLiteral("quantityPlus"));
    // The label shows the compact form, while value_ keeps the full number for the prompt.
    quantity_ = dialogText(zt_core::NumberFormatter::compactNumber(quantity), darkText, 14, 700, this);
    quantity_->setObjectName(QStringLiteral("quantityValue"));
    quantity_->setWordWrap(false);
    quantity_->setAlignment(Qt::AlignCenter);
    quantity_->setFixedWidth(50);
    quantity_->setStyleSheet(QStringLiteral("background: white; padding: 4px 8px;"));
    // A label has no signal for presses, so its mouse events are watched in eventFilter.
    quantity_->installEventFilter(this);
    // Only a cart line takes the disabled argument into account; the other forms add their buttons
    // to the row directly.
    const bool blocked = form == Form::cartLine && disabled;
    if (form == Form::cartLine) {
        row->addWidget(new zt_core::DisabledBox(minus, blocked, 0.6, {}, this));
        row->addWidget(quantity_);
        row->addWidget(new zt_core::DisabledBox(plus, blocked, 0.6, {}, this));
    } else {
        row->addWidget(minus);
        row->addWidget(quantity_);
        row->addWidget(plus);
    }
}

// Opens the quantity prompt after a long press on the value. Mouse events are only observed: false
// is returned so that the label still gets them.
bool QuantityButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched != quantity_) return QWidget::eventFilter(watched, event);
    // A cart line always reacts, the shared form only if someone wants the new quantity, and a
    // kitchen ticket never.
    const bool pressable = form_ == Form::cartLine || (form_ == Form::shared && actions_.onQuantityChanged);
    if (!pressable) return false;
    // A press held for 500 ms is a long press.
    if (event->type() == QEvent::MouseButtonPress) {
        // Each press takes a new number and its timer remembers it. A press numbered 1 and
        // released after 200 ms moves the counter to 2, so at 500 ms the numbers differ and
        // nothing opens. Without the counter, a quick click would open the prompt as well.
        const int generation = ++pressGeneration_;
        QPointer<QuantityButton> self(this);
        uiTimers().singleShot(this, 500, [self, generation] {
            if (self && self->pressGeneration_ == generation) self->openPrompt();
        });
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The release outdates the waiting timer, which needs no stopping.
        ++pressGeneration_;
    }
    return false;
}

// Opens the prompt with the current value and passes a valid answer to onQuantityChanged. The
// label is not changed here, so showing the new quantity is up to whoever handles the callback.
void QuantityButton::openPrompt() {
    QWidget* view = openQtyDialog(this, value_, allowDecimal_);
    zt_core::Navigator* nav = zt_core::Navigator::of(view);
    zt_core::Route* route = nav ? nav->routeOf(view) : nullptr;
    if (!route) return;
    // With this button as context, the connection is dropped if the button is destroyed while the
    // prompt is open, so the lambda cannot run on a dead object.
    connect(route, &zt_core::Route::finished, this, [this](const QVariant& value) {
        if (value.isValid() && actions_.onQuantityChanged) actions_.onQuantityChanged(value.toDouble());
    });
}

// Works out the distances from the four edges of the overlay. With an anchor the popup hangs below
// it: in a 400 by 800 overlay, an anchor at (50, 100) sized 120 by 40 gives left 50, top 140,
// right 230, bottom 660. Without one the point is the corner: (30, 60) gives right 370 and bottom
// 740.
PopupInsets customPopupInsets(QSize overlay, QPoint position, std::optional<QRect> anchor) {
    PopupInsets insets;
    if (anchor) {
        insets.left = anchor->left();
        insets.top = anchor->top() + anchor->height();
        // Left plus width is used because QRect::right() is one less than that sum.
        insets.right = overlay.width() - (anchor->left() + anchor->width());
    } else {
        insets.left = position.x();
        insets.top = position.y();
        insets.right = overlay.width() - position.x();
    }
    insets.bottom = overlay.height() - insets.top;
    return insets;
}

// Shows the content in a menu, below the anchor box if that can be used and otherwise at the
// position, which is in the coordinates of the context's window. Returns at once, with the menu
// still open.
QWidget* showCustomPopup(QWidget* context, QWidget* content, QPoint position, QWidget* anchorBox) {
    QWidget* overlay = context->window();
    std::optional<QRect> anchor;
    // The anchor counts only when it is visible and in the same window; mapTo needs the overlay to
    // be an ancestor of the box.
    if (anchorBox && anchorBox->isVisible() && anchorBox->window() == overlay) {
        anchor = QRect(anchorBox->mapTo(overlay, QPoint(0, 0)), anchorBox->size());
    }
    const PopupInsets insets = customPopupInsets(overlay->size(), position, anchor);
    auto* menu = new QMenu(overlay);
    menu->setObjectName(QStringLiteral("customPopup"));
    // The menu deletes itself on closing, so the returned pointer must not be used after that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu#customPopup { background: white; border-radius: 16px; padding: 0; }"));
    auto* item = new QWidgetAction(menu);
    content->setMinimumHeight(48);
    // The action takes ownership of the content, which is therefore deleted along with the menu; a
    // caller cannot show the same widget twice.
    item->setDefaultWidget(content);
    menu->addAction(item);
    // Only left and top place the menu, which takes its size from the content. popup() wants
    // screen coordinates, hence the mapping, and does not block as exec() would.
    menu->popup(overlay->mapToGlobal(QPoint(insets.left, insets.top)));
    return menu;
}

}  // namespace zt_widgets

#include "moc_standard_dialogs.cpp"
