#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QHBoxLayout;

namespace zt_core {
struct AppConfig;
}

namespace rodi {

// The backdrop of the first-sync and staff-login pages: the brand colour
// covered by the tiled pattern picture.
class BrandBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit BrandBackdrop(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pattern_;
};

// The brand side of those pages on a large window, spread evenly: the white
// logo, the art, the heading "Smarter Billing. Better Business." and the
// line on what the product does.
QWidget* makeBrandPanel(QWidget* parent = nullptr);

// Fills `page` with a backdrop holding a row whose first item is the brand
// panel; the page adds its own side to the row.
struct BrandPage {
    BrandBackdrop* backdrop = nullptr;
    QHBoxLayout* row = nullptr;
    QWidget* brand = nullptr;
};
BrandPage layOutBrandPage(QWidget* page, const QString& backdropName);

// The white logo of the configured app ("zt_logo_white" for the main app,
// "network_logo_white" for the network flavour, else the sibling product's)
// and its art ("sync_page_art" for the main app or the network flavour, else
// the sibling product's); names under "assets/svg/".
QString brandWhiteLogoName(const zt_core::AppConfig& config);
QString brandArtName(const zt_core::AppConfig& config);

}  // namespace rodi
