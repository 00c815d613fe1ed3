#include "rodi/app/ui/splash/splash_picture.h"

#include <QFileInfo>
#include <QFuture>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

#include "rodi/app/ui/common/rodi_assets.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_core/config/app_config_loader.h"
#include "zt_core/widgets/svg_icon.h"

namespace rodi {

namespace {

// The picture as read, and scaled to the height foreseen.
struct Decoded {
    QImage original;
    QImage scaled;
};

// The picture's reader. Its file names its format, which Qt reads itself
// (PNG, JPEG and the like): asked to guess, the reader first loads every
// image format plug-in to ask each of them, some 10 ms and a dozen libraries
// (TIFF's and MNG's among them) before the splash's first frame.
QImage readPicture(const QString& path) {
    QImageReader reader(path);
    const QByteArray named = QFileInfo(path).suffix().toLower().toLatin1();
    if (!named.isEmpty()) {
        reader.setFormat(named);
        reader.setAutoDetectImageFormat(false);
    }
    QImage image = reader.read();
    // A picture whose name says another format than its bytes: read as guessed.
    return image.isNull() && !named.isEmpty() ? QImageReader(path).read() : image;
}

Decoded decode(const QString& path, int height) {
    Decoded out;
    out.original = readPicture(path);
    if (!out.original.isNull() && height > 0) out.scaled = out.original.scaledToHeight(height, Qt::SmoothTransformation);
    return out;
}

struct Cache {
    QString preloadPath;
    std::optional<QFuture<Decoded>> preloading;
    QString sourcePath;
    QImage source;
    QString shownPath;
    int shownHeight = -1;
    QPixmap shown;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

void SplashPicture::preload(const QString& resourcePath, int height) {
    Cache& c = cache();
    c.preloadPath = resourcePath;
    c.preloading = QtConcurrent::run(&decode, resourcePath, height);
}

QPixmap SplashPicture::scaled(const QString& resourcePath, int height) {
    Cache& c = cache();
    if (c.shownPath == resourcePath && c.shownHeight == height) return c.shown;
    QImage image;
    if (c.preloading && c.preloadPath == resourcePath) {
        Decoded decoded = c.preloading->result();
        c.preloading.reset();
        c.sourcePath = resourcePath;
        c.source = std::move(decoded.original);
        if (!decoded.scaled.isNull() && decoded.scaled.height() == height) image = std::move(decoded.scaled);
    }
    if (c.sourcePath != resourcePath) {
        c.sourcePath = resourcePath;
        c.source = readPicture(resourcePath);
    }
    // Scaled from the picture as read, never from a scaled copy.
    if (image.isNull() && !c.source.isNull()) {
        image = c.source.height() == height ? c.source : c.source.scaledToHeight(height, Qt::SmoothTransformation);
    }
    c.shownPath = resourcePath;
    c.shownHeight = height;
    c.shown = image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
    return c.shown;
}

void SplashPicture::release() {
    // A preload still running finishes on its worker; its result is dropped.
    cache() = Cache();
}

void preloadProgramSplashPicture() {
    try {
        ensureRodiAssets();
        const zt_core::LogoImageConfig picture = zt_core::AppConfigLoader::load().appInfo.splashScreenLandscape;
        if (picture.ext.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) return;
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int height =
            screen ? zt_app_shell::ZtModuleWindow::initialGeometry(screen->availableGeometry()).height() : 0;
        SplashPicture::preload(zt_core::SvgIcon::resourcePath(picture.path, picture.package.value_or(QString())), height);
    } catch (const std::exception&) {
        // The splash reads its picture itself.
    }
}

}  // namespace rodi
