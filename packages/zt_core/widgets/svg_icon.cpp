#include "zt_core/widgets/svg_icon.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

#include "zt_core/theme/app_fonts.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_core {

QString SvgIcon::assetPath(const QString& name, const SvgIconOptions& options) {
    return options.fullPath ? name : options.folder + name + QStringLiteral(".svg");
}

QString SvgIcon::resourcePath(const QString& assetPath, const QString& package) {
    return package.isEmpty() ? QStringLiteral(":/") + assetPath
                             : QStringLiteral(":/packages/") + package + QLatin1Char('/') + assetPath;
}

namespace {

// Rendered icons by resource, size and tint. A cart of 500 lines shows the
// same few icons a thousand times and more; each kept its own copy of the
// same pixels, and its own parse of the same file to make them. A QImage
// shares its pixels until one copy is painted on, so a caller that draws
// over its icon still gets its own.
class RenderedIcons {
public:
    std::optional<QImage> find(const QString& key) {
        QMutexLocker lock(&mutex_);
        const auto it = images_.constFind(key);
        return it == images_.constEnd() ? std::nullopt : std::optional<QImage>(*it);
    }
    void keep(const QString& key, const QImage& image) {
        QMutexLocker lock(&mutex_);
        if (images_.size() >= kAtMost) images_.clear();  // icons are few; a bound all the same
        images_.insert(key, image);
    }

private:
    static constexpr qsizetype kAtMost = 1024;
    QMutex mutex_;
    QHash<QString, QImage> images_;
};

RenderedIcons& renderedIcons() {
    static RenderedIcons icons;
    return icons;
}

QString renderedKey(const QString& resourcePath, QSize size, const std::optional<QColor>& tint) {
    return resourcePath + QLatin1Char('|') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height()) + QLatin1Char('|') +
           (tint ? tint->name(QColor::HexArgb) : QString());
}

// The icon drawn, or nothing when its file cannot be read (its resources not
// registered yet, or no such file): the caller shows a blank icon then.
std::optional<QImage> renderOnce(const QString& resourcePath, QSize size, std::optional<QColor> tint) {
    QSvgRenderer renderer(resourcePath);
    if (!renderer.isValid()) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("Icon not found: ") + resourcePath,
                                                  QStringLiteral("SvgIcon"));
        return std::nullopt;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        if (tint) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), *tint);
        }
    }
    return image;
}

}  // namespace

QImage SvgIcon::render(const QString& resourcePath, QSize size, std::optional<QColor> tint) {
    AppFonts::ensureLoaded();  // also registers the core resources
    const QString key = renderedKey(resourcePath, size, tint);
    if (std::optional<QImage> kept = renderedIcons().find(key)) return *kept;
    if (std::optional<QImage> image = renderOnce(resourcePath, size, tint)) {
        renderedIcons().keep(key, *image);
        return *image;
    }
    // Not kept: the icon is drawn once its file can be read.
    QImage blank(size, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

SvgIcon::SvgIcon(const QString& name, const SvgIconOptions& options, QWidget* parent)
    : QWidget(parent), resource_(resourcePath(assetPath(name, options), options.package)) {
    setObjectName(QStringLiteral("svgIcon_") + name.section(QLatin1Char('/'), -1));
    image_ = render(resource_, QSize(options.width, options.height), options.tint);
    setFixedSize(options.width, options.height);
}

void SvgIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

}  // namespace zt_core

#include "moc_svg_icon.cpp"
