#pragma once

// The summary at the top of a proforma invoice: its customer, number, line
// count, amount and date. The detail shows it without the amount; the new
// invoice form with the amount and without a date.

#include <functional>

#include <QFrame>
#include <QString>

class QLabel;

namespace zt_widgets {
class PriceTextWrapper;
}

namespace rodi {

class InvoiceSummaryCard : public QFrame {
    Q_OBJECT
public:
    // Draws the customer block from a name and a phone; the screens that show
    // a customer give the cart's customer card.
    using CustomerBlock = std::function<QWidget*(const QString& name, const QString& phone, QWidget* parent)>;

    struct Data {
        QString invoiceId;
        int itemCount = 0;
        double amount = 0;
        QString status;
        QString invoiceDate;  // shown as given
        QString customerName;
        QString customerPhone;
        bool showAmount = false;
        CustomerBlock customerBlock;
    };

    explicit InvoiceSummaryCard(Data data, QWidget* parent = nullptr);

    // Another number (the new invoice form learns its own after opening).
    void setInvoiceId(const QString& invoiceId);

    QWidget* customerBlock() const { return customer_; }
    QLabel* idLabel() const { return id_; }
    QLabel* countLabel() const { return count_; }
    zt_widgets::PriceTextWrapper* amount() const { return amount_; }
    QLabel* dateLabel() const { return date_; }
    QLabel* statusLabel() const { return status_; }

private:
    QWidget* customer_ = nullptr;
    QLabel* id_ = nullptr;
    QLabel* count_ = nullptr;
    zt_widgets::PriceTextWrapper* amount_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace rodi
