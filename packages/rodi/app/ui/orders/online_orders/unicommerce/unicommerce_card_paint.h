#pragma once

// What the painted cards of the marketplace lists share: their list, the
// card's frame and the shared status chip drawn as a picture.

#include <QPixmap>
#include <QRectF>
#include <QString>

class QListView;
class QPainter;
class QWidget;

namespace rodi {

// A list of painted cards: no frame, no selection of its own (the page
// keeps it), scrolled by the pixel, on the page's background.
QListView* unicommerceCardList(const QString& objectName, QWidget* parent);

// A status chip as the shared chip draws it (rupee icon, font size 12), kept
// per status text: a list shows few statuses over many cards.
const QPixmap& unicommerceStatusChipPixmap(const QString& status);

// A rounded card: light blue with a blue 1.2 border when selected, white with
// a grey 1.0 border otherwise; the keyboard's current card gets a primary ring.
void paintUnicommerceCard(QPainter* painter, const QRectF& card, bool selected, bool current);

}  // namespace rodi
