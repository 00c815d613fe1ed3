#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "zt_core/models/catalogue/industry.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

// What a billing page sells, saves and prints: a sale, or one of the three
// business documents. A closed family; code that depends on it switches on it.
enum class BillingMode { sale, salesOrder, salesQuotation, proformaInvoice };

// The document kinds a billing page makes; their codes are below.
enum class OrderTransactionType { salesOrder, salesQuotation, proformaInvoice };

// Whether a mode checks stock: only a sale does ("InventoryValidationRule.always").
enum class InventoryValidationRule { always, never };
InventoryValidationRule inventoryValidationRule(BillingMode mode);
QString inventoryValidationRuleText(InventoryValidationRule rule);
bool validatesInventory(BillingMode mode);

// The document kind of a mode: none for a sale.
std::optional<OrderTransactionType> orderTransactionTypeOf(BillingMode mode);
// "SALES_ORDER", "SALES_QUOTATION", "PROFORMA_INVOICEID" (with the trailing ID).
QString orderTransactionTypeCode(OrderTransactionType type);
// None for an empty, unknown or "ORDER" code.
std::optional<OrderTransactionType> orderTransactionTypeFromCode(const QString& code);
// The order-type code the header shows: the mode's document code, "ORDER" for a sale.
QString orderTypeCodeOf(BillingMode mode);

// How a billing page was opened. Immutable; each kind answers only what
// differs from these base answers.
class BillingParam {
public:
    virtual ~BillingParam() = default;

    // The page title before the layout resolves it.
    virtual QString title() const = 0;
    virtual BillingMode billingMode() const { return BillingMode::sale; }
    // The asset path of the icon before the header title.
    virtual std::optional<QString> headerSvgIcon() const { return std::nullopt; }
    virtual bool showHeaderIcon() const { return false; }
    virtual bool isDineIn() const { return false; }
    virtual bool isTakeaway() const { return false; }
    virtual bool isRestaurantOrder() const { return false; }
};

// The title of a table: " Table 7 " gives "T.7", "hall a window" "H.a",
// "T1" stays "T1" and a blank name gives "".
QString formatRoom(const QString& name);

// A fine-dine table; `orderId` is the table's active order.
class DedoDodiBillingParam final : public BillingParam {
public:
    DedoDodiBillingParam(zt_core::TableStatus tableStatus, QString tableName, qint64 tableId,
                         std::optional<QString> orderId = std::nullopt)
        : tableStatus(tableStatus), tableName(std::move(tableName)), tableId(tableId), orderId(std::move(orderId)) {}
    QString title() const override { return formatRoom(tableName); }
    std::optional<QString> headerSvgIcon() const override;
    bool showHeaderIcon() const override { return true; }
    bool isDineIn() const override { return true; }
    bool isRestaurantOrder() const override { return true; }

    zt_core::TableStatus tableStatus;
    QString tableName;
    qint64 tableId;
    std::optional<QString> orderId;
};

// A running take-away order; the quick-service and home-delivery kinds are
// take-away parameters too.
class TakeawayBillingParam : public BillingParam {
public:
    explicit TakeawayBillingParam(std::optional<QString> orderId = std::nullopt) : orderId(std::move(orderId)) {}
    QString title() const override;
    std::optional<QString> headerSvgIcon() const override;
    bool showHeaderIcon() const override { return true; }
    bool isTakeaway() const override { return true; }
    bool isRestaurantOrder() const override { return true; }

    std::optional<QString> orderId;
};

class QsrBillingParam final : public TakeawayBillingParam {
public:
    using TakeawayBillingParam::TakeawayBillingParam;
    QString title() const override;
};

class HomeDeliveryBillingParam final : public TakeawayBillingParam {
public:
    using TakeawayBillingParam::TakeawayBillingParam;
    QString title() const override;
    std::optional<QString> headerSvgIcon() const override;
};

// A parked sale to restore; a held document opens in its mode.
class HoldOrderBillingParam final : public BillingParam {
public:
    explicit HoldOrderBillingParam(zt_core::HoldOrder holdOrder) : holdOrder(std::move(holdOrder)) {}
    QString title() const override;
    std::optional<QString> headerSvgIcon() const override;
    bool showHeaderIcon() const override { return true; }
    // From the held order's type code: an unknown, empty or "ORDER" code is a sale.
    BillingMode billingMode() const override;

    zt_core::HoldOrder holdOrder;
};

// A cart that opens filled: a quotation edited or turned into a sales
// order, a proforma invoice processed or settled.
class InitialCartBillingParam final : public BillingParam {
public:
    QString title() const override { return titleText; }
    BillingMode billingMode() const override { return mode.value_or(BillingMode::sale); }

    std::vector<zt_core::CartItem> items;
    std::optional<zt_core::SelectedCustomer> customer;
    QStringList discountIds;
    // Discounts the catalogue may not hold (custom ones, ids beginning with "-").
    std::vector<zt_core::DiscountPtr> discounts;
    QStringList chargeIds;
    bool isSettleOrder = false;
    QString titleText;
    std::optional<BillingMode> mode;
    std::optional<QString> quotationId;
    std::optional<QDateTime> expiryDate;
    std::optional<QString> notes;
    std::optional<QString> sourceQuotationId;
    std::optional<qint64> channelId;
};

// Whether the billing entry opens the scan-mode page instead: the
// "enableScanModeUI" preference on, a large window, a store that is not fine
// dine, no table parameter and a sale (no parameter is a sale).
bool opensScanModeBilling(bool scanModeEnabled, bool largeWindow, zt_core::IndustrySubType subType,
                          const BillingParam* param);

// The three ways the home menu opens billing to prepare a document instead
// of a sale.
class ProformaModeBillingParam final : public BillingParam {
public:
    QString title() const override;
    BillingMode billingMode() const override { return BillingMode::proformaInvoice; }
};

class SalesOrderModeBillingParam final : public BillingParam {
public:
    QString title() const override;
    BillingMode billingMode() const override { return BillingMode::salesOrder; }
};

class SalesQuotationModeBillingParam final : public BillingParam {
public:
    QString title() const override;
    BillingMode billingMode() const override { return BillingMode::salesQuotation; }
};

}  // namespace rodi
