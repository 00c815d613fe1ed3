#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace zt_core {

// A text look: colour, weight (100..900), size in points (none: inherited),
// underline. Widgets take it through font() and colour, or as a style sheet.
struct TextStyle {
    QColor color;
    int weight = 400;
    std::optional<double> size;
    bool underline = false;

    QFont font(const QFont& base = QFont()) const;
    QString styleSheet() const;
    // Sets font and text colour on the widget.
    void applyTo(QWidget* widget) const;
};

// Sizes are design sizes; the design width is the window width, so they are
// used unchanged.
TextStyle headingText(double size, std::optional<QColor> color = std::nullopt);
TextStyle bodyText(double size, std::optional<QColor> color = std::nullopt);
TextStyle primaryText(double size);
TextStyle underLinedText();

}  // namespace zt_core
