#pragma once

#include "rodi/app/ui/inventory/forms/stock_out_form_page.h"

namespace rodi {

// The header of a count: the stock out's fields, its remark of type
// "STOCK_VARIANCE"; Next builds a validation with both hubs the own store.
class StockValidationFormPage : public StockOutFormPage {
    Q_OBJECT
public:
    explicit StockValidationFormPage(QWidget* parent = nullptr)
        : StockOutFormPage(inventory_forms::FormKind::stockValidation, parent) {}
    // "/inventory/stock-validation" as a side sheet 500 wide, or a page.
    static void navigate(QWidget* context);
};

}  // namespace rodi
