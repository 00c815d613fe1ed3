#pragma once

#include <optional>

#include <QObject>
#include <QString>

namespace zt_widgets {

// A text that a caller sets and an element shows: changed() follows every
// change of value, none meaning nothing to show.
class ObservableText : public QObject {
    Q_OBJECT
public:
    explicit ObservableText(std::optional<QString> value = std::nullopt, QObject* parent = nullptr)
        : QObject(parent), value_(std::move(value)) {}
    const std::optional<QString>& value() const { return value_; }
    void setValue(std::optional<QString> value) {
        if (value == value_) return;
        value_ = std::move(value);
        emit changed();
    }

signals:
    void changed();

private:
    std::optional<QString> value_;
};

// A flag a caller sets and an element follows.
class ObservableFlag : public QObject {
    Q_OBJECT
public:
    explicit ObservableFlag(bool value = false, QObject* parent = nullptr) : QObject(parent), value_(value) {}
    bool value() const { return value_; }
    void setValue(bool value) {
        if (value == value_) return;
        value_ = value;
        emit changed();
    }

signals:
    void changed();

private:
    bool value_;
};

}  // namespace zt_widgets
