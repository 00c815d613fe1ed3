/*
 * Checks that currency codes in a text become inline icons, first in the HTML that
 * currencyRichText returns and then in the label that buildTextWithCurrency makes from it. The
 * helpers load the HTML into a QTextDocument, so the tests compare the images and characters Qt's
 * text engine sees, not markup strings. The last test counts coloured pixels in grabbed labels and
 * saves a picture of the window beside the test binary.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QVBoxLayout>

#include "ui_fixture.h"
#include "zt_core/theme/app_fonts.h"
#include "zt_core/utils/currency_text.h"
#include "zt_core/widgets/text_with_currency.h"

using namespace zt_core;

namespace {

class UiCurrencyText : public ui_testing::UiFixture {};

struct InlineImage {
    int width = 0;
    int height = 0;
    QTextCharFormat::VerticalAlignment alignment = QTextCharFormat::AlignNormal;
};

// The images of a rich text, in order, as the text engine reads them.
std::vector<InlineImage> imagesOf(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    std::vector<InlineImage> images;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Icons and words are both fragments of a block, and only the character format tells
            // them apart.
            if (!format.isImageFormat()) continue;
            const QTextImageFormat image = format.toImageFormat();
            images.push_back({static_cast<int>(image.width()), static_cast<int>(image.height()),
                              image.verticalAlignment()});
        }
    }
    return images;
}

QString plainTextOf(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// Each channel may differ by up to 39, which takes in slightly blended edge pixels but not the
// background. For the red 0xEF4444 (239, 68, 68) that means red from 200 up, with green and blue
// from 29 to 107.
int pixelsOfColour(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40) {
                ++n;
            }
        }
    }
    return n;
}

}  // namespace

TEST(UiCurrencyIcon, TheDirhamIconIsShippedWhereTheHelperNamesIt) {
    AppFonts::ensureLoaded();  // registers the core resources
    const QString path = CustomCurrencyHelper::getCurrency("AED")->iconAsset;
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    // A file that exists may still fail to parse as SVG, so the renderer has to load it too.
    QSvgRenderer renderer(path);
    EXPECT_TRUE(renderer.isValid());
}

TEST_F(UiCurrencyText, CodesBecomeTintedIconsAtTheirShareOfTheTextSize) {
    const double ppp = 96.0 / 72.0;  // pixels per point of a 96 dpi screen
    struct Case {
        const char* text;
        std::optional<double> size;
        const char* plain;  // the text as the text engine reads it, U+FFFC for an icon
        int icons;
        int iconHeight;
    };
    // The second row writes its height without currencyIconScale: 10 * 96 / 72 = 13.33, so 13
    // pixels. The other rows follow the constant when it changes, while this one fails if a
    // 14-point text no longer gets a 13-pixel icon.
    const Case cases[] = {
        {"Total AED 25", 14.0, "Total \uFFFC 25", 1, static_cast<int>(std::lround(14 * currencyIconScale * ppp))},
        {"AED100 or dhs 5", 14.0, "\uFFFC100 or \uFFFC 5", 2, static_cast<int>(std::lround(10 * ppp))},
        // No size in the style: the icon follows the fallback size.
        {"Dh 3", std::nullopt, "\uFFFC 3", 1, static_cast<int>(std::lround(20 * currencyIconScale * ppp))},
    };
    for (const Case& c : cases) {
        const TextStyle style{QColor(0xFFEF4444u), 600, c.size, false};
        const QString html = currencyRichText(QString::fromUtf8(c.text), style, 20, ppp);
        EXPECT_EQ(plainTextOf(html), QString::fromUtf8(c.plain)) << c.text;
        const auto images = imagesOf(html);
        // The count is checked before the loop, which would pass without checking anything on an
        // empty list.
        ASSERT_EQ(static_cast<int>(images.size()), c.icons) << c.text;
        for (const InlineImage& image : images) {
            EXPECT_EQ(image.height, c.iconHeight) << c.text;
            EXPECT_EQ(image.width, c.iconHeight + currencyIconGap) << c.text << ": the gap on the right";
            EXPECT_EQ(image.alignment, QTextCharFormat::AlignMiddle) << c.text;
        }
    }
    // Markup in the text is shown as text, not read as markup.
    EXPECT_EQ(plainTextOf(currencyRichText("<b>AED</b> 1", {}, 14, ppp)), "<b>\uFFFC</b> 1");
}

TEST_F(UiCurrencyText, ATextWithoutACodeStaysPlain) {
    // "DHAKA 5" starts with the letters of a code but is a longer word, so it must not match. A
    // QLabel left on its default AutoText would read "<i>x</i>" as markup, hence the check of the
    // format as well as the text.
    for (const char* text : {"Total 25", "DHAKA 5", "", "<i>x</i>"}) {
        QLabel* label = buildTextWithCurrency(text, bodyText(14), 14, Qt::AlignLeading, rootPage());
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << text;
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    }
}

TEST_F(UiCurrencyText, TheLabelDrawsTheIconInTheTextColourToAPng) {
    QWidget* root = rootPage();
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(24, 24, 24, 24);
    const QColor red(0xFFEF4444u);
    QLabel* total = buildTextWithCurrency("Total AED 25.50", TextStyle{red, 600, 14.0, false}, 14,
                                          Qt::AlignLeading | Qt::AlignVCenter, root);
    QLabel* large = buildTextWithCurrency("AED1,250 due", headingText(28), 28, Qt::AlignCenter, root);
    QLabel* plain = buildTextWithCurrency("Dhaka branch", bodyText(14), 14, Qt::AlignLeading, root);
    for (QLabel* l : {total, large, plain}) column->addWidget(l);
    // The stretch takes the spare height, so the labels are not spread over the whole window.
    column->addStretch();
    // Layout runs from queued events; until they are handled the labels lack their final sizes,
    // which the grabs below depend on.
    QApplication::processEvents();

    EXPECT_EQ(total->textFormat(), Qt::RichText);
    EXPECT_EQ(large->alignment(), Qt::AlignCenter);
    // The text and the icon are both in the style's red; the word alone has fewer red pixels.
    QLabel word;
    // The two spaces stand where the code was. With the same style and size as the total, the icon
    // is the main difference between the two pixel counts.
    word.setText("Total  25.50");
    TextStyle{red, 600, 14.0, false}.applyTo(&word);
    word.resize(total->size());
    const int withIcon = pixelsOfColour(total->grab().toImage(), red);
    const int without = pixelsOfColour(word.grab().toImage(), red);
    EXPECT_GT(withIcon, without + 20) << "the icon is drawn, tinted";

    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    // QPixmap::save does not create missing directories; mkpath does, and it also succeeds when
    // the directory is already there.
    QDir().mkpath(dir);
    const QString file = dir + "/currency_text.png";
    ASSERT_TRUE(navigator->grab().save(file));
}
