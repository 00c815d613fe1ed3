/*
 * Shows a title and a note in the middle of a page, with a way back only when there is something
 * to return to. canGoBack decides this from the navigator's routes, and both the back bar and the
 * Escape key follow it. The bar starts hidden and is settled each time the page is shown.
 * makeProgressPage is separate and builds a bare page around a loader.
 */
#include "rodi/app/ui/common/not_built_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

NotBuiltPage::NotBuiltPage(const QString& title, const QString& note, QWidget* parent)
    : QWidget(parent), title_(title) {
    setObjectName(QStringLiteral("notBuiltPage"));
    setProperty("screenTitle", title);
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    backBar_ = new zt_widgets::ActionAppBar(title, {}, true, this);
    backBar_->setObjectName(QStringLiteral("notBuiltBackBar"));
    backBar_->hide();
    column->addWidget(backBar_);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("notBuiltTitle"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    auto* text = new QLabel(note, this);
    text->setObjectName(QStringLiteral("notBuiltNote"));
    text->setWordWrap(true);
    // Equal stretches above and below keep the two labels in the vertical centre.
    column->addStretch();
    for (QLabel* label : {heading, text}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    column->addStretch();
}

bool NotBuiltPage::canGoBack() const {
    const zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    const zt_core::Route* route = navigator ? navigator->routeOf(this) : nullptr;
    // A route of another kind, such as a sheet, can always be closed, while a page needs a second
    // route: with 1 route the answer is false, with 2 it is true. No navigator or no recorded
    // route also means false.
    return route && (route->kind() != zt_core::RouteKind::page || navigator->routes().size() > 1);
}

void NotBuiltPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    backBar_->setVisible(canGoBack());
    // A page is shown before its navigator has recorded its route.
    QTimer::singleShot(0, this, [this] { backBar_->setVisible(canGoBack()); });
    // Escape works at once, without a click into the page first.
    if (!focusWidget() || !isAncestorOf(focusWidget())) setFocus(Qt::OtherFocusReason);
}

void NotBuiltPage::keyPressEvent(QKeyEvent* event) {
    // When there is nothing to return to, the key goes on to the base class like all others.
    if ((event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) && canGoBack()) {
        zt_core::AppNavigator::pop(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The page has no parent, so the caller must give it one or delete it.
QWidget* makeProgressPage(const QString& objectName) {
    auto* page = new QWidget();
    page->setObjectName(objectName);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(zt_widgets::fullScreenLoader(page));
    return page;
}

}  // namespace rodi

#include "moc_not_built_page.cpp"
