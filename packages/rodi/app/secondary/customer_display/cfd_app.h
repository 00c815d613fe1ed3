#pragma once

// The customer display window: it keeps the last state the till sent and
// shows the screen the state names. It has no services, no database, no
// preferences and no sign-in. A new screen fades in over 220 ms while the old
// one fades out; a state for the screen already shown updates it in place,
// keeping what the screen holds of its own.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "rodi/domain/customer_display/customer_display_state.h"

#include <QParallelAnimationGroup>

namespace rodi {

// One screen of the display, updated with every state for it.
class CfdScreenView : public QWidget {
    Q_OBJECT
public:
    explicit CfdScreenView(CfdScreen screen, QWidget* parent = nullptr);
    CfdScreen screen() const { return screen_; }
    // The screen's name ("paymentSelected").
    QString key() const { return cfdScreenName(screen_); }
    virtual void setState(const CustomerDisplayStatePtr& state) = 0;
    // The screen is being replaced: what it runs by itself stops here, while
    // it may still fade out.
    virtual void dispose() {}

private:
    CfdScreen screen_;
};

// The screen for a state's `screen`.
CfdScreenView* makeCfdScreen(CfdScreen screen, QWidget* parent);

inline constexpr int kCfdFadeMs = 220;

class CfdApp : public QWidget {
    Q_OBJECT
public:
    explicit CfdApp(QWidget* parent = nullptr);

    const CustomerDisplayStatePtr& state() const { return state_; }
    void setState(CustomerDisplayStatePtr state);
    CfdScreenView* currentScreen() const { return current_; }
    // The fade running now, null when none.
    QParallelAnimationGroup* fade() const { return fade_; }

    // A method call from the till: "cfd.push" with the state as JSON text or
    // as an object, "cfd.position" with the window's frame; others are ignored.
    void handleMethodCall(const QString& method, const zt_core::Json& arg);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CustomerDisplayStatePtr state_;
    QPointer<CfdScreenView> current_;
    QPointer<CfdScreenView> leaving_;
    QPointer<QParallelAnimationGroup> fade_;
};

}  // namespace rodi
