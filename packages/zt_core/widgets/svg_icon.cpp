#include "zt_core/widgets/svg_icon.h"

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

QImage SvgIcon::render(const QString& resourcePath, QSize size, std::optional<QColor> tint) {
    AppFonts::ensureLoaded();  // also registers the core resources
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePath);
    if (!renderer.isValid()) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("Icon not found: ") + resourcePath,
                                                  QStringLiteral("SvgIcon"));
        return image;
    }
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    if (tint) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), *tint);
    }
    return image;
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
