#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

class QKeyEvent;

namespace zt_core {

class AppShortcutManager;

// Makes its owner (a page or dialog) answer shortcuts. The scope made last is
// the only one that answers; destroying it hands the keys back to the one
// before. Nothing fires while a text field has the focus, on key repeat or on
// release, or without Ctrl; Shift and Alt must match exactly.
class AppShortcutsScope : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& id)>;

    AppShortcutsScope(AppShortcutManager* manager, Handler onShortcut, QObject* owner);
    ~AppShortcutsScope() override;

    bool isActive() const;
    // The keyboard handler; public so that a test can feed it directly.
    bool handleKey(QKeyEvent& event);

private:
    QPointer<AppShortcutManager> manager_;
    Handler onShortcut_;
    int handlerId_ = 0;
};

// Whether the widget with the keyboard focus edits text.
bool isTextFieldFocused();

}  // namespace zt_core
