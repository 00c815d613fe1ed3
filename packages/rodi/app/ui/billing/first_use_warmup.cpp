/*
 * Polishes, lays out and renders a widget without showing it, then deletes it, so the caller must
 * not use the pointer afterwards.
 */
#include "rodi/app/ui/billing/first_use_warmup.h"

#include <algorithm>

#include <QImage>
#include <QLayout>
#include <QWidget>

namespace rodi {

void drawOnceAndDrop(QWidget* throwaway) {
    if (!throwaway) return;
    throwaway->ensurePolished();
    if (QLayout* layout = throwaway->layout()) layout->activate();
    const QWidget* parent = throwaway->parentWidget();
    const int width = std::max(throwaway->sizeHint().width(), parent ? parent->width() : 0);
    // At least 1 by 1, since an image without area is null and cannot be painted on.
    throwaway->resize(std::max(width, 1), std::max(throwaway->sizeHint().height(), 1));
    // The new size must reach the children before they are drawn.
    if (QLayout* layout = throwaway->layout()) layout->activate();
    const qreal ratio = throwaway->devicePixelRatioF();
    QImage picture(throwaway->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    throwaway->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    delete throwaway;
}

}  // namespace rodi
