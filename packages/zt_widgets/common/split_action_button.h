#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QFrame>
#include <QStringList>

class QLabel;
class QMenu;

namespace zt_widgets {

// The face of a split button: the main part showing the current choice, a
// divider, and an arrow part that opens a menu of every choice. Taps come
// back as option indexes; the choice itself is kept by SplitActionButton.
class SplitActionButtonFace : public QFrame {
    Q_OBJECT
public:
    struct Look {
        QColor fillColor;
        QColor disabledFillColor;
        QColor contentColor;
        double height = 48;
        double radius = 8;
        QColor menuItemColor;
        QColor menuItemDisabledColor;
        double menuItemWidth = 160;
    };

    SplitActionButtonFace(QStringList labels, bool enabled, Look look, QWidget* parent = nullptr);

    QLabel* mainPart() const { return main_; }
    QWidget* arrowPart() const { return arrow_; }
    QMenu* menu() const { return menu_; }
    int currentIndex() const { return current_; }

protected:
    void setCurrentIndex(int index);
    // A tap on the main part (with the current index) or on a menu item.
    virtual void pressedIndex(int index) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList labels_;
    bool enabled_;
    QLabel* main_ = nullptr;
    QWidget* arrow_ = nullptr;
    QMenu* menu_ = nullptr;
    int current_ = -1;
};

template <typename T>
struct SplitActionOption {
    QString label;
    T value;
};

// The preference store's text under a key, and writing it; failures are
// swallowed (the first option is then the choice, the action still runs).
std::optional<QString> splitActionStoredText(const QString& key);
void storeSplitActionText(const QString& key, const QString& text);

// A split button over any values. The last choice made is remembered in the
// preference store under the caller's key, so the main part keeps offering it
// across restarts; every button of one key shares it (read when created).
template <typename T>
class SplitActionButton : public SplitActionButtonFace {
public:
    struct Inputs {
        std::vector<SplitActionOption<T>> options;  // at least one; the first is the default
        std::function<void(T)> onPressed;           // none disables the whole button
        Look look;
        QString preferenceKey;
        std::function<QString(const T&)> encode;
        std::function<std::optional<T>(const QString&)> decode;
    };

    explicit SplitActionButton(Inputs inputs, QWidget* parent = nullptr)
        : SplitActionButtonFace(labelsOf(inputs.options), bool(inputs.onPressed), inputs.look, parent),
          inputs_(std::move(inputs)) {
        selected_ = readSelectedValue();
        setCurrentIndex(indexFor(selected_));
    }

    const T& selectedValue() const { return selected_; }

protected:
    void pressedIndex(int index) override { handlePressed(inputs_.options[std::size_t(index)].value); }

private:
    static QStringList labelsOf(const std::vector<SplitActionOption<T>>& options) {
        QStringList labels;
        for (const auto& o : options) labels << o.label;
        return labels;
    }
    bool containsValue(const T& value) const {
        for (const auto& o : inputs_.options) {
            if (o.value == value) return true;
        }
        return false;
    }
    int indexFor(const T& value) const {
        for (std::size_t i = 0; i < inputs_.options.size(); ++i) {
            if (inputs_.options[i].value == value) return int(i);
        }
        return 0;
    }
    T readSelectedValue() const {
        if (inputs_.decode) {
            if (const auto text = splitActionStoredText(inputs_.preferenceKey)) {
                const std::optional<T> value = inputs_.decode(*text);
                if (value && containsValue(*value)) return *value;
            }
        }
        return inputs_.options.front().value;
    }
    void handlePressed(T value) {
        if (inputs_.encode) storeSplitActionText(inputs_.preferenceKey, inputs_.encode(value));
        if (!(selected_ == value)) {
            selected_ = value;
            setCurrentIndex(indexFor(selected_));
        }
        if (inputs_.onPressed) inputs_.onPressed(value);
    }

    Inputs inputs_;
    T selected_{};
};

// Save and print, or save only: true is "print", false "save" in the store.
struct SavePrintSplitButton {
    static SplitActionButton<bool>* build(std::function<void(bool)> onSelected, QColor fillColor,
                                          QColor disabledFillColor, QColor contentColor, double height, double radius,
                                          const QString& printLabel, const QString& saveLabel,
                                          const QString& preferenceKey, QWidget* parent = nullptr);
};

}  // namespace zt_widgets
