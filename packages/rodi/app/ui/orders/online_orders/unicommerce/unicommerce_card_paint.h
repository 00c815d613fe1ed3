#pragma once

// What the painted cards of the marketplace lists share: the card's frame
// and the shared status chip drawn as a picture.

#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace rodi {

// A status chip as the shared chip draws it (rupee icon, font size 12), kept
// per status text: a list shows few statuses over many cards.
const QPixmap& unicommerceStatusChipPixmap(const QString& status);

// A rounded card: light blue with a blue 1.2 border when selected, white with
// a grey 1.0 border otherwise; the keyboard's current card gets a primary ring.
void paintUnicommerceCard(QPainter* painter, const QRectF& card, bool selected, bool current);

}  // namespace rodi
