/*
 * Checks the colours and fonts of the default theme, how far an app's own palette reaches, and how
 * the core widgets look once the theme is applied. The gallery fixture applies the theme to the
 * whole application and puts the former look back afterwards. Its test samples pixels from the
 * rendered buttons and saves a picture of the window.
 */
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui_fixture.h"
#include "zt_core/theme/app_fonts.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/theme/theme_provider.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/svg_icon.h"

using namespace zt_core;

namespace {
class UiGallery : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The palette and style sheet belong to QApplication and outlive the test, so both are
        // saved before apply() and restored in TearDown; otherwise later tests in the same process
        // would run with this theme.
        previousPalette = QApplication::palette();
        previousSheet = qApp->styleSheet();
        theme = defaultThemeProvider().getDefaultTheme();
        theme.apply();
    }
    void TearDown() override {
        QApplication::setPalette(previousPalette);
        qApp->setStyleSheet(previousSheet);
        UiFixture::TearDown();
    }
    AppTheme theme;
    QPalette previousPalette;
    QString previousSheet;
};

// Samples the middle column at row 4 from the top, so a button 320 pixels wide is read at (160,
// 4). That close to the top edge it meets the button's fill and not the vertically centred label.
QColor pixelAtCentre(QWidget* w) {
    const QImage image = w->grab().toImage();
    return image.pixelColor(image.width() / 2, 4);
}
}  // namespace

TEST(UiTheme, PaletteColoursAndTheAppPalette) {
    const AppTheme t = defaultThemeProvider().getDefaultTheme();
    EXPECT_EQ(t.colorScheme.primary, QColor(0xFF2A6AB4u));
    EXPECT_EQ(t.colorScheme.secondary, QColor(0xFFF68E1Eu));
    EXPECT_EQ(t.colorScheme.surface, QColor(0xFFF2F9FAu));
    EXPECT_EQ(t.buttonHeight, 45);
    EXPECT_TRUE(AppFonts::ensureLoaded()) << "the bundled Poppins files load";
    EXPECT_EQ(t.font.families().first(), "Poppins");

    // The app's palette: its primary reaches the scheme and the buttons only.
    class AppColor : public DefaultAppColor {
    public:
        // Only the primary and accent colours are overridden; the rest of the palette is
        // inherited, which is why the error colour below must equal the default theme's.
        PrimaryColor primaryColor() const override { return PrimaryColor::copyWith(QColor(0xFF008000u)); }
        AccentColor accentColor() const override { return AccentColor().copyWith(); }
    };
    const AppTheme app = ThemeProvider(std::make_shared<AppColor>()).getDefaultTheme();
    EXPECT_EQ(app.colorScheme.primary, QColor(0xFF008000u));
    EXPECT_EQ(app.buttonColor, QColor(0xFF008000u));
    EXPECT_EQ(app.colorScheme.surface, QColor(Qt::white));
    EXPECT_EQ(app.colorScheme.error, t.colorScheme.error);
    // These helpers are given a size and no theme, so building a provider with a green primary
    // leaves them unchanged.
    EXPECT_EQ(primaryText(14).color, QColor(0xFF2A6AB4u)) << "text styles keep the default provider's blue";
    EXPECT_EQ(headingText(14).weight, 900);
    EXPECT_EQ(bodyText(14).color, QColor(0xFF737491u));
}

TEST_F(UiGallery, RendersTheCoreButtonsAndDialogsToAPng) {
    navigator->resize(900, 640);
    QWidget* root = rootPage();
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(24, 24, 24, 24);
    PrimaryButtonOptions withChip;
    withChip.shortcutLabel = "Ctrl + Shift + P";
    withChip.width = 320;
    auto* pay = new PrimaryButton("Open Payment", true, withChip, root);
    PrimaryButtonOptions narrow;
    narrow.width = 320;
    auto* off = new PrimaryButton("Disabled", false, narrow, root);
    auto* chosen = new SingleSelectedOutlinedButton("Cash", true, QIcon(), root);
    auto* other = new SingleSelectedOutlinedButton("Card", false, QIcon(), root);
    SvgIconOptions iconOptions;
    iconOptions.package = "zt_core";
    iconOptions.width = iconOptions.height = 32;
    iconOptions.tint = theme.colorScheme.secondary;
    auto* icon = new SvgIcon("ic_pos", iconOptions, root);
    // The element type is spelled out because the pointers have different types, from which a bare
    // braced list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{pay, off, chosen, other, icon}) column->addWidget(w);
    column->addStretch();

    AlertDialogOptions options;
    options.message = "The cart will be emptied.";
    options.showReasonField = true;
    QWidget* alert = openAlertDialog(root, "Clear", "Clear the cart?", options);
    QApplication::processEvents();

    // grab() renders the widget by itself, so the alert lying over the page does not affect the
    // sample. rgb() leaves alpha out of the comparison.
    EXPECT_EQ(pixelAtCentre(pay).rgb(), theme.colorScheme.primary.rgb());
    EXPECT_EQ(pixelAtCentre(off).rgb(), QColor(0xFF9CA3AFu).rgb());
    EXPECT_EQ(pixelAtCentre(chosen).rgb(), theme.colorScheme.secondary.rgb());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(find<QPushButton>("alertPositiveButton"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), theme.buttonColor);

    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    const QString file = dir + "/ui_gallery.png";
    ASSERT_TRUE(navigator->grab().save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);
}
