/*
 * Turns text with currency codes into rich text where each code is an inline image, and puts it in
 * a label. The text is split into pieces: plain ones are escaped, currency ones are drawn by
 * SvgIcon and embedded as PNG data. An empty result means no code was found, and the label then
 * shows the text as it is.
 */
#include "zt_core/widgets/text_with_currency.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>

#include "zt_core/utils/currency_text.h"
#include "zt_core/widgets/svg_icon.h"

namespace zt_core {

namespace {

// The icon as an inline image: drawn at the screen's density, with the gap as
// transparent pixels on its right so that no spacing rule of the rich text is needed.
QString currencyIconImage(const QString& resource, int iconPixels, const QColor& tint, double devicePixelRatio) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Drawn in device pixels, while the tag below gives logical ones: an icon of 10 at ratio 2 has
    // a side of 20 and a gap of 4, so an image of 24 by 20 is shown at 12 by 10.
    const int side = std::max(1, static_cast<int>(std::lround(iconPixels * ratio)));
    const int gap = static_cast<int>(std::lround(currencyIconGap * ratio));
    QImage padded(side + gap, side, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    {
        QPainter painter(&padded);
        painter.drawImage(0, 0, SvgIcon::render(resource, QSize(side, side), tint));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    padded.save(&buffer, "PNG");
    // Base64 contains no percent sign, so the later arg() calls find no marker inside the image
    // data.
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\""
                          " style=\"vertical-align: middle\">")
        .arg(QString::fromLatin1(png.toBase64()))
        .arg(iconPixels + currencyIconGap)
        .arg(iconPixels);
}

}  // namespace

QString currencyRichText(const QString& text, const TextStyle& style, double fallbackFontSize, double pixelsPerPoint,
                         double devicePixelRatio) {
    const std::vector<CurrencyTextPiece> pieces = splitCurrencyText(text);
    if (std::none_of(pieces.begin(), pieces.end(), [](const CurrencyTextPiece& p) { return p.currency.has_value(); })) {
        return {};
    }
    const double size = style.size.value_or(fallbackFontSize);
    // A size of 14 gives an icon of 10 points; at 96 dots per inch that is 13.3, rounded to 13
    // pixels.
    const int iconPixels = std::max(1, static_cast<int>(std::lround(size * currencyIconScale * pixelsPerPoint)));
    // An image does not inherit the text colour, so a style without one is resolved to the
    // palette's here.
    const QColor tint =
        style.color.isValid() ? style.color : QGuiApplication::palette().color(QPalette::WindowText);
    // Spaces around an icon are part of the text ("Total AED 25"): keep them.
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    for (const CurrencyTextPiece& piece : pieces) {
        // Escaping keeps a < or & in the text from being read as markup.
        html += piece.currency ? currencyIconImage(piece.currency->iconAsset, iconPixels, tint, devicePixelRatio)
                               : piece.text.toHtmlEscaped();
    }
    return html + QStringLiteral("</span>");
}

QLabel* buildTextWithCurrency(const QString& text, const TextStyle& style, double fallbackFontSize,
                              Qt::Alignment textAlign, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("textWithCurrency"));
    if (style.color.isValid()) {
        style.applyTo(label);
    } else {
        label->setFont(style.font(label->font()));
    }
    label->setAlignment(textAlign);
    const QString rich =
        currencyRichText(text, style, fallbackFontSize, label->logicalDpiY() / 72.0, label->devicePixelRatioF());
    if (rich.isEmpty()) {
        // Set explicitly, since the default format guesses and could take text with tags for rich
        // text.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else {
        label->setTextFormat(Qt::RichText);
        label->setText(rich);
    }
    return label;
}

}  // namespace zt_core
