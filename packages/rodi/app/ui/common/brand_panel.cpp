/*
 * Builds the branded half of a page: a backdrop in the theme colour with a tiled pattern, and on
 * it a column of logo, art and two texts. layOutBrandPage joins them and returns the row, in which
 * a caller can place its own content beside the panel. The app configuration decides which logo
 * and art are used.
 */
#include "rodi/app/ui/common/brand_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "rodi/app/ui/common/rodi_assets.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/theme/app_fonts.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

BrandBackdrop::BrandBackdrop(QWidget* parent) : QWidget(parent) {
    // Must come before the pixmap is read, since its path points into the assets this call makes
    // available.
    ensureRodiAssets();
    pattern_ = QPixmap(QStringLiteral(":/assets/images/sync_bg_pattern.png"));
}

void BrandBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour goes first, so it shows through the clear parts of the pattern and still fills
    // the page when the pattern could not be loaded.
    painter.fillRect(rect(), zt_widgets::themePrimary());
    if (!pattern_.isNull()) painter.drawTiledPixmap(rect(), pattern_);
}

QString brandWhiteLogoName(const zt_core::AppConfig& config) {
    if (config.isRodiApp()) return QStringLiteral("zt_logo_white");
    if (config.isNetworkApp()) return QStringLiteral("network_logo_white");
    // What is left when neither check holds, so a name is returned for every configuration.
    return QStringLiteral("tavoro_logo_white");
}

QString brandArtName(const zt_core::AppConfig& config) {
    // Two kinds of app share one picture here, although their logos differ.
    return config.isRodiApp() || config.isNetworkApp() ? QStringLiteral("sync_page_art")
                                                       : QStringLiteral("tavoro_sync_page_art");
}

QWidget* makeBrandPanel(QWidget* parent) {
    ensureRodiAssets();
    zt_core::AppFonts::ensureLoaded();
    const zt_core::AppConfig& config = zt_app_shell::AppManager::instance().appConfig();
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("brandPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(48, 48, 48, 48);

    zt_core::SvgIconOptions logoLook;
    logoLook.width = 220;
    logoLook.height = 56;
    auto* logo = new zt_core::SvgIcon(brandWhiteLogoName(config), logoLook, panel);
    logo->setObjectName(QStringLiteral("brandLogo"));
    zt_core::SvgIconOptions artLook;
    artLook.width = 420;
    artLook.height = 300;
    auto* art = new zt_core::SvgIcon(brandArtName(config), artLook, panel);
    art->setObjectName(QStringLiteral("brandArt"));

    auto* heading = new QLabel(QStringLiteral("Smarter Billing. Better Business."), panel);
    heading->setObjectName(QStringLiteral("brandHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setFixedWidth(440);
    heading->setStyleSheet(QStringLiteral("color: white; font-size: 28px; font-weight: 700;"));
    auto* line = new QLabel(panel);
    line->setObjectName(QStringLiteral("brandLine"));
    // Set outright so the spans are read as markup; they carry the two colours, while the style
    // sheet below gives only the size.
    line->setTextFormat(Qt::RichText);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    line->setFixedWidth(440);
    line->setText(QStringLiteral("<span style=\"color:#FFFFFF\">Simplify your daily store operations </span>"
                                 "<span style=\"color:#FFC48A\">Fast checkout, real-time inventory, and actionable "
                                 "insights.</span>"));
    line->setStyleSheet(QStringLiteral("font-size: 16px;"));

    // Wrapped texts of a fixed width get the height their lines need.
    for (QLabel* text : {heading, line}) {
        // Applies the style sheet's font before measuring; otherwise the height would be worked
        // out for the default font and larger wrapped lines could be cut off.
        text->ensurePolished();
        text->setMinimumHeight(text->heightForWidth(text->width()));
    }
    // Five equal stretches share the spare height: 300 px left over gives 60 px to each gap.
    column->addStretch(1);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(art, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(line, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return panel;
}

// The page must not have a layout yet, as Qt refuses a second one. Everything made here has the
// page as its ancestor, so the returned pointers are not the caller's to delete.
BrandPage layOutBrandPage(QWidget* page, const QString& backdropName) {
    BrandPage out;
    out.backdrop = new BrandBackdrop(page);
    out.backdrop->setObjectName(backdropName);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(out.backdrop);
    out.row = new QHBoxLayout(out.backdrop);
    out.row->setContentsMargins(0, 0, 0, 0);
    out.row->setSpacing(0);
    out.brand = makeBrandPanel(out.backdrop);
    out.row->addWidget(out.brand, 1);
    return out;
}

}  // namespace rodi

#include "moc_brand_panel.cpp"
