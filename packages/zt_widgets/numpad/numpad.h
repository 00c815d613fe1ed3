#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

class QLineEdit;

namespace zt_widgets {

enum class NumpadType { numpad, weighScale, billing };

// One key: a flat rounded button; highlighted it takes the primary tint, a
// 2-wide primary border and shrinks to 0.92.
class NumpadButton : public QPushButton {
    Q_OBJECT
public:
    NumpadButton(const QString& keyLabel, std::function<void()> onPressed, QColor keyColor, bool isHighlighted,
                 QWidget* parent = nullptr);
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    QString keyLabel() const { return key_; }

private:
    void restyle();

    QString key_;
    QColor color_;
    bool highlighted_ = false;
};

// An on-screen keypad over the caller's field. A key's value is written only
// when the result is a number of at most two decimals and at most 10,000,000
// that the validator accepts; "C" clears, "bksp" deletes the last character.
// With enableKeyboard it also takes digits, ".", Backspace and Enter.
class Numpad : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QColor buttonColor = Qt::white;
        QStringList extraKeys;  // quick values such as "500"
        QColor backgroundColor = QColor(0xFFF2F9FAu);
        std::function<bool(const QString&)> validator;
        std::function<void(const QString&)> onInvalid;
        bool enableKeyboard = false;
        std::function<void()> onSubmit;
    };
    static constexpr double maxValue = 10000000;
    static constexpr int flashMs = 140;

    Numpad(NumpadType type, QLineEdit* selected, Options options, QWidget* parent = nullptr);

    // The grid's keys and the action column's keys, as laid out.
    QStringList gridKeys() const { return grid_; }
    QStringList actionKeys() const { return actions_; }
    NumpadButton* key(const QString& label) const;
    QString pressedKey() const { return pressed_; }
    // Runs a key as a tap does.
    void input(const QString& key);
    // The value a key makes of the text, none when refused by the amount rules.
    static std::optional<QString> candidate(const QString& text, const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void flash(const QString& key);
    void setText(const QString& text);

    NumpadType type_;
    QPointer<QLineEdit> selected_;
    Options options_;
    QStringList grid_;
    QStringList actions_;
    QString pressed_;
    int flashGeneration_ = 0;
};

}  // namespace zt_widgets
