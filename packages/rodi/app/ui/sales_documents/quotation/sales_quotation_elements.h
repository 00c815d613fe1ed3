#pragma once

// The parts of the quotation list and detail: a list row, the validity
// label, the customer card and a line row. Every text from the back office
// is shown as plain text.

#include <functional>
#include <optional>

#include <QDateTime>
#include <QFrame>
#include <QString>

#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "zt_core/models/sales_order/sales_order_item.h"
#include "zt_core/models/sales_order/sales_quotation_summary.h"

class QLabel;

namespace rodi {

class SalesStatusChip;

// A row of the quotations list: id and amount, customer and phone, the
// creation time and the status chips (the quotation status in a dark chip,
// a green "PROCESSED", a red "EXPIRED" while it is open and past its day).
class SalesQuotationTile : public SalesEntryCard {
    Q_OBJECT
public:
    SalesQuotationTile(const zt_core::SalesQuotationSummary& quotation, bool selected, std::function<void()> onTap,
                       QWidget* parent = nullptr, const QDateTime& now = QDateTime::currentDateTime());

    QLabel* quotationId() const { return quotationId_; }
    QLabel* amount() const { return amount_; }
    QLabel* customer() const { return customer_; }
    QLabel* time() const { return time_; }
    // None when not shown.
    SalesStatusChip* statusChip() const { return statusChip_; }
    SalesStatusChip* processedChip() const { return processedChip_; }
    SalesStatusChip* expiredChip() const { return expiredChip_; }

private:
    QLabel* quotationId_ = nullptr;
    QLabel* amount_ = nullptr;
    QLabel* customer_ = nullptr;
    QLabel* time_ = nullptr;
    SalesStatusChip* statusChip_ = nullptr;
    SalesStatusChip* processedChip_ = nullptr;
    SalesStatusChip* expiredChip_ = nullptr;
};

// "Valid until <day>" in grey, or "Expired on <day>" in red; empty and
// hidden without an expiry date.
class SalesExpiryLabel : public QFrame {
    Q_OBJECT
public:
    explicit SalesExpiryLabel(const std::optional<QString>& expiryDate, QWidget* parent = nullptr,
                              const QDateTime& now = QDateTime::currentDateTime());
    QLabel* label() const { return label_; }
    bool isExpired() const { return expired_; }

private:
    QLabel* label_ = nullptr;
    bool expired_ = false;
};

// A light blue card: a person icon, the name, the phone under it.
class SalesCustomerCard : public QFrame {
    Q_OBJECT
public:
    SalesCustomerCard(const QString& name, const std::optional<QString>& phone, QWidget* parent = nullptr);
    QLabel* name() const { return name_; }
    QLabel* phone() const { return phone_; }

private:
    QLabel* name_ = nullptr;
    QLabel* phone_ = nullptr;
};

// A line of a quotation: the product name, "<qty> <unit> × <price>" under
// it, and its value at the right, amounts with two decimals.
QWidget* salesQuotationLineRow(const zt_core::SalesOrderItem& line, QWidget* parent);

// "<n> Item" or "<n> Items".
QString quotationItemCountText(std::size_t groups);

}  // namespace rodi
