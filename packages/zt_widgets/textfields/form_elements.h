#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QLabel>
#include <QPointer>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zt_widgets {

class ObservableFlag;
class ObservableText;

// A label with a red asterisk after it when the mark is shown.
class RequiredText : public QLabel {
    Q_OBJECT
public:
    RequiredText(const QString& text, bool showMark, QColor color = QColor(0xFF737491u), double size = 12,
                 QWidget* parent = nullptr);
};

// An error line: nothing without a message.
class ErrorText : public QLabel {
    Q_OBJECT
public:
    explicit ErrorText(const QString& message = QString(), QWidget* parent = nullptr);
};

// An error line that follows an observed text; nothing while it holds none.
class ErrorText2 : public QLabel {
    Q_OBJECT
public:
    explicit ErrorText2(ObservableText* source, QWidget* parent = nullptr);
};

// A labelled text field: the label (red with an error) with an optional
// required mark, the field, the error under it, and an optional show/hide
// toggle whose flag the caller watches.
class InputField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString hint;
        bool required = false;
        QString error;  // empty: no error
        bool obscure = false;
        bool enabled = true;
        std::function<void(const QString&)> onChanged;
        ObservableFlag* visibilityToggle = nullptr;
    };
    InputField(const QString& label, Options options, QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return field_; }
    RequiredText* label() const { return label_; }
    QPushButton* toggle() const { return toggle_; }

private:
    QLineEdit* field_ = nullptr;
    RequiredText* label_ = nullptr;
    QPushButton* toggle_ = nullptr;
};

// A labelled drop-down over (text, value) items.
class DropDown : public QWidget {
    Q_OBJECT
public:
    DropDown(const QString& label, std::vector<std::pair<QString, QVariant>> items, const QVariant& initial,
             std::function<void(const QVariant&)> onChanged, const QString& error = QString(), QWidget* parent = nullptr);
    QComboBox* comboBox() const { return combo_; }
    QLabel* label() const { return label_; }

private:
    QComboBox* combo_ = nullptr;
    QLabel* label_ = nullptr;
};

// A row of radio choices; the caller holds the selection and rebuilds.
class RadioButtonGroup : public QWidget {
    Q_OBJECT
public:
    RadioButtonGroup(std::vector<std::pair<QString, QVariant>> choices, const QVariant& selected,
                     std::function<void(const QVariant&)> onChanged, QWidget* parent = nullptr);
    std::vector<QRadioButton*> buttons() const { return buttons_; }

private:
    std::vector<QRadioButton*> buttons_;
};

}  // namespace zt_widgets
