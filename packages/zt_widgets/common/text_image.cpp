/*
 * Paints a product's picture box and gets its picture. The constructor settles the case: an empty
 * name gives a widget of no size, a cached picture is taken at once, and otherwise a fetch runs
 * while the default mark is painted. The fetch's callback stores its result and asks for a
 * repaint, so painting only has to look at whether picture_ holds an image.
 */
#include "zt_widgets/common/text_image.h"

#include <QPainter>
#include <QPainterPath>

#include "zt_core/services/image_cache.h"

namespace zt_widgets {

namespace {
constexpr int kTextImageRadius = 16;
constexpr int kTextImageInsetAcross = 12;
constexpr int kTextImageInsetDown = 16;
constexpr int kTextImageDefaultSide = 100;
}  // namespace

TextImage::TextImage(const QString& name, const std::optional<QString>& imageAddress, QWidget* parent)
    : QWidget(parent), name_(name) {
    setObjectName(QStringLiteral("textImage"));
    setAccessibleName(name);
    if (name_.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (!imageAddress || imageAddress->isEmpty()) return;
    auto& cache = zt_core::ImageCache::instance();
    // A cached picture is taken without pictureSettled, since nobody can be connected during
    // construction; callers ask showsPicture() first.
    if (auto ready = cache.cached(*imageAddress)) {
        picture_ = std::move(ready);
        return;
    }
    cache.fetch(*imageAddress, this, [this](std::optional<QImage> picture) {
        // Stored before the signal goes out, so a listener already reads the new state.
        picture_ = std::move(picture);
        update();
        emit pictureSettled();
    });
}

QSize TextImage::sizeHint() const { return name_.isEmpty() ? QSize(0, 0) : QSize(200, 150); }
QSize TextImage::minimumSizeHint() const { return name_.isEmpty() ? QSize(0, 0) : QSize(kTextImageDefaultSide, kTextImageDefaultSide * 3 / 4); }
// Whole-number division rounds down: 200 wide gives 150, 101 gives 75.
int TextImage::heightForWidth(int width) const { return name_.isEmpty() ? 0 : width * 3 / 4; }

QImage TextImage::defaultPicture(int side) {
    // A parcel on a soft tile: the shop's "no picture yet" mark.
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show outside the tile's round corners.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEE, 0xF2, 0xF7));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    const QColor line(0x9A, 0xA5, 0xB8);
    p.setPen(QPen(line, s * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    const QPointF top(s * 0.5, s * 0.2), left(s * 0.2, s * 0.35), right(s * 0.8, s * 0.35), mid(s * 0.5, s * 0.5);
    const QPointF bottom(s * 0.5, s * 0.82), leftLow(s * 0.2, s * 0.67), rightLow(s * 0.8, s * 0.67);
    // The lid and the two sides share the corner mid, at (100, 100) for a side of 200.
    p.drawPolygon(QPolygonF({top, right, mid, left}));
    p.drawPolygon(QPolygonF({left, mid, bottom, leftLow}));
    p.drawPolygon(QPolygonF({mid, right, rightLow, bottom}));
    return out;
}

void TextImage::paintEvent(QPaintEvent*) {
    if (name_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200 by 150 widget leaves 176 by 118 for the picture.
    const QRectF box = QRectF(rect()).adjusted(kTextImageInsetAcross, kTextImageInsetDown, -kTextImageInsetAcross, -kTextImageInsetDown);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kTextImageRadius, kTextImageRadius);
    p.setClipPath(clip);
    if (picture_) {
        // A square picture in 176 by 118 becomes 118 by 118, centred.
        const QSizeF fitted = QSizeF(picture_->size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        p.drawImage(target, *picture_);
        return;
    }
    p.fillRect(rect(), Qt::white);
    const QRectF mark(QRectF(rect()).center() - QPointF(kTextImageDefaultSide / 2.0, kTextImageDefaultSide / 2.0),
                      QSizeF(kTextImageDefaultSide, kTextImageDefaultSide));
    // Drawn at twice the shown side and scaled down, which keeps the edges sharp on dense screens.
    p.drawImage(mark, defaultPicture(kTextImageDefaultSide * 2));
}

}  // namespace zt_widgets

#include "moc_text_image.cpp"
