/*
 * Turns a text look into a QFont, a style sheet or direct changes to a widget, and offers
 * ready-made looks. The heading and body looks fall back to fixed colours, while the other two
 * take theirs from the process-wide default theme provider.
 */
#include "zt_core/theme/text_styles.h"

#include <QPalette>
#include <QWidget>

#include "zt_core/theme/app_fonts.h"
#include "zt_core/theme/theme_provider.h"

namespace zt_core {

QFont TextStyle::font(const QFont& base) const {
    QFont f = base;
    f.setFamilies(AppFonts::families());
    f.setWeight(static_cast<QFont::Weight>(weight));
    // Without a size the base font's own size stays.
    if (size) f.setPointSizeF(*size);
    f.setUnderline(underline);
    return f;
}

QString TextStyle::styleSheet() const {
    // HexArgb writes #AARRGGBB, so a translucent colour keeps its alpha in the sheet.
    QString css = QStringLiteral("color: %1; font-weight: %2;").arg(color.name(QColor::HexArgb)).arg(weight);
    if (size) css += QStringLiteral(" font-size: %1pt;").arg(*size);
    if (underline) css += QStringLiteral(" text-decoration: underline;");
    return css;
}

void TextStyle::applyTo(QWidget* widget) const {
    widget->setFont(font(widget->font()));
    // Editing a copy of the widget's palette leaves its other roles alone; both text roles are set
    // because labels draw with WindowText and input fields with Text.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

TextStyle headingText(double size, std::optional<QColor> color) {
    return TextStyle{color.value_or(QColor(0xFF161747u)), 900, size, false};
}

TextStyle bodyText(double size, std::optional<QColor> color) {
    return TextStyle{color.value_or(QColor(0xFF737491u)), 400, size, false};
}

TextStyle primaryText(double size) {
    return TextStyle{defaultThemeProvider().palette().primaryColor().main, 600, size, false};
}

TextStyle underLinedText() {
    return TextStyle{defaultThemeProvider().palette().primaryColor().main, 800, std::nullopt, true};
}

}  // namespace zt_core
