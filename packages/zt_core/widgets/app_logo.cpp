/*
 * Draws a configured logo at a fixed height and hides the developer entry behind it. AppLogo
 * settles which image to use, gives it to an AdaptiveLogo 40 pixels high, and wraps that in a
 * DeveloperTrigger with two callbacks, one opening the developer page through its hook and one
 * copying the serial number.
 */
#include "zt_core/widgets/app_logo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"

namespace zt_core {

AdaptiveLogo::AdaptiveLogo(const LogoImage& logo, int height, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("adaptiveLogo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString resource = SvgIcon::resourcePath(logo.path, logo.package);
    if (logo.ext.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        // Keep the drawing's own proportions at the given height.
        const QSize natural = QSvgRenderer(resource).defaultSize();
        // The cast keeps the fraction: a 100 x 40 drawing has ratio 2.5, so at height 40 it is 100
        // wide. A drawing without a usable size counts as square, which also avoids dividing by
        // zero.
        const double ratio = natural.isEmpty() ? 1.0 : double(natural.width()) / natural.height();
        SvgIconOptions o;
        o.fullPath = true;
        o.package = logo.package;
        o.height = height;
        o.width = static_cast<int>(height * ratio);
        layout->addWidget(new SvgIcon(logo.path, o, this));
    } else {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("adaptiveLogoImage"));
        image->setPixmap(QPixmap(resource).scaledToHeight(height, Qt::SmoothTransformation));
        layout->addWidget(image);
    }
}

AppLogo::AppLogo(Options options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("appLogo"));
    const LogoImage logo = options.textLogo.value_or(
        LogoImage{QStringLiteral("assets/svg/ic_text_logo.svg"), QStringLiteral("svg"), QStringLiteral("zt_core")});
    auto onSuccess = [this] {
        // The hook is read when the trigger fires, so one installed after this logo was built
        // still works; unset, nothing happens.
        if (const auto& hook = developerPageHook()) hook(this);
    };
    auto onLongPress = [this, serial = options.serialNumber] {
        // Asked at the press, so it copies the serial of that moment.
        QGuiApplication::clipboard()->setText(serial ? serial() : QString());
        showSnackBar(this, QStringLiteral("Serial number copied to clipboard"), SnackBarOptions{AlertType::success});
    };
    trigger_ = new DeveloperTrigger(new AdaptiveLogo(logo, 40), onSuccess, onLongPress, options.trigger, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(trigger_);
}

}  // namespace zt_core

#include "moc_app_logo.cpp"
