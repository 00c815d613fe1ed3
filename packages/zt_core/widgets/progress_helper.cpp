/*
 * Puts a card with a busy bar and a text into a dialog route and remembers that route in one
 * static pointer, which showing, hiding and asking share. Showing while an overlay is open does
 * nothing, not even to its text. Calls are not counted, so one hide closes the overlay however
 * many shows came before.
 */
#include "zt_core/widgets/progress_helper.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"

namespace zt_core {

namespace {
// The open overlay's route; it clears itself however the overlay closes.
QPointer<Route>& progressRoute() {
    static QPointer<Route> route;
    return route;
}
}  // namespace

bool ProgressHelper::isShowing() {
    auto& route = progressRoute();
    return route && !route->isFinished();
}

void ProgressHelper::showProgress(QWidget* context, const QString& text) {
    if (isShowing()) return;
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("progressCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(8);
    auto* spinner = new QProgressBar(card);
    spinner->setObjectName(QStringLiteral("progressIndicator"));
    // Minimum and maximum both 0 make the bar a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    auto* label = new QLabel(text, card);
    label->setObjectName(QStringLiteral("progressText"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(spinner);
    column->addWidget(label);
    progressRoute() = AppNavigator::openDialog(context, card, false, 220);
}

void ProgressHelper::hideProgress(QWidget*) {
    QPointer<Route> route = progressRoute();
    // Forgotten before the pop, so code that runs during it already sees no overlay.
    progressRoute().clear();
    if (!route || route->isFinished()) return;
    if (auto* nav = qobject_cast<Navigator*>(route->parent())) nav->popRoute(route);
}

}  // namespace zt_core
