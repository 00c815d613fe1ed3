#pragma once

#include <optional>

#include <QMargins>
#include <QWidget>

#include "zt_core/models/sale/amount_detail.h"

namespace zt_widgets {

struct PriceDetailLabels {
    QString subtotal = QStringLiteral("Subtotal");
    QString discount = QStringLiteral("Discount");
    QString charges = QStringLiteral("Charges");
    QString totalTax = QStringLiteral("Total Tax");
    // Given: a row of the amount the taxes are computed on (the subtotal less
    // the discount plus the charges) above the tax row.
    std::optional<QString> taxableAmount;
    QString rounding = QStringLiteral("Rounding");
    QString payable = QStringLiteral("Payable Amount");
};

// The label of the discount or charge row: with exactly one entry its name in
// brackets ("Discount (Festive)"), else the label and a blank.
QString priceGroupLabel(const QString& label, const std::vector<zt_core::AppliedAmount>& entries);

// The price breakup of an order: subtotal, discount and charges when there
// are any (a breakup under each with two or more), tax with its breakup,
// rounding and the payable amount. Amounts are rounded to cents; names are
// plain text.
class PriceDetailWidget : public QWidget {
    Q_OBJECT
public:
    explicit PriceDetailWidget(const zt_core::AmountDetail& amountDetail,
                               std::optional<QMargins> padding = std::nullopt, PriceDetailLabels labels = {},
                               QWidget* parent = nullptr);
};

}  // namespace zt_widgets
