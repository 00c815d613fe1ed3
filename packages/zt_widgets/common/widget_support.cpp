/*
 * Shared helpers that build the package's icons, choose texts, currency and colours, and hand out
 * timers. Both icon builders register the assets before they create an icon, and several lookups
 * fall back to a default when nothing was set. The hook, the timers and the cached values are
 * function-local statics, made on first use and shared by all callers.
 */
#include "zt_widgets/common/widget_support.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "zt_core/theme/text_styles.h"
#include "zt_core/theme/theme_provider.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations_delegate.h"

// The resources of a static library are registered by hand, outside any namespace.
static void initZtWidgetsAssets() { Q_INIT_RESOURCE(zt_widgets_assets); }

namespace zt_widgets {

namespace {

class QtUiTimers : public UiTimers {
public:
    void singleShot(QObject* owner, int milliseconds, std::function<void()> action) override {
        // With owner as the context, Qt drops the call once owner is destroyed, so the action may
        // use it.
        QTimer::singleShot(milliseconds, owner, std::move(action));
    }
};

// Returned by reference so that setUiTimersForTesting can replace the pointer in place.
std::shared_ptr<UiTimers>& registeredTimers() {
    static std::shared_ptr<UiTimers> timers = std::make_shared<QtUiTimers>();
    return timers;
}
}  // namespace

void ensureWidgetAssets() {
    static const bool once = [] {
        initZtWidgetsAssets();
        return true;
    }();
    (void)once;
}

void applyTextStyle(QWidget* widget, const zt_core::TextStyle& style) {
    style.applyTo(widget);
    // A style sheet that is already there is kept, as setting a new one would replace it whole.
    if (qobject_cast<QLabel*>(widget) && widget->styleSheet().isEmpty()) {
        widget->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(style.color)));
    }
}

std::shared_ptr<const zt_l10n::AppLocalizations> textsOf(const QObject* context) {
    // The scope is looked up on each call; only the English fallback is loaded once and kept.
    if (auto found = zt_l10n::AppLocalizations::of(context)) return found;
    static const std::shared_ptr<const zt_l10n::AppLocalizations> english =
        zt_l10n::AppLocalizationsDelegate::load(QLocale(QLocale::English));
    return english;
}

zt_core::SvgIcon* widgetIcon(const QString& name, int width, int height, std::optional<QColor> tint, QWidget* parent) {
    ensureWidgetAssets();
    zt_core::SvgIconOptions options;
    options.package = QStringLiteral("zt_widgets");
    options.width = width;
    options.height = height;
    options.tint = tint;
    return new zt_core::SvgIcon(name, options, parent);
}

zt_core::SvgIcon* widgetIconAt(const QString& assetPath, int size, std::optional<QColor> tint, QWidget* parent) {
    ensureWidgetAssets();
    zt_core::SvgIconOptions options;
    options.package = QStringLiteral("zt_widgets");
    options.width = options.height = size;
    options.tint = tint;
    options.fullPath = true;
    return new zt_core::SvgIcon(assetPath, options, parent);
}

std::function<QString()>& sessionCurrencyHook() {
    static std::function<QString()> hook;
    return hook;
}

QString sessionCurrencyCode() {
    const auto& hook = sessionCurrencyHook();
    // The hook is asked each time, so a changed currency shows at the next call. Trimming makes a
    // blank code count as empty.
    const QString code = hook ? hook().trimmed() : QString();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

QColor themePrimary() {
    // Read from the default theme once; later calls return the same colour.
    static const QColor primary = zt_core::defaultThemeProvider().getDefaultTheme().colorScheme.primary;
    return primary;
}

QString cssColor(const QColor& color) {
    // name() leaves out the alpha, so only opaque colours may use it. Red at alpha 128 gives
    // "rgba(255,0,0,128)".
    if (color.alpha() == 255) return color.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// The reference holds only until the timers are replaced, so fetch it anew for each use.
UiTimers& uiTimers() { return *registeredTimers(); }

void setUiTimersForTesting(std::shared_ptr<UiTimers> timers) {
    registeredTimers() = timers ? std::move(timers) : std::make_shared<QtUiTimers>();
}

}  // namespace zt_widgets
