#pragma once

#include <memory>

#include "rodi/domain/models/sale_ports.h"

class QWidget;

namespace rodi {

// The billing screen's state holders as the sale helpers reach them from a
// screen context: the screen attaches them once, and any widget inside it
// finds them by walking up its parents. A part that is not attached is null
// (a screen without a selected-customer holder holds without a customer).
struct SalePorts {
    CartPort* cart = nullptr;
    PricedViewPort* pricedView = nullptr;
    SelectedCustomerPort* selectedCustomer = nullptr;
    OrderCreationPort* orderCreation = nullptr;
};

// The ports stay owned by the caller and must outlive the screen's use.
void attachSalePorts(QWidget* screen, SalePorts ports);
// The nearest attached ports at or above `context`; all null when none.
SalePorts salePortsOf(QWidget* context);

}  // namespace rodi
