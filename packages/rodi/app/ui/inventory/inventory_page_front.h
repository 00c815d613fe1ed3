#pragma once

class QKeyEvent;
class QWidget;

namespace rodi {

// True while the page is shown and is its navigator's top page (or sits in
// no navigator): a second tap or Enter that arrives once the page has pushed
// another over itself opens nothing more.
bool inventoryPageInFront(const QWidget* page);

// Escape (or Back) on the top page of a navigator that can pop closes it;
// true when it did, and the event is then accepted.
bool popInventoryPageOnEscape(QWidget* page, QKeyEvent* event);

}  // namespace rodi
