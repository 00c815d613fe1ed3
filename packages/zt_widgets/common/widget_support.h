#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QString>

class QObject;
class QWidget;

namespace zt_l10n {
class AppLocalizations;
}

namespace zt_core {
class SvgIcon;
struct TextStyle;
}

namespace zt_widgets {

// The catalogue of the language the context's window shows; English where no
// localisation scope is above it (an element built before it is placed).
std::shared_ptr<const zt_l10n::AppLocalizations> textsOf(const QObject* context);

// One of this package's icons ("assets/svg/" + name + ".svg"), tinted when a
// colour is given.
zt_core::SvgIcon* widgetIcon(const QString& name, int width, int height, std::optional<QColor> tint = std::nullopt,
                             QWidget* parent = nullptr);
// An icon by full asset path (a caller's "assets/svg/currency_rupee.svg").
zt_core::SvgIcon* widgetIconAt(const QString& assetPath, int size, std::optional<QColor> tint, QWidget* parent);

// The session's currency code for the money texts. The app shell points it at
// the session; unset or empty, "INR".
std::function<QString()>& sessionCurrencyHook();
QString sessionCurrencyCode();

// Sets the style's font and colour. A label also gets the colour as its own
// style sheet: inside a styled parent (a button, a card) Qt draws a child with
// the style sheet's colour, not with the child's palette.
void applyTextStyle(QWidget* widget, const zt_core::TextStyle& style);

// Registers this package's icons (once); a style sheet naming one needs it.
void ensureWidgetAssets();

// The theme's primary colour (#2A6AB4 in the core palette).
QColor themePrimary();

// "#RRGGBB" or, with an alpha below 255, "rgba(r,g,b,a)" for a style sheet.
QString cssColor(const QColor& color);
// The colour at the share of its opacity (0.12 gives 12 %).
QColor withOpacity(QColor color, double opacity);

// A timer that runs a callback once after a delay while its owner lives.
// Elements take their waits (auto-dismiss, type-ahead pause, key highlight)
// from the one registered here, so tests step time instead of sleeping.
class UiTimers {
public:
    virtual ~UiTimers() = default;
    virtual void singleShot(QObject* owner, int milliseconds, std::function<void()> action) = 0;
};
// The registered timers; Qt's own unless a test set others.
UiTimers& uiTimers();
// Null restores Qt's timers.
void setUiTimersForTesting(std::shared_ptr<UiTimers> timers);

}  // namespace zt_widgets
