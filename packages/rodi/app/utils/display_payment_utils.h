#pragma once

#include <memory>
#include <optional>

#include <QMargins>
#include <QString>
#include <QWidget>

namespace zt_core {
class AmountDetail;
}

namespace zt_l10n {
class AppLocalizations;
}

namespace rodi {

// The display name and picture of a payment mode, from its back-office key.
struct DisplayPaymentUtils {
    // The translated name of the context's catalogue; an unknown key shows
    // `fallbackName`, else the key itself.
    static QString displayName(const QObject* context, const QString& paymentKey,
                               const std::optional<QString>& fallbackName = std::nullopt);
    // The name, then " (" + type + ")" when the type is not empty.
    static QString displayNameWithType(const QObject* context, const QString& paymentKey,
                                       const std::optional<QString>& type,
                                       const std::optional<QString>& fallbackName = std::nullopt);
    // The asset path of the mode's picture.
    static QString icon(const QString& paymentKey);
};

struct StringUtils {
    // "PAYMENT_CASH" reads "Payment Cash"; an empty piece between two "_"
    // stays empty, so "A__B" reads "A  B".
    static QString formatDisplayText(const QString& key);
};

// The one accessor of the translated texts from a screen's context: the
// catalogue of the nearest localisation scope. Throws std::logic_error when
// no scope lies above the context, rather than answering an empty catalogue.
struct LocaleContext {
    static std::shared_ptr<const zt_l10n::AppLocalizations> locale(const QObject* context);
};

// The price breakdown panel with the catalogue's labels. The parent must lie
// under a localisation scope (LocaleContext throws otherwise).
class PriceDetailWidgetWrapper : public QWidget {
public:
    PriceDetailWidgetWrapper(const zt_core::AmountDetail& amountDetail, std::optional<QMargins> padding,
                             QWidget* parent);
};

// Whether the configured app is this application ("rodi") rather than the
// sibling product.
bool isRodiApp();

}  // namespace rodi
