/*
 * Draws the small coloured pills for an order's fulfilment, invoice and return states, and the
 * wider banner for returned goods. The derived chips only have their value turned into a look by a
 * domain function and pass it to SalesStatusChip, then take an object name of their own.
 */
#include "rodi/app/ui/sales_documents/sales_order/sales_status_chips.h"

#include <QHBoxLayout>
#include <QLabel>

#include "rodi/app/ui/sales_documents/sales_order/sales_element_support_p.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"

namespace rodi {

using namespace sales_elements;

SalesStatusChip::SalesStatusChip(const QString& text, quint32 colour, double fontSize, QWidget* parent)
    : QFrame(parent), colour_(colour), fontSize_(fontSize) {
    setObjectName(QStringLiteral("salesStatusChip"));
    // Has the style sheet's background painted. In the selector below "--" stands for "::", and a
    // type selector matches subclasses too.
    setAttribute(Qt::WA_StyledBackground);
    // By class, so that every chip keeps its pill under its own object name.
    setStyleSheet(QStringLiteral("rodi--SalesStatusChip { background: %1; border-radius: 10px; }")
                      .arg(zt_widgets::cssColor(colourOf(sales_colours::withOpacity(colour, 0.12)))));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 3, 10, 3);
    label_ = plainTextLabel(text, colourOf(colour), 600, fontSize, this);
    label_->setObjectName(QStringLiteral("salesStatusChipLabel"));
    row->addWidget(label_);
    // The chip keeps to its text: the label plus 20 across and 6 down from the margins, however
    // wide the layout is.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

FulfillmentBadge::FulfillmentBadge(double ordered, double fulfilled, double fontSize, QWidget* parent)
    : SalesStatusChip(fulfillmentBadgeLook(ordered, fulfilled), fontSize, parent) {
    setObjectName(QStringLiteral("fulfillmentBadge"));
}

SalesInvoiceStatusChip::SalesInvoiceStatusChip(const std::optional<QString>& status, double fontSize, QWidget* parent)
    : SalesStatusChip(salesInvoiceStatusLook(status), fontSize, parent) {
    setObjectName(QStringLiteral("salesInvoiceStatusChip"));
}

ReturnStatusChip::ReturnStatusChip(zt_core::SalesOrderReturnStatus status, QWidget* parent)
    : SalesStatusChip(returnStatusLook(status).value_or(SalesChipLook{}), 12, parent) {
    setObjectName(QStringLiteral("returnStatusChip"));
    // A status without a look still needs one to build the base, hence the empty look above.
    // Hiding it explicitly keeps it hidden when its parent is shown.
    if (!returnStatusLook(status)) setVisible(false);
}

ReturnedBanner::ReturnedBanner(QWidget* parent) : QFrame(parent) {
    const ReturnedBannerLook look = returnedBannerLook();
    setObjectName(QStringLiteral("returnedBanner"));
    setAttribute(Qt::WA_StyledBackground);
    // The rule goes by object name because a QLabel is a QFrame too: a plain QFrame selector would
    // also draw the border around the text.
    setStyleSheet(QStringLiteral("QFrame#returnedBanner { background: %1; border: 1px solid %2; border-radius: 10px; }")
                      .arg(zt_widgets::cssColor(colourOf(look.background)), zt_widgets::cssColor(colourOf(look.border))));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    row->addWidget(zt_widgets::widgetIcon(QStringLiteral("sync_alt"), 20, 20, colourOf(look.textColour), this));
    label_ = plainTextLabel(look.text, colourOf(look.textColour), 600, 14, this);
    label_->setObjectName(QStringLiteral("returnedBannerText"));
    // The text takes the spare width, so the icon stays at the left.
    row->addWidget(label_, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

}  // namespace rodi
