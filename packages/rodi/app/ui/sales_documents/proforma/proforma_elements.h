#pragma once

// The parts of the proforma invoice screens: one entry of the list, one
// line of an invoice, and the body of one invoice (its summary card, lines,
// price breakup and actions), which the list shows beside itself on large
// windows and the detail page on the others.

#include <functional>
#include <memory>

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "rodi/domain/models/proforma_data.h"

class QLabel;
class QPushButton;

namespace zt_widgets {
class PriceTextWrapper;
}

namespace rodi {

class BillingParam;
class DeleteProformaInvoiceCubit;
class GetPrinterCubit;
class InvoiceSummaryCard;

// One invoice of the list: its number, the line count, the customers (one
// line, when there are any), when it was made (nothing when the office sent
// no time, its text as sent when it is not a date-time), "grossBill" less
// "rounding", and its status. The selected one has a light blue border.
// Enter or Space opens it like a click.
class ProformaInvoiceSummaryTile : public SalesTapCard {
    Q_OBJECT
public:
    ProformaInvoiceSummaryTile(const zt_core::PISummary& summary, int lineCount, const QString& customerSummary,
                               std::function<void()> onTap, bool selected, QWidget* parent = nullptr);

    const QString& proformaInvoiceId() const { return id_; }
    bool isMarked() const { return selected_; }
    QLabel* customer() const { return customer_; }
    zt_widgets::PriceTextWrapper* amount() const { return amount_; }

private:
    QString id_;
    bool selected_ = false;
    QLabel* customer_ = nullptr;
    zt_widgets::PriceTextWrapper* amount_ = nullptr;
};

// One line of an invoice: the name and its price, then the quantity and,
// when there is one, the discount in green.
class ProductItemTile : public QWidget {
    Q_OBJECT
public:
    ProductItemTile(const QString& name, double quantity, double price, double discount, QWidget* parent = nullptr);

    QLabel* nameLabel() const { return name_; }
    QLabel* quantityLabel() const { return quantity_; }
    zt_widgets::PriceTextWrapper* discount() const { return discount_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* name_ = nullptr;
    QLabel* quantity_ = nullptr;
    zt_widgets::PriceTextWrapper* discount_ = nullptr;
};

// One invoice in full, with delete, print, "Process Order" and "Settle
// Order" below it. Delete asks "Are you sure you want to delete Proforma
// Invoice?" and then calls `onDelete` with the invoice's number; the bar is
// dimmed and takes no taps nor keys while a delete runs, and stays so once
// this invoice is deleted. A failed delete gives it back. Print prints the
// invoice on every enabled printer (never opening a drawer: it is no sale).
// Process and Settle open the billing screen with the invoice in the cart
// each time they are pressed; the invoice stays listed until the office
// processes it.
class ProformaDetailBody : public QWidget {
    Q_OBJECT
public:
    using BillingOpener = std::function<QCoro::Task<QVariant>(QWidget*, std::shared_ptr<const BillingParam>)>;
    // How the body opens the billing screen: the app's billing page unless a
    // caller replaces it.
    static BillingOpener& billingOpener();

    ProformaDetailBody(ProformaData proforma, std::function<void(const QString&)> onDelete,
                       DeleteProformaInvoiceCubit* deletes, QWidget* parent = nullptr);

    const ProformaData& proforma() const { return proforma_; }
    InvoiceSummaryCard* summaryCard() const { return card_; }
    QWidget* actionBar() const { return actions_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* processButton() const { return process_; }
    QPushButton* settleButton() const { return settle_; }
    bool actionsEnabled() const;
    // Whether a print job of this body is running.
    bool isPrinting() const { return printing_; }
    // The printer holder of the running job; none between jobs.
    GetPrinterCubit* printerHolder() const;

signals:
    // A print job ended, its answer shown.
    void printFinished();

private:
    void askDelete();
    void followDeleteState();
    QCoro::Task<void> print();
    void openBilling(bool settle);
    QCoro::Task<void> runBilling(bool settle);

    ProformaData proforma_;
    std::function<void(const QString&)> onDelete_;
    QPointer<DeleteProformaInvoiceCubit> deletes_;
    InvoiceSummaryCard* card_ = nullptr;
    QWidget* actions_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* process_ = nullptr;
    QPushButton* settle_ = nullptr;
    bool printing_ = false;
    bool billingOpen_ = false;
    QPointer<GetPrinterCubit> printers_;
};

}  // namespace rodi
