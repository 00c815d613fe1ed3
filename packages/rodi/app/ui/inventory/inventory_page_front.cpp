/*
 * Answers two questions about a page from its navigator's route stack: whether it is the page in
 * front, and whether an Escape or Back press closes it.
 */
#include "rodi/app/ui/inventory/inventory_page_front.h"

#include <QKeyEvent>
#include <QWidget>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"

namespace rodi {

bool inventoryPageInFront(const QWidget* page) {
    if (!page || !page->isVisible()) return false;
    const zt_core::Navigator* navigator = zt_core::Navigator::of(page);
    return !navigator || (navigator->routeOf(page) != nullptr && navigator->topRoute() == navigator->routeOf(page));
}

bool popInventoryPageOnEscape(QWidget* page, QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape && event->key() != Qt::Key_Back) return false;
    const zt_core::Navigator* navigator = zt_core::Navigator::of(page);
    // A false return leaves the event as it came, so the caller can still pass it on.
    if (!navigator || !navigator->canPop() || navigator->topRoute() != navigator->routeOf(page)) return false;
    zt_core::AppNavigator::pop(page);
    event->accept();
    return true;
}

}  // namespace rodi
