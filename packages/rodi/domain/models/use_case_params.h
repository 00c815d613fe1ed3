#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/models/e_way_bill_form_details.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/selected_bundle.h"
#include "zt_core/models/sale/selected_modifier.h"
#include "zt_core/models/sales_order/delivery_plan_detail.h"
#include "zt_core/order_payload/new_order_item.h"

namespace rodi {

// What the billing, product-add and sales-document screens hand the pages
// they open. Plain records: the opening screen fills them, the page reads.

// The bundle page of one product.
struct BundleParamModel {
    qint64 productId = 0;
    QStringList taxIds;
    bool priceIncludesTaxes = false;
    std::optional<zt_core::SelectedBundle> selectedBundle;  // the edited line's choice
    double quantity = 1;                                    // 1 for a new line
    BillingMode billingMode = BillingMode::sale;
};

// The modifier page of one product.
struct ModifierParamModel {
    qint64 productId = 0;
    QString productName;
    double productPrice = 0;
    double quantity = 1;  // 1 for a new line
    std::optional<std::vector<zt_core::SelectedModifier>> selectedModifiers;  // the edited line's
    bool isProductGroup = false;
    std::optional<zt_core::BatchVariant> batchVariant;  // the edited line's
    zt_core::Product product;
    std::vector<zt_core::CartItem> cartItems;
    BillingMode billingMode = BillingMode::sale;
    std::optional<zt_core::CartItem> editedLine;
};

// The new-proforma page: the cart, its total and its priced lines. A cart
// line missing from the priced lines is left out of the order items.
struct ProformaInvoiceParam {
    std::vector<zt_core::CartItem> cartItems;
    zt_core::AmountDetail amountDetail;
    zt_core::LineAmounts lineAmounts;                // by line-item key
    zt_core::BundleChildAmounts bundleChildAmounts;  // by the bundle line's cart id
};

// A sales order or quotation about to be created.
struct SalesTransactionDraft {
    std::vector<zt_core::NewOrderItem> orderItems;
    zt_core::AmountDetail amountDetail;
    std::optional<QDate> expectedDate;
    QString remark;  // "" when none
    std::vector<zt_core::DeliveryPlanDetail> deliveryPlan;
};


// The weigh-scale page of one product line, from the sale's add flow or an
// inventory operation page.
struct WeighScaleParam {
    QString productName;
    double unitPrice = 0;  // per base unit
    QString soldInValue;   // the sale unit's name: decides whether a scale is offered
    qint64 soldIn = 0;     // the sale unit's id, the base of the conversion
    std::optional<zt_core::MeasurementUnit> unit;  // the edited line's
    std::optional<double> qty;                     // 1 for a new sale line
    std::optional<QString> image;
    bool allowVariablePricing = false;      // false on inventory pages
    std::optional<QString> operationTitle;  // inventory pages only
    std::optional<double> availableQty;     // free stock (sale) or the product's stock (inventory)
    std::optional<double> maxSelectableQty;  // in base units
    double alreadySelectedQty = 0;           // towards maxSelectableQty, in base units
    bool allowZeroQty = false;               // a stock validation may count nothing
    QString pricingSoldInValue;              // "Piece" on inventory pages
    bool hasLineDiscount = false;
};

}  // namespace rodi
