/*
 * Lays out the card once, in the constructor, as a column of rows: customer, number with line
 * count, amount, and date with status. The number row is there in each case, while the others
 * depend on the data given, and the pointers of rows left out stay null for the accessors. After
 * that only the number can change, through setInvoiceId.
 */
#include "rodi/app/ui/sales_documents/proforma/invoice_summary_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "rodi/domain/sales_documents/proforma/proforma_detail_rules.h"
#include "zt_core/theme/text_styles.h"
#include "zt_widgets/common/price_text.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// Opaque colours written as 0xAARRGGBB; the first has red 16, green 17 and blue 47 in hex.
const QColor kSummaryCardInk{0xFF161747u};
const QColor kSummaryCardGrey{0xFF737491u};
const QColor kSummaryCardBlue{0xFF2196F3u};

// Numbers, names and statuses come from the back office: never rich text.
QLabel* summaryCardLabel(const QString& text, const QColor& colour, int weight, const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Set before the text and kept by the label, so a later setText, as in setInvoiceId, is shown
    // as plain text too.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    zt_widgets::applyTextStyle(label, zt_core::TextStyle{colour, weight, 14, false});
    return label;
}

// The column takes ownership of the row it is given; the caller gets the pointer just to fill it.
QHBoxLayout* summaryCardRow(QVBoxLayout* column) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    column->addLayout(row);
    return row;
}

}  // namespace

InvoiceSummaryCard::InvoiceSummaryCard(Data data, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("invoiceSummaryCard"));
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this frame, so the white background and round corners do not pass to the
    // labels inside.
    setStyleSheet(QStringLiteral("QFrame#invoiceSummaryCard { background: white; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);

    // One of name and phone must hold more than spaces: a blank name with a phone still draws the
    // block, two blanks do not. The callback gets the untrimmed texts and may return null, which
    // adds nothing.
    if ((!data.customerName.trimmed().isEmpty() || !data.customerPhone.trimmed().isEmpty()) && data.customerBlock) {
        customer_ = data.customerBlock(data.customerName, data.customerPhone, this);
        if (customer_) column->addWidget(customer_);
    }

    QHBoxLayout* first = summaryCardRow(column);
    first->addWidget(summaryCardLabel(QStringLiteral("Invoice #"), kSummaryCardInk, 600, QStringLiteral("invoiceSummaryTitle"), this));
    id_ = summaryCardLabel(data.invoiceId, kSummaryCardGrey, 600, QStringLiteral("invoiceSummaryId"), this);
    first->addWidget(id_, 1);
    count_ = summaryCardLabel(ProformaDetailRules::itemCountText(data.itemCount), kSummaryCardInk, 500,
                       QStringLiteral("invoiceSummaryCount"), this);
    first->addWidget(count_);

    // A flag decides this and not the value, so an amount of 0 can still be shown.
    if (data.showAmount) {
        QHBoxLayout* amount = summaryCardRow(column);
        amount->addWidget(summaryCardLabel(QStringLiteral("Amount"), kSummaryCardInk, 500, QStringLiteral("invoiceSummaryAmountLabel"), this),
                          1);
        zt_widgets::PriceTextOptions look;
        look.amountColor = kSummaryCardInk;
        look.fontSize = 15;
        amount_ = new zt_widgets::PriceTextWrapper(data.amount, look, this);
        amount_->setObjectName(QStringLiteral("invoiceSummaryAmount"));
        QFont bold = amount_->priceText()->font();
        bold.setBold(true);
        amount_->priceText()->setFont(bold);
        amount->addWidget(amount_);
    }

    // The status shares the date's row, so with an empty date a given status is not shown either.
    if (!data.invoiceDate.isEmpty()) {
        QHBoxLayout* date = summaryCardRow(column);
        date_ = summaryCardLabel(QStringLiteral("Invoice Date ") + data.invoiceDate, kSummaryCardGrey, 400,
                          QStringLiteral("invoiceSummaryDate"), this);
        date->addWidget(date_, 1);
        status_ = summaryCardLabel(data.status, kSummaryCardBlue, 600, QStringLiteral("invoiceSummaryStatus"), this);
        date->addWidget(status_);
    }
}

void InvoiceSummaryCard::setInvoiceId(const QString& invoiceId) { id_->setText(invoiceId); }

}  // namespace rodi

#include "moc_invoice_summary_card.cpp"
