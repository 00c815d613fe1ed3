#pragma once

#include <functional>

#include <QColor>
#include <QObject>
#include <QString>

class QWidget;

namespace zt_widgets {

struct KeyActivationOptions {
    // The arrow keys move to the nearest control of the same group.
    bool arrows = true;
    // Controls of one group are siblings of one parent with the same group
    // name; empty takes the control's class name.
    QString group;
    int frameRadius = 8;
    QColor frameColor = QColor(0xFF2A6AB4u);
};

// What a button has, given to a drawn control (a tile, a chip, a row, a
// pill): it takes Tab focus (a tap leaves the focus where it was, so the
// search field keeps it), draws a focus frame while it has the focus, and
// Enter or Space runs the action. The arrow keys move to the nearest sibling
// of the same group in that direction and scroll it into view; Tab leaves
// the group, so a grid of a hundred tiles is one stop, and coming back by
// Tab lands on the member focused last. Held keys never repeat the action.
class KeyActivation : public QObject {
    Q_OBJECT
public:
    // The filter lives as the control's child.
    static KeyActivation* enable(QWidget* control, std::function<void()> action, KeyActivationOptions options = {});
    static KeyActivation* of(const QWidget* control);

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    const QString& group() const { return options_.group; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyActivation(QWidget* control, std::function<void()> action, KeyActivationOptions options);
    bool isMember(const QWidget* widget) const;
    void moveByArrow(int key);
    bool leaveGroup(bool forward);
    void paintFrame();

    QWidget* control_;
    std::function<void()> action_;
    KeyActivationOptions options_;
    bool focusedLast_ = false;
};

}  // namespace zt_widgets
