/*
 * Supplies a repeating timer, awaitable yes/no warnings and small factories for styled widgets.
 * Both confirm functions hand their texts to one coroutine, which builds its dialog from the same
 * label and button factories the pages use and turns the popped value into a bool. The factories
 * name their widgets, and some of the style sheets select by that name. New widgets belong to the
 * parent passed in, whereas backHeader returns a layout the caller still has to place.
 */
#include "rodi/app/ui/payment/rail_page_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi::rail_pages {

// The first action comes one full period after the start, not at once. Starting a running timer
// replaces its period and action, and the new generation makes the shot already scheduled
// worthless, so two chains never tick side by side.
void RepeatingTimer::start(int periodMs, std::function<void()> action) {
    period_ = periodMs;
    action_ = std::move(action);
    active_ = true;
    ++generation_;
    arm();
}

void RepeatingTimer::stop() {
    active_ = false;
    // A scheduled shot is not withdrawn but outdated. Started once, the timer is at generation 1;
    // stop makes it 2, and the late shot, still carrying 1, returns without acting. The active_
    // flag alone would not do, because a quick stop and start sets it to true again before the old
    // shot arrives.
    ++generation_;
}

void RepeatingTimer::arm() {
    const quint64 generation = generation_;
    zt_widgets::uiTimers().singleShot(this, period_, [this, generation] {
        if (!active_ || generation != generation_) return;
        // The next shot is scheduled before the action runs, so an action that calls stop()
        // outdates that shot as well. Arming afterwards would revive a timer its own action had
        // just stopped.
        arm();
        // Run from a copy, because the action may call start() and so replace action_ while it is
        // executing. After the call nothing here uses the timer, which the action may have
        // destroyed.
        auto action = action_;
        if (action) action();
    });
}

namespace {

// A warning asked before a step that cannot be taken back: true for the
// filled button; the outlined one, Escape or dismissing it is false. Its
// parts are named by `name` ("<name>Dialog", "<name>Title", "<name>Text",
// "<name>No", "<name>Yes").
struct WarningTexts {
    // The fields are filled by position in the functions below, so a change of their order must be
    // made there too.
    QString name;
    QString title;
    QString text;
    QString no;
    QString yes;
};

// The texts are taken by value because a coroutine outlives the full expression of its caller; a
// reference to the caller's temporary would dangle after the first wait.
QCoro::Task<bool> confirmWarning(QWidget* context, WarningTexts texts) {
    auto* dialog = new QWidget;
    dialog->setObjectName(texts.name + QStringLiteral("Dialog"));
    dialog->setMaximumWidth(400);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto* icon = textLabel(QStringLiteral("⚠"), texts.name + QStringLiteral("Icon"), dialog,
                           QStringLiteral("color: #D32F2F; font-size: 32px;"));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = textLabel(texts.title, texts.name + QStringLiteral("Title"), dialog,
                            QStringLiteral("font-size: 18px; font-weight: 600;"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* text = textLabel(texts.text, texts.name + QStringLiteral("Text"), dialog);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    auto* no = outlinedButton(texts.no, texts.name + QStringLiteral("No"), dialog);
    auto* yes = filledButton(texts.yes, texts.name + QStringLiteral("Yes"), dialog);
    row->addWidget(no, 1);
    row->addWidget(yes, 1);
    column->addLayout(row);
    // Both buttons close the dialog through the navigator, and the value popped here is what the
    // wait below receives.
    QObject::connect(yes, &QPushButton::clicked, dialog, [dialog] { zt_core::AppNavigator::pop(dialog, true); });
    QObject::connect(no, &QPushButton::clicked, dialog, [dialog] { zt_core::AppNavigator::pop(dialog, false); });
    const QVariant answer = co_await zt_core::AppNavigator::showDialog(context, dialog, true, 400);
    // Dismissal brings no value, so an invalid answer counts as "no". The step goes ahead only on
    // an explicit true.
    co_return answer.isValid() && answer.toBool();
}

}  // namespace

// Not a coroutine itself: it passes on the task of confirmWarning, which the caller awaits.
QCoro::Task<bool> confirmCancelPayment(QWidget* context) {
    return confirmWarning(context, {QStringLiteral("cancelPayment"), QStringLiteral("Cancel payment?"),
                                    QStringLiteral("This payment is in progress. Do you want to cancel the payment "
                                                   "and go back?"),
                                    QStringLiteral("No, Wait"), QStringLiteral("Yes, Cancel")});
}

QCoro::Task<bool> confirmStartAgain(QWidget* context) {
    // The filled button, which yields true, is the one that starts again; checking the terminal is
    // the outlined one and yields false, as does dismissal.
    return confirmWarning(context, {QStringLiteral("startAgain"), QStringLiteral("Start the payment again?"),
                                    QString::fromUtf8(kUnansweredStartText) +
                                        QStringLiteral(" Start it again only if the terminal shows no payment."),
                                    QStringLiteral("Check terminal"), QStringLiteral("Start again")});
}

QPushButton* filledButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(44);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #2A6AB4; color: white; border: none; border-radius: "
                                         "10px; font-weight: 600; padding: 0 12px; }"));
    return button;
}

QPushButton* outlinedButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(44);
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #2A6AB4; border: 1.5px solid #2A6AB4; "
                                         "border-radius: 10px; font-weight: 600; padding: 0 12px; }"));
    return button;
}

QLabel* textLabel(const QString& text, const QString& objectName, QWidget* parent, const QString& style) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // Without a style the label keeps what it inherits from its parents.
    if (!style.isEmpty()) label->setStyleSheet(style);
    return label;
}

// The panel is created inside the view but not put into its column. The caller adds it, and so
// decides the stretch and what stands above or below it.
PanelView panelView(const QString& viewName, const QString& panelName, QWidget* parent, int margin) {
    PanelView v;
    v.view = new QWidget(parent);
    v.view->setObjectName(viewName);
    v.column = new QVBoxLayout(v.view);
    v.column->setContentsMargins(margin, margin, margin, margin);
    v.panel = roundedPanel(panelName, v.view);
    v.inner = new QVBoxLayout(v.panel);
    v.inner->setContentsMargins(16, 16, 16, 16);
    v.inner->setSpacing(12);
    return v;
}

QWidget* dashedLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("dashedDivider"));
    line->setFixedHeight(1);
    // Selecting by name keeps the border on the line itself. The divider lines share this name, so
    // a lookup by name cannot tell them apart.
    line->setStyleSheet(QStringLiteral("#dashedDivider { border-top: 1px dashed #B0B7C3; }"));
    return line;
}

QWidget* roundedPanel(const QString& objectName, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    // The name becomes part of the selector, so that the background does not spread to child
    // widgets: "pendingPanel" gives "QFrame#pendingPanel { ... }". The name must therefore be a
    // valid style sheet identifier, without spaces.
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: #F5F7FA; border-radius: 16px; }").arg(objectName));
    return panel;
}

QHBoxLayout* backHeader(const QString& title, const QString& backName, const QString& titleName, QWidget* parent,
                        std::function<void()> onBack) {
    // Created without a parent: the caller must add it to a layout, which then owns it. The button
    // and the title already belong to the parent widget.
    auto* header = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("←"), parent);
    back->setObjectName(backName);
    back->setFlat(true);
    QObject::connect(back, &QPushButton::clicked, parent, [onBack = std::move(onBack)] {
        if (onBack) onBack();
    });
    header->addWidget(back);
    header->addWidget(textLabel(title, titleName, parent, QStringLiteral("font-size: 18px; font-weight: 600;")), 1);
    return header;
}

TapFrame::TapFrame(std::function<void()> onTap, QWidget* parent) : QFrame(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
}

void TapFrame::mouseReleaseEvent(QMouseEvent* event) {
    // The base class handles the event first, so nothing in this method touches the frame after
    // the callback, which may close the page it stands on.
    QFrame::mouseReleaseEvent(event);
    if (onTap_) onTap_();
}

void showErrorSnack(QWidget* context, const QString& message) {
    zt_core::showSnackBar(context, message, {zt_core::AlertType::error});
}
void showSuccessSnack(QWidget* context, const QString& message) {
    zt_core::showSnackBar(context, message, {zt_core::AlertType::success});
}
void showInfoSnack(QWidget* context, const QString& message) {
    zt_core::showSnackBar(context, message, {zt_core::AlertType::info});
}

}  // namespace rodi::rail_pages
