/*
 * Builds the input cards for a tender's details: amount, card, cheque and wallet. The amount and
 * card cards write straight into the caller's ObservableText objects as the user types or picks,
 * and most of those fields also follow changes made to the text elsewhere. The cheque and wallet
 * cards keep their values themselves, to be read through their getters. Where a field has both a
 * binding and input filters, the binding is set up first, because the filters start from the text
 * already in the field.
 */
#include "zt_widgets/payment/payment_inputs.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "zt_core/widgets/svg_icon.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_core/widgets/input_formatters_validator.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {
namespace {

const QColor kInputDark(0xFF161747u);

// The name serves both as object name and as the style sheet's id selector, so the border is drawn
// on this card alone and not on the labels inside it, which are frames too. It must therefore be
// usable as a style sheet id.
void inputCard(QFrame* card, const QString& name, int radius) {
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1.5px solid #F3F4F6; border-radius: %2px; }")
                            .arg(name)
                            .arg(radius));
}

QLabel* inputLabel(const QString& text, QWidget* parent, int weight = 400) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, zt_core::TextStyle{kInputDark, weight, 14});
    return label;
}

// The field shows the caller's text and writes every edit back to it.
void bindText(QLineEdit* field, ObservableText* text) {
    // Without a text to bind to, the field still works but its content is reported nowhere.
    if (!text) return;
    field->setText(text->value().value_or(QString()));
    // Each connection uses the object it writes to as its context, so it ends when either side is
    // destroyed and no lambda runs on a dead pointer.
    QObject::connect(field, &QLineEdit::textChanged, text, [text](const QString& value) { text->setValue(value); });
    QObject::connect(text, &ObservableText::changed, field, [field, text] {
        const QString value = text->value().value_or(QString());
        // The comparison stops an edit from coming back as a second write. QLineEdit::setText
        // moves the cursor to the end, so without it, typing 5 between the digits of 12 could
        // throw the cursor behind the 2.
        if (field->text() != value) field->setText(value);
    });
}

// Call this after the field has its first text, since reset hands the validator whatever the field
// holds at that moment. The field is the validator's parent and deletes it.
void setFormatters(QLineEdit* field, zt_core::InputFormatters formatters) {
    auto* validator = new zt_core::InputFormattersValidator(std::move(formatters), field);
    field->setValidator(validator);
    validator->reset(field->text());
}

QLineEdit* outlinedField(const QString& label, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(label);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; border-radius: 4px; padding: 8px; }"));
    return field;
}

// The hint is visible only while the current index is -1, so callers that want it shown must leave
// the box without a selection.
QComboBox* filledBox(const QString& hint, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setPlaceholderText(hint);
    box->setStyleSheet(QStringLiteral("QComboBox { background: #F2F9FA; border: none; border-radius: 12px; "
                                      "padding: 4px 12px; color: #161747; } QComboBox QAbstractItemView { "
                                      "background: #F2F9FA; }"));
    return box;
}

}  // namespace

PayableAmount::PayableAmount(const QString& label, bool readOnly, ObservableText* amount,
                             zt_core::InputFormatters extraFormatters, QWidget* parent)
    : QFrame(parent) {
    inputCard(this, QStringLiteral("payableAmount"), 16);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    auto* caption = inputLabel(label, this, 600);
    row->addWidget(caption, 1);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("payableAmountField"));
    field_->setFixedWidth(100);
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Read-only blocks typing alone; a change to the bound text still reaches the field.
    field_->setReadOnly(readOnly);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: none; color: #161747; font-size: 14px; font-weight: 600; }"));
    bindText(field_, amount);
    // The amount rule stands first in the list and the caller's filters follow in their given
    // order. They are moved out of the by-value parameter, which is not used again.
    zt_core::InputFormatters formatters{
        std::make_shared<zt_core::AllowInputFormatter>(zt_core::FormValidator::validAmountRegExp())};
    for (auto& extra : extraFormatters) formatters.push_back(std::move(extra));
    setFormatters(field_, std::move(formatters));
    row->addWidget(field_);
}

InputCardTransactionDetails::InputCardTransactionDetails(ObservableText* transactionNumber,
                                                         ObservableText* lastFourDigits,
                                                         std::vector<zt_core::CardTypes> cardTypes,
                                                         ObservableText* cardType,
                                                         std::optional<std::vector<QString>> posDevices,
                                                         QWidget* parent)
    : QFrame(parent) {
    inputCard(this, QStringLiteral("cardTransactionDetails"), 12);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(inputLabel(QStringLiteral("Transaction/Invoice Number"), this));
    column->addSpacing(16);
    auto* number = outlinedField(QStringLiteral("Enter Transaction Number"), this);
    number->setObjectName(QStringLiteral("transactionNumberField"));
    bindText(number, transactionNumber);
    column->addWidget(number);
    column->addSpacing(24);
    // The caption depends on whether a device list was passed at all.
    column->addWidget(inputLabel(posDevices ? QStringLiteral("POS Device Used") : QStringLiteral("Enter Last 4 Digits"),
                                 this));
    column->addSpacing(8);
    if (posDevices && !posDevices->empty()) {
        auto* devices = new QComboBox(this);
        devices->setObjectName(QStringLiteral("posDeviceBox"));
        devices->setPlaceholderText(QStringLiteral("POS Device Used"));
        for (const QString& device : *posDevices) devices->addItem(device);
        // No device is preselected, so the placeholder shows until the user picks one.
        devices->setCurrentIndex(-1);
        // The device's name travels in the lastFourDigits text: picking "Counter 2" stores
        // "Counter 2" there, while the other branch stores digits. A reader of that text has to
        // know which of the two was shown.
        connect(devices, &QComboBox::activated, this, [devices, lastFourDigits](int index) {
            if (lastFourDigits && index >= 0) lastFourDigits->setValue(devices->itemText(index));
        });
        column->addWidget(devices);
    } else {
        auto* digits = outlinedField(QStringLiteral("Enter Last 4 Digits"), this);
        digits->setObjectName(QStringLiteral("lastFourDigitsField"));
        digits->setInputMethodHints(Qt::ImhDigitsOnly);
        bindText(digits, lastFourDigits);
        // Two filters apply here, one for digits and one for a length of 4. The list is set after
        // bindText so that the validator is reset with the bound digits.
        setFormatters(digits, {std::make_shared<zt_core::AllowInputFormatter>(QRegularExpression(QStringLiteral("\\d+"))),
                               std::make_shared<zt_core::LengthLimitingInputFormatter>(4)});
        column->addWidget(digits);
    }
    column->addSpacing(24);
    cardTypes_ = filledBox(QStringLiteral("Select Card Type"), this);
    cardTypes_->setObjectName(QStringLiteral("cardTypeBox"));
    for (const auto& type : cardTypes) cardTypes_->addItem(type.name);
    // Turns the caller's text into a row of the box. With the types Debit and Credit, the text
    // "Credit" selects index 1; a missing, empty or unknown text gives -1 and shows the hint.
    // findText matches the whole name, including its case.
    const auto showChoice = [this, cardType] {
        const QString value = cardType ? cardType->value().value_or(QString()) : QString();
        // "Card Type" is the sheet's own placeholder value, not a choice.
        const int index = value.isEmpty() || value == QLatin1String("Card Type") ? -1 : cardTypes_->findText(value);
        cardTypes_->setCurrentIndex(index);
    };
    // Shows the starting value, for which no changed signal arrives.
    showChoice();
    if (cardType) {
        connect(cardType, &ObservableText::changed, cardTypes_, showChoice);
        // QComboBox emits activated only for a choice by the user, not for setCurrentIndex. A pick
        // therefore sets the text, the text runs showChoice, and the round ends there.
        connect(cardTypes_, &QComboBox::activated, cardType, [this, cardType](int index) {
            if (index >= 0) cardType->setValue(cardTypes_->itemText(index));
        });
    }
    column->addWidget(cardTypes_);
}

InputChequeAdditionalDetails::InputChequeAdditionalDetails(QWidget* parent) : QFrame(parent) {
    inputCard(this, QStringLiteral("chequeDetails"), 16);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    // Adds caption, field and gaps to the column in call order, so the order of the calls below is
    // the order on screen. It captures by reference and must not be kept beyond the constructor.
    const auto addField = [&](const QString& label, const QString& hint, const QString& name) {
        column->addWidget(inputLabel(label, this));
        column->addSpacing(8);
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setPlaceholderText(hint);
        column->addWidget(field);
        column->addSpacing(12);
        return field;
    };
    number_ = addField(QStringLiteral("Cheque No"), QStringLiteral("Enter Cheque No"), QStringLiteral("chequeNumberField"));
    bank_ = addField(QStringLiteral("Bank Name"), QStringLiteral("Enter Bank Name"), QStringLiteral("bankNameField"));
    column->addWidget(inputLabel(QStringLiteral("Cheque Date"), this));
    column->addSpacing(8);
    dateBox_ = new QWidget(this);
    dateBox_->setObjectName(QStringLiteral("chequeDateBox"));
    dateBox_->setAttribute(Qt::WA_StyledBackground);
    dateBox_->setStyleSheet(QStringLiteral("#chequeDateBox { background: #F2F9FA; border-radius: 8px; }"));
    dateBox_->setCursor(Qt::PointingHandCursor);
    // A plain widget has no clicked signal, so mouse releases are caught in eventFilter, while
    // KeyActivation leads the keyboard to the same pickDate.
    dateBox_->installEventFilter(this);
    KeyActivation::enable(dateBox_, [this] { pickDate(); }, {.arrows = false});
    auto* dateRow = new QHBoxLayout(dateBox_);
    dateRow->setContentsMargins(12, 12, 12, 12);
    dateText_ = inputLabel(QStringLiteral("Select Date"), dateBox_);
    dateText_->setObjectName(QStringLiteral("chequeDateText"));
    dateRow->addWidget(dateText_, 1);
    dateRow->addWidget(widgetIcon(QStringLiteral("calendar"), 16, 16, std::nullopt, dateBox_));
    column->addWidget(dateBox_);
}

// The text is passed on untrimmed, so a field holding only a space counts as filled.
std::optional<QString> InputChequeAdditionalDetails::chequeNumber() const {
    return number_->text().isEmpty() ? std::nullopt : std::optional<QString>(number_->text());
}

std::optional<QString> InputChequeAdditionalDetails::bankName() const {
    return bank_->text().isEmpty() ? std::nullopt : std::optional<QString>(bank_->text());
}

std::optional<QString> InputChequeAdditionalDetails::chequeDate() const {
    if (!date_) return std::nullopt;
    // Built from the stored date, not from the label's dd/MM/yyyy text. startOfDay gives the first
    // valid moment of the day in local time, which is 00:00:00 unless a clock change skips
    // midnight.
    return date_->startOfDay().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString InputChequeAdditionalDetails::formatDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// The one place that sets the date, which keeps the stored value and the label in step. The date
// is taken as given: the limits in pickDate bind only the calendar.
void InputChequeAdditionalDetails::setChequeDate(const QDate& date) {
    date_ = date;
    dateText_->setText(formatDate(date));
}

// A release of any mouse button on the date box opens the picker, and returning true keeps the
// event from going further. Everything else takes the base class's route.
bool InputChequeAdditionalDetails::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dateBox_ && event->type() == QEvent::MouseButtonRelease) {
        pickDate();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void InputChequeAdditionalDetails::pickDate() {
    const int year = QDate::currentDate().year();
    auto* picker = new QCalendarWidget;
    picker->setObjectName(QStringLiteral("chequeDatePicker"));
    // The range runs from 1 January to 1 January: in 2025 it is 1 January 2020 to 1 January 2030,
    // so later days of 2030 cannot be picked.
    picker->setMinimumDate(QDate(year - 5, 1, 1));
    picker->setMaximumDate(QDate(year + 5, 1, 1));
    picker->setSelectedDate(QDate::currentDate());
    // The card may be destroyed while the calendar is open; the guarded pointer then reads null
    // and the picked date is dropped, though the picker still closes.
    QPointer<InputChequeAdditionalDetails> self(this);
    // QCalendarWidget emits activated on a double click or Enter, so moving through the days or
    // clicking once picks nothing. The date is stored before the picker is popped.
    connect(picker, &QCalendarWidget::activated, picker, [self, picker](const QDate& date) {
        if (self) self->setChequeDate(date);
        zt_core::AppNavigator::pop(picker);
    });
    zt_core::AppNavigator::openDialog(this, picker, true);
    // The calendar answers the arrows and Enter itself.
    picker->setFocus(Qt::OtherFocusReason);
}

InputWalletAdditionalDetails::InputWalletAdditionalDetails(std::vector<zt_core::WalletTypes> walletTypes,
                                                           QWidget* parent)
    : QFrame(parent) {
    inputCard(this, QStringLiteral("walletDetails"), 16);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(inputLabel(QStringLiteral("Select Wallet Type"), this));
    column->addSpacing(16);
    box_ = filledBox(QStringLiteral("Wallet Type"), this);
    box_->setObjectName(QStringLiteral("walletTypeBox"));
    for (const auto& type : walletTypes) box_->addItem(type.name);
    // Set after the items are added so that none of them counts as selected; the hint shows,
    // matching the empty walletType_.
    box_->setCurrentIndex(-1);
    // Only a choice by the user fills walletType_. Setting the box's index from code moves the
    // display but leaves the stored type as it was.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) walletType_ = box_->itemText(index);
    });
    column->addWidget(box_);
}

}  // namespace zt_widgets

#include "moc_payment_inputs.cpp"
