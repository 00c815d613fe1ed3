#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace zt_widgets {

// The keys of a dialog or sheet whose buttons are drawn (not a QDialog's):
// Enter in one of its fields accepts, as its main button would; Enter on a
// focused button presses that button; Escape cancels. A multi-line field
// keeps its Enter, and a held key never repeats the action. The filter lives
// as the dialog's child.
class DialogKeys : public QObject {
    Q_OBJECT
public:
    // `cancel` may be empty: Escape then goes on to the barrier (which closes
    // a dismissible dialog).
    static DialogKeys* install(QWidget* dialog, std::function<void()> accept, std::function<void()> cancel = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogKeys(QWidget* dialog, std::function<void()> accept, std::function<void()> cancel);

    QWidget* dialog_;
    std::function<void()> accept_;
    std::function<void()> cancel_;
};

}  // namespace zt_widgets
