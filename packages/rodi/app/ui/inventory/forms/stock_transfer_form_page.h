#pragma once

#include <optional>

#include <QDateTime>

#include "rodi/app/ui/inventory/forms/inventory_form_page.h"
#include "zt_core/models/inventory/vendor.h"

class QLineEdit;

namespace rodi {

class InventoryHubSelection;

// The header of a stock transfer: the source (the own store, read only),
// the destination among the hubs the store's transfer rule allows (never the
// own store), an optional invoice number kept as typed, an invoice date
// picked from 31 December ten years back to 31 December next year, a vendor,
// other charges (free text, read by nothing after this form) and a remark of
// type "STOCK_IN". Next needs a destination; the form stays beneath the
// operation page.
class StockTransferFormPage : public InventoryFormPage {
    Q_OBJECT
public:
    explicit StockTransferFormPage(QWidget* parent = nullptr);
    // "/inventory/stock-transfer" as a side sheet 500 wide, or a page.
    static void navigate(QWidget* context);

    InventoryHubSelection* destination() const { return destination_; }
    QLineEdit* invoiceNumber() const { return invoiceNumber_; }
    InventoryChooserField* invoiceDateField() const { return invoiceDateField_; }
    InventoryChooserField* vendorField() const { return vendorField_; }
    QLineEdit* otherCharges() const { return otherCharges_; }
    const std::optional<zt_core::Vendor>& vendor() const { return vendor_; }

protected:
    std::optional<InventoryOperationMode> buildMode() override;

private:
    static QCoro::Task<void> chooseDate(QPointer<StockTransferFormPage> self);
    static QCoro::Task<void> chooseVendor(QPointer<StockTransferFormPage> self);

    InventoryHubSelection* destination_ = nullptr;
    QLineEdit* invoiceNumber_ = nullptr;
    InventoryChooserField* invoiceDateField_ = nullptr;
    InventoryChooserField* vendorField_ = nullptr;
    QLineEdit* otherCharges_ = nullptr;
    std::optional<QDateTime> invoiceDate_;
    std::optional<zt_core::Vendor> vendor_;
    bool picking_ = false;
};

}  // namespace rodi
