#pragma once

#include <optional>

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/inventory/vendor.h"
#include "zt_core/models/restaurant/global_remark.h"

class QLineEdit;

namespace rodi {

class InventoryChooserField;

// "Stock Information" of new stock: the store (read only), then under
// "Other Details" a vendor from the local list, an invoice date picked from
// 31 December ten years back to 31 December next year (shown "dd MMM
// yyyy"), a free invoice number and a remark of type "STOCK_IN". Each may
// stay empty. Other charges are not asked: nothing after this form would
// carry them.
class AddStockFormPage : public QWidget {
    Q_OBJECT
public:
    explicit AddStockFormPage(QWidget* parent = nullptr);

    // The receiving mode: the signed-in store as destination "STORE", the
    // invoice number trimmed, what was chosen.
    std::optional<AddStockMode> handleNext() const;

    QLineEdit* storeName() const { return store_; }
    InventoryChooserField* vendorField() const { return vendorField_; }
    InventoryChooserField* invoiceDateField() const { return invoiceDateField_; }
    QLineEdit* invoiceNumber() const { return invoiceNumber_; }
    InventoryChooserField* remarkField() const { return remarkField_; }

private:
    static QCoro::Task<void> pickDate(QPointer<AddStockFormPage> self);
    static QCoro::Task<void> chooseVendor(QPointer<AddStockFormPage> self);
    static QCoro::Task<void> chooseRemark(QPointer<AddStockFormPage> self);

    zt_core::SingleSelectionCubit<zt_core::Vendor> vendorSelection_;
    zt_core::SingleSelectionCubit<QDateTime> invoiceDateSelection_;
    zt_core::SingleSelectionCubit<zt_core::GlobalRemark> remarkSelection_;
    QLineEdit* store_ = nullptr;
    InventoryChooserField* vendorField_ = nullptr;
    InventoryChooserField* invoiceDateField_ = nullptr;
    QLineEdit* invoiceNumber_ = nullptr;
    InventoryChooserField* remarkField_ = nullptr;
    bool picking_ = false;
};

}  // namespace rodi
