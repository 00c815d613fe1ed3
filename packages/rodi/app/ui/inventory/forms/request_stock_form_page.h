#pragma once

#include "rodi/app/ui/inventory/forms/inventory_form_page.h"

class QLabel;
class QLineEdit;

namespace rodi {

class InventoryHubSelection;

// The header of a stock request: the store or warehouse that is to supply
// (never the own store), an optional e-mail (checked as typed, sent
// trimmed) and a remark of type "Other". Next needs a valid e-mail, then a
// hub ("A fulfilment store is required for this order."); the form closes
// before the operation page opens.
class RequestStockFormPage : public InventoryFormPage {
    Q_OBJECT
public:
    explicit RequestStockFormPage(QWidget* parent = nullptr);
    // "/inventory/request-stock" as a side sheet 500 wide, or a page.
    static void navigate(QWidget* context);

    InventoryHubSelection* fulfilment() const { return fulfilment_; }
    QLineEdit* email() const { return email_; }
    QLabel* emailError() const { return emailError_; }
    QLabel* formError() const { return formError_; }

protected:
    std::optional<InventoryOperationMode> buildMode() override;

private:
    InventoryHubSelection* fulfilment_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLabel* emailError_ = nullptr;
    QLabel* formError_ = nullptr;
};

}  // namespace rodi
