#pragma once

// The parts of the proforma invoice screens: one entry of the list and the
// body of one invoice (its summary card, lines, price breakup and delete),
// which the list shows beside itself on large windows and the detail page
// on the others.

#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "rodi/domain/models/proforma_data.h"

class QLabel;
class QPushButton;

namespace rodi {

class DeleteProformaInvoiceCubit;

// One invoice of the list: its number, the line count, the customers (one
// line, when there are any), when it was made, "grossBill" less "rounding",
// and its status. Enter or Space opens it like a click.
class ProformaInvoiceSummaryTile : public SalesEntryCard {
    Q_OBJECT
public:
    ProformaInvoiceSummaryTile(const zt_core::PISummary& summary, int lineCount, const QString& customerSummary,
                               std::function<void()> onTap, bool selected, QWidget* parent = nullptr);

    const QString& proformaInvoiceId() const { return id_; }
    QLabel* customer() const { return customer_; }

private:
    QString id_;
    QLabel* customer_ = nullptr;
};

// One invoice in full. Delete asks "Are you sure you want to delete
// Proforma Invoice?" and then calls `onDelete` with the invoice's number;
// the actions are dimmed and take no taps while a delete runs, and stay so
// once this invoice is deleted. A failed delete gives them back.
class ProformaDetailBody : public QWidget {
    Q_OBJECT
public:
    ProformaDetailBody(ProformaData proforma, std::function<void(const QString&)> onDelete,
                       DeleteProformaInvoiceCubit* deletes, QWidget* parent = nullptr);

    const ProformaData& proforma() const { return proforma_; }
    QPushButton* deleteButton() const { return delete_; }
    bool actionsEnabled() const;

private:
    void askDelete();
    void followDeleteState();

    ProformaData proforma_;
    std::function<void(const QString&)> onDelete_;
    QPointer<DeleteProformaInvoiceCubit> deletes_;
    QWidget* actions_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace rodi
