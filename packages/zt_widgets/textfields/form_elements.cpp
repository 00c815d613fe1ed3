/*
 * Builds labelled form controls whose look is fixed from the arguments at construction. A
 * non-empty error turns the label red and adds an ErrorText beneath the control; to change it, the
 * caller builds the control again. What does change later comes through observables: ErrorText2
 * follows a text, and the InputField toggle follows a flag. Choices travel outward through
 * callbacks, and RadioButtonGroup does not even keep the click, leaving the selection to its
 * caller.
 */
#include "zt_widgets/textfields/form_elements.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "zt_core/theme/text_styles.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {
// The numbers read 0xAARRGGBB, and this QColor constructor ignores the alpha byte. The same red is
// also written as #EF4444 in the markup and style sheets below, so a change here must be made
// there too.
const QColor formRed(0xFFEF4444u);
const QColor formDark(0xFF161747u);
const QColor formGrey(0xFF737491u);
}  // namespace

RequiredText::RequiredText(const QString& text, bool showMark, QColor color, double size, QWidget* parent)
    : QLabel(parent) {
    setObjectName(QStringLiteral("requiredText"));
    setTextFormat(Qt::RichText);
    const QString mark = showMark ? QStringLiteral("<span style=\"color:#EF4444\">*</span>") : QString();
    // The label is rich text for the sake of the mark, so the caller's text is escaped first:
    // "A<B" is stored as "A&lt;B" and shows as typed. As a result text() returns markup, not the
    // string passed in.
    setText(text.toHtmlEscaped() + mark);
    applyTextStyle(this, zt_core::TextStyle{color, 500, size, false});
}

ErrorText::ErrorText(const QString& message, QWidget* parent) : QLabel(message, parent) {
    setObjectName(QStringLiteral("errorText"));
    setTextFormat(Qt::PlainText);
    setContentsMargins(2, 2, 2, 2);
    applyTextStyle(this, zt_core::TextStyle{formRed, 400, 12, false});
    // Hidden rather than blank, so that a layout gives an empty message no room.
    setVisible(!message.isEmpty());
}

ErrorText2::ErrorText2(ObservableText* source, QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("errorText2"));
    setTextFormat(Qt::PlainText);
    applyTextStyle(this, zt_core::TextStyle{formRed, 400, 12, false});
    // The source is not owned and may be destroyed before this label, so the lambda checks a
    // QPointer instead of holding the bare pointer.
    QPointer<ObservableText> guard(source);
    auto refresh = [this, guard] {
        const QString text = guard ? guard->value().value_or(QString()) : QString();
        setText(text);
        setVisible(!text.isEmpty());
    };
    // Using this as the context ends the connection when the label is destroyed, so refresh cannot
    // run on a dead label.
    if (source) connect(source, &ObservableText::changed, this, refresh);
    // The signal tells only of later changes; this call shows the value already held. With a null
    // source it leaves the label empty and hidden.
    refresh();
}

InputField::InputField(const QString& label, Options options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("inputField"));
    const bool hasError = !options.error.isEmpty();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label_ = new RequiredText(label, options.required, hasError ? formRed : formGrey, 12, this);
    column->addWidget(label_);
    auto* row = new QHBoxLayout;
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("inputFieldEdit"));
    field_->setPlaceholderText(options.hint);
    field_->setEnabled(options.enabled);
    // The echo mode is set here and nowhere else in this class. Pressing the toggle flips the
    // caller's flag and the icon, but the caller has to act on the flag to hide or show the text.
    field_->setEchoMode(options.obscure ? QLineEdit::Password : QLineEdit::Normal);
    applyTextStyle(field_, zt_core::TextStyle{formDark, 500, 14, false});
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 8px; }"
                                         " QLineEdit:focus { border-color: #2A6AB4; }")
                              .arg(hasError ? QStringLiteral("#EF4444") : QStringLiteral("#D0D1DA")));
    // textChanged also fires when code sets the text, so onChanged hears of setText on lineEdit()
    // as well as typing.
    if (options.onChanged) connect(field_, &QLineEdit::textChanged, this, options.onChanged);
    row->addWidget(field_, 1);
    if (options.visibilityToggle) {
        // The flag belongs to the caller and may go first. After that a press does nothing.
        QPointer<ObservableFlag> toggleFlag(options.visibilityToggle);
        ensureWidgetAssets();
        toggle_ = new QPushButton(this);
        toggle_->setObjectName(QStringLiteral("inputFieldToggle"));
        toggle_->setFlat(true);
        auto refresh = [this, toggleFlag] {
            // The toggle shows what pressing it does: hide while shown, show while hidden.
            const bool on = toggleFlag && toggleFlag->value();
            // Records which picture is showing as a plain property, since a QIcon does not tell
            // the file it came from.
            toggle_->setProperty("toggleImage", on ? QStringLiteral("hide_toggle.png") : QStringLiteral("show_toggle.png"));
            toggle_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/") +
                                   (on ? QStringLiteral("visibility_off.svg") : QStringLiteral("visibility.svg"))));
            toggle_->setIconSize(QSize(20, 20));
            toggle_->setToolTip(on ? QStringLiteral("Hide") : QStringLiteral("Show"));
        };
        connect(toggle_, &QPushButton::clicked, this, [toggleFlag] {
            if (toggleFlag) toggleFlag->setValue(!toggleFlag->value());
        });
        connect(options.visibilityToggle, &ObservableFlag::changed, this, refresh);
        // Gives the button its first icon and tooltip, as changed has not fired yet.
        refresh();
        row->addWidget(toggle_);
    }
    column->addLayout(row);
    // Added only when there is an error, so the column leaves no spacing for a missing line.
    if (hasError) column->addWidget(new ErrorText(options.error, this));
}

DropDown::DropDown(const QString& label, std::vector<std::pair<QString, QVariant>> items, const QVariant& initial,
                   std::function<void(const QVariant&)> onChanged, const QString& error, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dropDownField"));
    const bool hasError = !error.isEmpty();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label_ = new QLabel(label, this);
    label_->setObjectName(QStringLiteral("dropDownLabel"));
    applyTextStyle(label_, zt_core::TextStyle{hasError ? formRed : formDark, 500, 14, false});
    column->addWidget(label_);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("dropDownCombo"));
    applyTextStyle(combo_, zt_core::TextStyle{formDark, 500, 14, false});
    for (const auto& [text, value] : items) combo_->addItem(text, value);
    // findData gives the first item with an equal value, or -1 when none has it. Setting -1
    // matters: a combo box selects its first item by itself when items are added, and this clears
    // that, so an unknown initial value shows as no choice.
    const int at = combo_->findData(initial);
    combo_->setCurrentIndex(at);
    ensureWidgetAssets();
    combo_->setStyleSheet(QStringLiteral("QComboBox { border: none; border-bottom: 1px solid #D0D1DA; padding: 6px 2px;"
                                         " background: transparent; }"
                                         " QComboBox:focus { border-bottom: 2px solid #D0D1DA; }"
                                         " QComboBox::drop-down { border: none; width: 20px; }"
                                         " QComboBox::down-arrow { image: url(:/packages/zt_widgets/assets/svg/drop_down_arrow.svg);"
                                         " width: 14px; height: 14px; }"));
    if (onChanged) {
        // activated fires only for the user's own picks, including picking the current item again.
        // A setCurrentIndex from code is therefore not reported, and a caller that sets the index
        // inside onChanged does not loop.
        connect(combo_, &QComboBox::activated, this,
                [this, onChanged = std::move(onChanged)](int index) { onChanged(combo_->itemData(index)); });
    }
    column->addWidget(combo_);
    if (hasError) column->addWidget(new ErrorText(error, this));
}

RadioButtonGroup::RadioButtonGroup(std::vector<std::pair<QString, QVariant>> choices, const QVariant& selected,
                                   std::function<void(const QVariant&)> onChanged, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("radioButtonGroup"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 8);
    for (const auto& [text, value] : choices) {
        auto* radio = new QRadioButton(text, this);
        // Qt refuses to uncheck the checked button of an auto-exclusive set, which would defeat
        // the restore in the click handler. Without exclusivity, two choices with values equal to
        // selected both show as checked.
        radio->setAutoExclusive(false);
        const bool on = value == selected;
        radio->setChecked(on);
        applyTextStyle(radio, zt_core::TextStyle{on ? formDark : formGrey, 400, 14, false});
        radio->setStyleSheet(QStringLiteral("QRadioButton::indicator:checked { background: #F68E1E; border-radius: 6px; }"));
        // The group reports the choice; the caller's rebuild moves the selection.
        connect(radio, &QRadioButton::clicked, this, [radio, on, onChanged, value = value] {
            // The click has already changed the button, so its built state is put back: pressing
            // an unselected choice leaves it unchecked until the caller rebuilds. This comes
            // before onChanged, so the handler does not touch the button once the caller has had
            // its turn. setChecked does not emit clicked, so nothing repeats.
            radio->setChecked(on);
            if (onChanged) onChanged(value);
        });
        buttons_.push_back(radio);
        row->addWidget(radio);
    }
    // Takes the spare width, keeping the choices together at the start of the row.
    row->addStretch();
}

}  // namespace zt_widgets

#include "moc_form_elements.cpp"
