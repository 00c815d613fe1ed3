/*
 * Builds a navigator for the given scope with one placeholder page as its first entry, named "/".
 * The page is filled in completely before it is pushed.
 */
#include "rodi/app/root_navigator.h"

#include <QLabel>
#include <QVBoxLayout>

#include "zt_app_shell/src/module_runner.h"
#include "zt_core/navigation/navigator.h"

namespace rodi {

QWidget* buildRootNavigator(zt_app_shell::AppScope& scope) {
    auto* navigator = new zt_core::Navigator(&scope);
    navigator->setObjectName(QStringLiteral("rootNavigator"));
    // Until the route table exists the first page says so, rather than
    // leaving the window blank.
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("startPage"));
    auto* column = new QVBoxLayout(page);
    auto* title = new QLabel(QStringLiteral("Sellory POS"), page);
    auto* note = new QLabel(QStringLiteral("The sign-in screens are not available in this build yet."), page);
    note->setObjectName(QStringLiteral("startPageNote"));
    // This stretch and the one after the loop share the spare height, which keeps both labels in
    // the middle; the alignment centres the text within each label.
    column->addStretch();
    for (QLabel* label : {title, note}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    column->addStretch();
    navigator->pushPage(page, QStringLiteral("/"));
    return navigator;
}

}  // namespace rodi
