#pragma once

#include <optional>

#include <QColor>
#include <QLabel>

namespace zt_widgets {

struct PriceTextOptions {
    bool strikeThrough = false;
    std::optional<QColor> amountColor;
    double fontSize = 14;
    QString pricePrefix;
    QColor color = QColor(0xFF2A6AB4u);  // used when amountColor is absent
};

// An amount in a currency. With plainNumber the number alone in its shortest
// form (12 shows as "12.0"; the caller draws the currency as an icon beside
// it), otherwise the prefix and the formatted price ("₹12.00"). Struck
// through it is grey whatever the colour.
class PriceText : public QLabel {
    Q_OBJECT
public:
    PriceText(double price, const QString& currencyCode, bool plainNumber, const PriceTextOptions& options = {},
              QWidget* parent = nullptr);

    static QString textFor(double price, const QString& currencyCode, bool plainNumber, const QString& prefix);
    QColor textColor() const { return color_; }

private:
    QColor color_;
};

// The one way an amount of money is drawn: in the session's currency, with
// the currency's icon before the plain number where the currency has one
// (the dirham), else the formatted price.
class PriceTextWrapper : public QWidget {
    Q_OBJECT
public:
    explicit PriceTextWrapper(double price, const PriceTextOptions& options = {}, QWidget* parent = nullptr);

    PriceText* priceText() const { return text_; }
    // The currency icon, none for a currency drawn as a symbol.
    QWidget* currencyIcon() const { return icon_; }
    // Another amount in the same currency and look.
    void setPrice(double price);

private:
    PriceText* text_ = nullptr;
    QWidget* icon_ = nullptr;
    QString currencyCode_;
    QString prefix_;
};

}  // namespace zt_widgets
