#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_form_rules.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zt_widgets {
class MultiEmailTextField;
}

namespace rodi {

class GetStoresCubit;
class InventoryChooserField;
class InventoryHubSelection;

// The purchase order's header form: delivery hub, that hub's vendor, the two
// dates, shipment mode, invoice number, recipients as chips, notes and terms.
// Next opens the product-picking page with the mode built from the fields.
class CreatePurchaseOrderFormPage : public QWidget {
    Q_OBJECT
public:
    // `order`: the order being edited or one started from a requisition;
    // none for a blank form.
    explicit CreatePurchaseOrderFormPage(std::optional<CreatePurchaseOrderMode> order = {}, QWidget* parent = nullptr);
    ~CreatePurchaseOrderFormPage() override;

    // As a side sheet on medium and wider windows, a page otherwise.
    static void navigate(QWidget* context, std::optional<CreatePurchaseOrderMode> order = {});

    // Runs Next, as the bar's button does.
    void handleNext();

    InventoryHubSelection* destination() const { return destination_; }
    InventoryChooserField* vendorField() const { return vendorField_; }
    InventoryChooserField* invoiceDateField() const { return invoiceDateField_; }
    InventoryChooserField* deliveryDateField() const { return deliveryDateField_; }
    QLineEdit* shipmentMode() const { return shipmentMode_; }
    QLineEdit* invoiceNumber() const { return invoiceNumber_; }
    zt_widgets::MultiEmailTextField* emails() const { return emails_; }
    QPlainTextEdit* notes() const { return notes_; }
    QPlainTextEdit* terms() const { return terms_; }
    QLabel* message() const { return message_; }
    const std::optional<CreatePurchaseOrderMode>& builtMode() const { return builtMode_; }
    const std::optional<zt_core::Vendor>& vendor() const { return vendor_; }

protected:
    // Escape (or Back) closes the form, as a side sheet or a page; nothing
    // is sent from it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QCoro::Task<void> chooseVendor(QPointer<CreatePurchaseOrderFormPage> self);
    static QCoro::Task<void> chooseDate(QPointer<CreatePurchaseOrderFormPage> self, bool delivery);
    void applyPrefill(const PurchaseOrderPrefill& prefill);

    std::optional<CreatePurchaseOrderMode> order_;
    std::unique_ptr<GetStoresCubit> stores_;
    InventoryHubSelection* destination_ = nullptr;
    InventoryChooserField* vendorField_ = nullptr;
    QLabel* vendorError_ = nullptr;
    InventoryChooserField* invoiceDateField_ = nullptr;
    InventoryChooserField* deliveryDateField_ = nullptr;
    QLineEdit* shipmentMode_ = nullptr;
    QLineEdit* invoiceNumber_ = nullptr;
    QLineEdit* emailsText_ = nullptr;
    zt_widgets::MultiEmailTextField* emails_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPlainTextEdit* terms_ = nullptr;
    QLabel* message_ = nullptr;
    std::optional<zt_core::Vendor> vendor_;
    std::optional<QDateTime> invoiceDate_;
    std::optional<QDateTime> deliveryDate_;
    std::optional<CreatePurchaseOrderMode> builtMode_;
    std::optional<zt_core::InventoryHub> vendorHub_;  // the hub the vendor belongs to
    bool picking_ = false;
};

}  // namespace rodi
