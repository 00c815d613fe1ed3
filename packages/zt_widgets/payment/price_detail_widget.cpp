/*
 * Turns an amount detail into a column of label and price rows parted by dotted lines. Every row
 * goes through priceTile(), which rounds its amount, and the rows differ only in the PriceRowLook
 * passed in. Discount and charge rows depend on their totals and the taxable row on its label,
 * while subtotal, tax, rounding and payable are present for every order. The widget keeps no data,
 * so a changed order needs a new one.
 */
#include "zt_widgets/payment/price_detail_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "zt_core/theme/text_styles.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/payment/tender_arithmetic.h"
#include "zt_widgets/widgets/page_elements.h"

namespace zt_widgets {

namespace {

// The defaults are the look of an ordinary row. Breakup, discount and payable rows start from them
// and change only the fields that differ.
struct PriceRowLook {
    double size = 12;
    int labelWeight = 700;
    QColor labelColor = QColor(0xFF161747u);
    QColor amountColor = QColor(0xFF19406Cu);
    QString prefix;
};

// The label takes the stretch, which pushes the price to the right edge. The prefix is text put
// before the price and does not change the amount, so a discount is passed as a positive number.
QWidget* priceTile(const QString& label, double amount, const PriceRowLook& look, const QString& name,
                   QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(row);
    text->setObjectName(QStringLiteral("priceRowLabel"));
    text->setTextFormat(Qt::PlainText);
    text->setText(label);
    applyTextStyle(text, zt_core::TextStyle{look.labelColor, look.labelWeight, look.size});
    line->addWidget(text, 1);
    PriceTextOptions o;
    o.fontSize = look.size;
    o.amountColor = look.amountColor;
    o.pricePrefix = look.prefix;
    auto* price = new PriceTextWrapper(roundedToCents(amount), o, row);
    price->setObjectName(QStringLiteral("priceRowAmount"));
    line->addWidget(price);
    return row;
}

QWidget* priceDivider(QWidget* parent) { return new HorizontalDottedLine(-1, 4, 6, QColor(0xFFD1D5DBu), parent); }

}  // namespace

// With several entries the names are left to the breakup rows, and the row keeps the plain label.
QString priceGroupLabel(const QString& label, const std::vector<zt_core::AppliedAmount>& entries) {
    return label + QLatin1Char(' ') +
           (entries.size() == 1 ? QLatin1Char('(') + entries.front().name + QLatin1Char(')') : QString());
}

PriceDetailWidget::PriceDetailWidget(const zt_core::AmountDetail& d, std::optional<QMargins> padding,
                                     PriceDetailLabels labels, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("priceDetail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding.value_or(QMargins(12, 12, 12, 12)));
    column->setSpacing(12);
    PriceRowLook breakup;
    breakup.size = 10;
    breakup.labelWeight = 400;
    // Appends to the column at the point of the call, so it must run straight after the row it
    // explains and before that section's divider. An empty list still adds its container, without
    // rows.
    const auto breakups = [&](const std::vector<std::pair<QString, double>>& entries, const QString& name) {
        auto* list = new QWidget(this);
        list->setObjectName(name);
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        for (const auto& [entry, amount] : entries) rows->addWidget(priceTile(entry, amount, breakup, {}, list));
        column->addWidget(list);
    };
    // Reduces discounts or charges to the name and value pairs that breakups() takes, which lets
    // taxes share the same code.
    const auto named = [](const std::vector<zt_core::AppliedAmount>& list) {
        std::vector<std::pair<QString, double>> out;
        for (const auto& a : list) out.emplace_back(a.name, a.value);
        return out;
    };

    column->addWidget(priceTile(labels.subtotal, d.subtotal(), {}, QStringLiteral("subtotalRow"), this));
    column->addWidget(priceDivider(this));
    // The test works on the amount rounded to cents: a discount of 0.004 counts as none, and the
    // row, its breakup and its divider are all left out together.
    if (tenders::isPositiveAmount(d.totalDiscount())) {
        PriceRowLook minus;
        minus.prefix = QStringLiteral("- ");
        column->addWidget(priceTile(priceGroupLabel(labels.discount, d.discounts()), d.totalDiscount(), minus,
                                    QStringLiteral("discountRow"), this));
        // A single entry is already named in the row's own label, so a breakup starts at two.
        if (d.discounts().size() >= 2) breakups(named(d.discounts()), QStringLiteral("discountBreakup"));
        column->addWidget(priceDivider(this));
    }
    if (tenders::isPositiveAmount(d.totalCharge())) {
        column->addWidget(priceTile(priceGroupLabel(labels.charges, d.charges()), d.totalCharge(), {},
                                    QStringLiteral("chargesRow"), this));
        if (d.charges().size() >= 2) breakups(named(d.charges()), QStringLiteral("chargesBreakup"));
        column->addWidget(priceDivider(this));
    }
    if (labels.taxableAmount) {
        // Uses the totals themselves, whether or not their rows are shown: a subtotal of 100 with
        // 10 off and 5 charged gives 95.
        const double taxable = d.subtotal() - d.totalDiscount() + d.totalCharge();
        column->addWidget(priceTile(*labels.taxableAmount, taxable, {}, QStringLiteral("taxableRow"), this));
        column->addWidget(priceDivider(this));
    }
    column->addWidget(priceTile(labels.totalTax, d.totalTax(), {}, QStringLiteral("taxRow"), this));
    std::vector<std::pair<QString, double>> taxes;
    // The name meant for the bill comes first, then the tax name, then an empty label. A name that
    // is set but empty does not fall through to the next.
    for (const auto& t : d.taxes()) taxes.emplace_back(t.nameOnBill.value_or(t.taxName.value_or(QString())), t.taxValue);
    // Unlike discounts, a single tax is listed too, because the tax row's label does not carry its
    // name.
    breakups(taxes, QStringLiteral("taxBreakup"));
    column->addWidget(priceDivider(this));
    // Shown even at zero, and a negative rounding keeps its sign since no prefix is set.
    column->addWidget(priceTile(labels.rounding, d.rounding(), {}, QStringLiteral("roundingRow"), this));
    column->addWidget(priceDivider(this));
    PriceRowLook payable;
    payable.size = 16;
    payable.labelColor = themePrimary();
    payable.amountColor = themePrimary();
    // The total is taken from the detail and not added up from the rows. Each row is rounded on
    // its own, so the printed figures may differ from it by a cent.
    column->addWidget(priceTile(labels.payable, d.total(), payable, QStringLiteral("payableRow"), this));
}

}  // namespace zt_widgets

#include "moc_price_detail_widget.cpp"
