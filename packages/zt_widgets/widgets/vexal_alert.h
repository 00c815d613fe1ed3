#pragma once

#include <functional>
#include <vector>

#include <QFrame>
#include <QPointer>

#include "zt_core/widgets/snack_bar.h"

class QLabel;
class QPropertyAnimation;
class QGraphicsOpacityEffect;

namespace zt_widgets {

using zt_core::AlertType;

struct VexalAlertOptions {
    QString subtitle;
    bool isBanner = false;     // the full-width bottom banner; snack-bar path only
    bool showInStack = true;   // false: the stack is emptied first
    int durationMs = 4000;
    QString actionLabel;       // a text action, shown only with onAction
    std::function<void()> onAction;
    QString overrideIcon;      // an icon of this package in place of the type's
};

// The accent (title, icon, borders) and the card background of a type.
QColor alertAccent(AlertType type);
QColor alertBackground(AlertType type);

// The card: icon in a tinted circle, title and subtitle, optional action,
// close icon. Three looks: desktop (the stack), banner and compact (snack bar).
class VexalAlert : public QFrame {
    Q_OBJECT
public:
    enum class Look { desktop, banner, compact };

    VexalAlert(const QString& title, AlertType type, Look look, std::function<void()> onClose,
               const VexalAlertOptions& options = {}, QWidget* parent = nullptr);

    Look look() const { return look_; }
    AlertType type() const { return type_; }
    static int cardWidth(Look look);  // 0: the full width

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    AlertType type_;
    QColor accent_;
    QColor background_;
    int radius_ = 12;
    bool shadow_ = true;
};

// The stacked alerts of wide windows, oldest first, top right of the window.
class VexalAlertManager {
public:
    static void show(QWidget* context, const QString& title, AlertType type, const VexalAlertOptions& options);
    // 24, then 119 below the one above (below its foot with a 24 gap when it is
    // taller); 24 for an entry not in it.
    static int getTopOffset(const QWidget* entry);
    static std::vector<QWidget*> entries();
    // Removes every stacked alert at once, without its exit animation.
    static void removeAll();

private:
    friend class VexalStackedAlert;
    static void remove(QWidget* entry);
};

// The one way every screen shows a transient message. On a window at least
// 600 wide the alert joins the stack; narrower, it is the one snack bar at
// the bottom of the window (showInStack has no effect there). Without a
// context nothing is shown.
void showVexalAlert(QWidget* context, const QString& title, AlertType type, const VexalAlertOptions& options = {});

// The snack bar shown now on the narrow path, if any.
QWidget* currentAlertSnackBar();

// Makes zt_core's showSnackBar forward to showVexalAlert; the app's ready hook calls it.
void installVexalAlerts();

}  // namespace zt_widgets
