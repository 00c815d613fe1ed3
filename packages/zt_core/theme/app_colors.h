#pragma once

#include <QColor>

namespace zt_core {

struct PrimaryColor {
    QColor main{0xFF2A6AB4u};
    QColor light{0xFFE2F4FFu};
    QColor dark{0xFF2A6AB4u};
    QColor onMain{Qt::white};

    // Only the main colour changes; the other members keep the defaults.
    static PrimaryColor copyWith(const QColor& main) {
        PrimaryColor c;
        c.main = main;
        return c;
    }
};

struct AccentColor {
    QColor white{Qt::white};
    QColor surface{0xFFF2F9FAu};
    QColor amber{0xFFFFC107u};  // the amber family's primary shade
    QColor red{0xFFEF4444u};
    QColor green{0xFF07C545u};
    QColor lightGrey{0xFFE8E8EDu};
    QColor grey{0xFF9CA3AFu};
    QColor lightBlue{0xFFA7DDFFu};

    // The same palette on a white surface (the app's palette).
    AccentColor copyWith() const {
        AccentColor c = *this;
        c.surface = QColor(Qt::white);
        return c;
    }
};

struct TextColor {
    QColor primary{0xFF161747u};
    QColor secondary{0xFF737491u};
    QColor tertiary{0xFF161747u};
    QColor quaternary{0xFF737491u};
};

struct SecondaryColor {
    QColor main{0xFFF68E1Eu};
};

// The core palette. The app derives its own (primary from the configuration,
// white surface) and builds its theme from that; each getter gives a new value.
class DefaultAppColor {
public:
    virtual ~DefaultAppColor() = default;
    virtual PrimaryColor primaryColor() const { return {}; }
    virtual AccentColor accentColor() const { return {}; }
    virtual TextColor textColor() const { return {}; }
    virtual SecondaryColor secondaryColor() const { return {}; }
};

}  // namespace zt_core
