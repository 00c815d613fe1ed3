#pragma once

#include "rodi/app/ui/inventory/forms/inventory_form_page.h"

namespace rodi {

// The header of a stock out: the store's name (read only), the reason for
// removal as a remark of type "STOCK_OUT". Next has nothing to check: both
// hubs are the own store; the form stays beneath the operation page.
class StockOutFormPage : public InventoryFormPage {
    Q_OBJECT
public:
    explicit StockOutFormPage(QWidget* parent = nullptr)
        : StockOutFormPage(inventory_forms::FormKind::stockOut, parent) {}
    // "/inventory/stock-out" as a side sheet 500 wide, or a page.
    static void navigate(QWidget* context);

protected:
    StockOutFormPage(inventory_forms::FormKind kind, QWidget* parent);
    std::optional<InventoryOperationMode> buildMode() override;
};

}  // namespace rodi
