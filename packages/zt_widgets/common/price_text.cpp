/*
 * Draws a price as one label, or as a small icon followed by the bare number. The wrapper looks
 * the session's currency up once, and the result decides both whether an icon is made and which
 * form the number takes. It keeps the code and prefix so that a later setPrice() formats the new
 * amount the same way.
 */
#include "zt_widgets/common/price_text.h"

#include <cmath>

#include <QHBoxLayout>

#include "zt_core/theme/text_styles.h"
#include "zt_core/utils/currency_text.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {
// The icon beside the number is this share of the text's size.
constexpr double priceIconScale = 0.7142857142857143;
}  // namespace

// The prefix belongs to the formatted form only: a plain number is returned without it.
QString PriceText::textFor(double price, const QString& currencyCode, bool plainNumber, const QString& prefix) {
    if (plainNumber) return zt_core::doubleToQString(price);
    return prefix + zt_core::NumberFormatter::price(price, currencyCode);
}

PriceText::PriceText(double price, const QString& currencyCode, bool plainNumber, const PriceTextOptions& options,
                     QWidget* parent)
    : QLabel(textFor(price, currencyCode, plainNumber, options.pricePrefix), parent),
      color_(options.strikeThrough ? QColor(0xFF737491u) : options.amountColor.value_or(options.color)) {
    setObjectName(QStringLiteral("priceText"));
    applyTextStyle(this, zt_core::TextStyle{color_, 600, options.fontSize, false});
    // The font is read back after the style is applied, so striking out is added to that font
    // instead of replacing it.
    QFont f = font();
    f.setStrikeOut(options.strikeThrough);
    setFont(f);
}

PriceTextWrapper::PriceTextWrapper(double price, const PriceTextOptions& options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("priceTextWrapper"));
    const QString code = sessionCurrencyCode();
    currencyCode_ = code;
    prefix_ = options.pricePrefix;
    const auto currency = zt_core::CustomCurrencyHelper::getCurrency(code);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (currency) {
        // A 14 px text gets a 10 px icon (14 * 0.714 = 10). The floor of 1 keeps the icon from
        // vanishing at tiny font sizes.
        const int size = std::max(1, static_cast<int>(std::lround(options.fontSize * priceIconScale)));
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("priceCurrencyIcon"));
        icon->setPixmap(QPixmap::fromImage(zt_core::SvgIcon::render(
            currency->iconAsset, QSize(size, size), options.amountColor.value_or(options.color))));
        icon->setFixedSize(size, size);
        icon_ = icon;
        row->addWidget(icon);
    }
    text_ = new PriceText(price, code, currency.has_value(), options, this);
    row->addWidget(text_);
    row->addStretch();
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void PriceTextWrapper::setPrice(double price) {
    // The presence of the icon stands for the plainNumber flag given at construction, so both must
    // keep following the same currency lookup.
    text_->setText(PriceText::textFor(price, currencyCode_, icon_ != nullptr, prefix_));
}

}  // namespace zt_widgets

#include "moc_price_text.cpp"
