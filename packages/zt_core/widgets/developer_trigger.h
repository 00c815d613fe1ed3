#pragma once

#include <functional>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "zt_core/utils/clock.h"
#include "zt_core/widgets/developer_access_code.h"

namespace zt_core {

// Wraps a child (a logo): five taps in a row, each within the window of the
// one before, open the developer access dialog; a long press calls
// onLongPress at once.
class DeveloperTrigger : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int taps = 5;
        qint64 windowMs = 2000;
        int longPressMs = 600;
        MillisClock clock = steadyClock();
    };

    DeveloperTrigger(QWidget* child, std::function<void()> onSuccess, std::function<void()> onLongPress,
                     Options options, QWidget* parent = nullptr);
    DeveloperTrigger(QWidget* child, std::function<void()> onSuccess, std::function<void()> onLongPress,
                     QWidget* parent = nullptr)
        : DeveloperTrigger(child, std::move(onSuccess), std::move(onLongPress), Options(), parent) {}

    // One tap; the mouse handlers call it, tests may too.
    void tap();
    void longPress();
    int tapCount() const { return count_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onSuccess_;
    std::function<void()> onLongPress_;
    Options options_;
    int count_ = 0;
    qint64 lastTapAt_ = 0;
    QTimer longPressTimer_;
    bool longPressFired_ = false;
};

// The dialog that asks for the access code of `gate` (its shared
// instance). onSuccess runs after the dialog has closed on a right code; a
// wrong one keeps it open with "Invalid Password". A gate without a code
// opens no dialog: the snack bar "Support access is not set up on this
// terminal." says so.
struct DeveloperPasswordDialog {
    static void show(QWidget* context, std::function<void()> onSuccess,
                     DeveloperAccessCode::Gate gate = DeveloperAccessCode::Gate::developer,
                     const QString& title = QStringLiteral("Developer Access"),
                     const QString& message = QStringLiteral("A developer password is required to continue."));
};

// The app shell sets it while it starts; called with a widget it opens the
// developer page. Unset, the logo's trigger does nothing on success.
std::function<void(QWidget*)>& developerPageHook();

}  // namespace zt_core
