#pragma once

// The pieces the pages that follow a started payment share: a repeating
// timer on the registered UI timers (tests step it), the cancel
// confirmation, and the panel's rows and buttons.

#include <functional>

#include <QFrame>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace rodi::rail_pages {

// Runs the action every period until stopped or destroyed; one tick at a
// time, re-armed after each. A stopped timer may be started again.
class RepeatingTimer : public QObject {
public:
    explicit RepeatingTimer(QObject* parent = nullptr) : QObject(parent) {}
    void start(int periodMs, std::function<void()> action);
    void stop();
    bool isActive() const { return active_; }

private:
    void arm();
    int period_ = 0;
    std::function<void()> action_;
    bool active_ = false;
    quint64 generation_ = 0;
};

// "Cancel payment?": true for "Yes, Cancel"; "No, Wait" or dismissing it
// is false.
QCoro::Task<bool> confirmCancelPayment(QWidget* context);

// What the cashier is told of a start whose answer never came: the terminal
// may have taken it and charged the card.
inline constexpr const char* kUnansweredStartText =
    "The terminal did not answer the start of this payment in time, so the card may already be charged. Check the "
    "terminal first.";
// "Start the payment again?" after such a start: true for "Start again";
// "Check terminal", Escape or dismissing it is false.
QCoro::Task<bool> confirmStartAgain(QWidget* context);

QPushButton* filledButton(const QString& text, const QString& objectName, QWidget* parent);
QPushButton* outlinedButton(const QString& text, const QString& objectName, QWidget* parent);
QLabel* textLabel(const QString& text, const QString& objectName, QWidget* parent, const QString& style = QString());
// One view of a page: the view, its column, and the rounded panel inside it
// with the panel's own column.
struct PanelView {
    QWidget* view = nullptr;
    QVBoxLayout* column = nullptr;
    QWidget* panel = nullptr;
    QVBoxLayout* inner = nullptr;
};
PanelView panelView(const QString& viewName, const QString& panelName, QWidget* parent, int margin = 16);

// A grey dashed line across its parent.
QWidget* dashedLine(QWidget* parent);
// The rounded panel the pages draw their body in.
QWidget* roundedPanel(const QString& objectName, QWidget* parent);

// A back arrow and a bold title; the arrow runs onBack.
QHBoxLayout* backHeader(const QString& title, const QString& backName, const QString& titleName, QWidget* parent,
                        std::function<void()> onBack);

// A box that is one tap target.
class TapFrame : public QFrame {
public:
    TapFrame(std::function<void()> onTap, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

void showErrorSnack(QWidget* context, const QString& message);
void showSuccessSnack(QWidget* context, const QString& message);
void showInfoSnack(QWidget* context, const QString& message);

}  // namespace rodi::rail_pages
