#include "rodi/app/ui/sales_documents/quotation/sales_quotation_elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/price_text.h"

#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"
#include "rodi/domain/sales_documents/quotation/sales_quotation_billing.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "rodi/domain/sales_documents/sales_order/sales_status_rules.h"

namespace rodi {

using sales_elements::kInk;
using sales_elements::kMuted;
using sales_elements::plainTextLabel;

namespace {

const QColor kSqExpiredRed{0xFFDC2626u};
constexpr quint32 kSqNavy = 0xFF161747u;

QHBoxLayout* sqRowOf(QVBoxLayout* column) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    column->addLayout(row);
    return row;
}

QString sqMoney(double value) { return QString::number(value, 'f', 2); }

}  // namespace

SalesQuotationTile::SalesQuotationTile(const zt_core::SalesQuotationSummary& quotation, bool selected,
                                       std::function<void()> onTap, QWidget* parent, const QDateTime& now)
    : SalesEntryCard(QStringLiteral("salesQuotationTile"), selected, std::move(onTap), parent) {
    setProperty("salesQuotationID", quotation.salesQuotationID);
    // Narrow margins: the list is 30 % of a 1280 window, and the time and two
    // chips share its last row.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    QHBoxLayout* first = sqRowOf(column);
    quotationId_ = plainTextLabel(quotation.salesQuotationID, kInk, 700, 14, this);
    quotationId_->setObjectName(QStringLiteral("salesQuotationTileId"));
    first->addWidget(quotationId_, 1);
    // An amount of money as every list row draws one, in the session's
    // currency ("₹535.00"), as the detail beside it shows the same figure.
    auto* amount = new zt_widgets::PriceTextWrapper(
        quotation.payableAmount, zt_widgets::PriceTextOptions{.fontSize = 14, .color = kInk}, this);
    amount_ = amount->priceText();
    amount_->setObjectName(QStringLiteral("salesQuotationTileAmount"));
    first->addWidget(amount);

    QString who = quotation.customerName.value_or(QString());
    if (who.isEmpty()) who = QStringLiteral("-");
    if (quotation.customerPhone && !quotation.customerPhone->isEmpty()) who += QStringLiteral("  •  ") + *quotation.customerPhone;
    customer_ = plainTextLabel(who, kMuted, 400, 12, this);
    customer_->setObjectName(QStringLiteral("salesQuotationTileCustomer"));
    column->addWidget(customer_);

    QHBoxLayout* third = sqRowOf(column);
    const std::optional<QString> created =
        quotation.salesQuotationCreationTimeLocal ? quotation.salesQuotationCreationTimeLocal : quotation.posDate;
    time_ = plainTextLabel(SalesDetailFormat::dateTime(created), kMuted, 400, 11, this);
    time_->setObjectName(QStringLiteral("salesQuotationTileTime"));
    third->addWidget(time_, 1);
    const QString status = quotation.quotationStatus.value_or(QString()).trimmed();
    if (!status.isEmpty() && !quotation.isProcessed()) {
        statusChip_ = new SalesStatusChip(status, kSqNavy, kSalesChipFontSize, this);
        statusChip_->setObjectName(QStringLiteral("salesQuotationStatusChip"));
        third->addWidget(statusChip_);
    }
    if (quotation.isProcessed()) {
        processedChip_ = new SalesStatusChip(QStringLiteral("PROCESSED"), sales_colours::kDone, kSalesChipFontSize, this);
        processedChip_->setObjectName(QStringLiteral("salesQuotationProcessedChip"));
        third->addWidget(processedChip_);
    }
    if (quotationShowsExpired(quotation, now)) {
        expiredChip_ = new SalesStatusChip(QStringLiteral("EXPIRED"), sales_colours::kRejected, kSalesChipFontSize, this);
        expiredChip_->setObjectName(QStringLiteral("salesQuotationExpiredChip"));
        third->addWidget(expiredChip_);
    }
}

SalesExpiryLabel::SalesExpiryLabel(const std::optional<QString>& expiryDate, QWidget* parent, const QDateTime& now)
    : QFrame(parent) {
    setObjectName(QStringLiteral("salesExpiryLabel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QString day = SalesDetailFormat::displayExpiry(expiryDate);
    if (day.isEmpty()) {
        setVisible(false);
        return;
    }
    expired_ = SalesDetailFormat::isExpired(expiryDate, now);
    const QColor colour = expired_ ? kSqExpiredRed : kMuted;
    row->addWidget(zt_widgets::widgetIcon(QStringLiteral("calendar"),
                                          16, 16, colour, this));
    label_ = plainTextLabel((expired_ ? QStringLiteral("Expired on ") : QStringLiteral("Valid until ")) + day, colour,
                            expired_ ? 600 : 400, 12, this);
    label_->setObjectName(QStringLiteral("salesExpiryText"));
    row->addWidget(label_, 1);
}

SalesCustomerCard::SalesCustomerCard(const QString& name, const std::optional<QString>& phone, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("salesCustomerCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QFrame#salesCustomerCard { background: #EFF6FF; border-radius: 10px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(zt_widgets::widgetIcon(QStringLiteral("person_rounded"), 20, 20, zt_widgets::themePrimary(), this));
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    name_ = plainTextLabel(name, kInk, 600, 14, this);
    name_->setObjectName(QStringLiteral("salesCustomerName"));
    column->addWidget(name_);
    if (phone && !phone->isEmpty()) {
        phone_ = plainTextLabel(*phone, kMuted, 400, 12, this);
        phone_->setObjectName(QStringLiteral("salesCustomerPhone"));
        column->addWidget(phone_);
    }
    row->addLayout(column, 1);
}

QWidget* salesQuotationLineRow(const zt_core::SalesOrderItem& line, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("salesQuotationLineRow"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel* name = plainTextLabel(line.productName, kInk, 600, 13, box);
    name->setObjectName(QStringLiteral("salesQuotationLineName"));
    name->setWordWrap(true);
    column->addWidget(name);
    const QString detail =
        quantityTimesPrice(line.quantityOrdered, line.displayUnitName.value_or(QString()), line.productActualPrice);
    QLabel* quantity = plainTextLabel(detail, kMuted, 400, 11, box);
    quantity->setObjectName(QStringLiteral("salesQuotationLineQty"));
    column->addWidget(quantity);
    row->addLayout(column, 1);
    QLabel* value = plainTextLabel(sqMoney(line.productValue), kInk, 600, 13, box);
    value->setObjectName(QStringLiteral("salesQuotationLineValue"));
    row->addWidget(value, 0, Qt::AlignTop);
    return box;
}

QString quotationItemCountText(std::size_t groups) {
    return QString::number(groups) + (groups == 1 ? QStringLiteral(" Item") : QStringLiteral(" Items"));
}

}  // namespace rodi

