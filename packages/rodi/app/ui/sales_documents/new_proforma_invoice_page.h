#pragma once

// The form of a new proforma invoice: its invoice and expiry dates, a note
// and, where the store records payments on proforma invoices, the
// fulfilment store whose stock is checked for the cart. It sends nothing
// but the stock check; Save closes it with the RequestNewProforma the
// opener creates the invoice from.

#include <optional>
#include <vector>

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/use_case_params.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/sales_documents/new_proforma_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace zt_widgets {
class PrimaryFilledButton;
}

namespace rodi {

class InvoiceSummaryCard;

class NewProformaInvoicePage : public QWidget {
    Q_OBJECT
public:
    // A side sheet on medium and wider windows, a page otherwise; none when
    // closed without saving. The billing screen, both cart pages and the
    // scan-mode page open it.
    static QCoro::Task<std::optional<RequestNewProforma>> navigate(
        QWidget* context, ProformaInvoiceParam param, NewProformaSources sources = NewProformaSources::fromLocator());

    NewProformaInvoicePage(ProformaInvoiceParam param, NewProformaSources sources, QWidget* parent = nullptr);
    ~NewProformaInvoicePage() override;

    bool loading() const { return loading_; }
    bool recordPayment() const { return recordPayment_; }
    const QString& proformaId() const { return proformaId_; }
    GetStoresCubit& stores() const { return *stores_; }
    InventoryInvoiceStatusCubit& stock() const { return *stock_; }
    // Stock short or being checked: Save is dimmed and takes no taps.
    bool saveBlocked() const;
    QComboBox* storePicker() const { return storePicker_; }
    QLineEdit* noteField() const { return note_; }
    QLineEdit* invoiceDateField() const { return invoiceDateField_; }
    QLineEdit* expiryDateField() const { return expiryDateField_; }
    // The message under a field ("store", "invoiceDate", "note"), empty when none.
    QString fieldError(const QString& field) const;

    // The date pickers' answers (the picker is the shared dialog).
    void setInvoiceDate(QDate date);
    void setExpiryDate(QDate date);
    // Chooses a store by id (-1: all locations) and checks its stock.
    void selectStore(qint64 storeId);
    void handleSaveTap();

private:
    QCoro::Task<void> prepare();
    QCoro::Task<void> pickDate(bool expiry);
    void rebuildStoreCard();
    void refreshSaveArea();

    ProformaInvoiceParam param_;
    NewProformaSources sources_;
    GetStoresCubit* stores_ = nullptr;
    InventoryInvoiceStatusCubit* stock_ = nullptr;
    std::optional<std::vector<zt_core::NewOrderItem>> orderItems_;
    bool loading_ = true;
    bool recordPayment_ = false;
    QString proformaId_;
    std::optional<QDate> invoiceDate_;
    std::optional<QDate> expiryDate_;
    std::optional<qint64> fulfilmentStore_;
    QWidget* storeCard_ = nullptr;
    QVBoxLayout* storeBody_ = nullptr;
    QComboBox* storePicker_ = nullptr;
    QLabel* storeError_ = nullptr;
    InvoiceSummaryCard* summaryCard_ = nullptr;
    QLineEdit* invoiceDateField_ = nullptr;
    QLineEdit* expiryDateField_ = nullptr;
    QLineEdit* note_ = nullptr;
    QLabel* invoiceDateError_ = nullptr;
    QLabel* noteError_ = nullptr;
    QStackedWidget* saveArea_ = nullptr;
    zt_widgets::PrimaryFilledButton* save_ = nullptr;
};

}  // namespace rodi
