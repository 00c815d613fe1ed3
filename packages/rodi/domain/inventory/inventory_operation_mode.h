#pragma once

#include <optional>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>

#include "rodi/domain/enums/inventory_update_type.h"
#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/inventory/stock_transaction.h"
#include "zt_core/models/inventory/vendor.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

// The six stock documents of the till, each carried from its header form to
// the product-picking page by one value that is built once and not changed
// (only the reason step writes the receiving mode's source document in).

// Receiving stock. The empty value's hub id -1 stands for the signed-in
// store; it is resolved when the document is posted.
struct AddStockMode {
    zt_core::InventoryHub destination;
    QString invoiceNumber;
    std::optional<zt_core::Vendor> vendor;
    std::optional<QDateTime> invoiceDate;
    std::optional<QString> remark;
    std::optional<QString> purchaseOrderId;
    std::optional<QString> requisitionId;
    std::optional<qint64> stockTransferId;

    static AddStockMode empty() { return AddStockMode{zt_core::InventoryHub{-1, {}, {}}, {}}; }
    // Lines loaded from a purchase order, requisition or transfer are read-only.
    bool fromSourceDocument() const { return purchaseOrderId || requisitionId || stockTransferId; }
};

struct TransferStockMode {
    zt_core::InventoryHub source;
    zt_core::InventoryHub destination;
    QString invoiceNumber;
    std::optional<QDateTime> invoiceDate;
    std::optional<zt_core::Vendor> vendor;
    std::optional<QString> remark;
};

// Both hubs are the signed-in store.
struct StockOutMode {
    zt_core::InventoryHub source;
    zt_core::InventoryHub destination;
    std::optional<QString> remark;
};

struct StockValidationMode {
    zt_core::InventoryHub source;
    zt_core::InventoryHub destination;
    std::optional<QString> remark;
};

struct RequestStockMode {
    zt_core::InventoryHub fulfilmentHub;
    QString email;  // trimmed
    std::optional<QString> remark;
};

struct CreatePurchaseOrderMode {
    zt_core::InventoryHub destination;
    std::optional<zt_core::Vendor> vendor;
    std::optional<QDateTime> invoiceDate;
    std::optional<QDateTime> expectedDeliveryDate;
    std::optional<QString> shipmentMode;
    std::optional<QString> invoiceNumber;
    std::optional<QString> emails;
    QString notes;
    std::optional<QString> termsAndConditions;
    std::optional<QString> purchaseOrderId;
    bool isUpdate = false;
    std::optional<std::vector<zt_core::CartItem>> cartItems;
};

using InventoryOperationMode = std::variant<AddStockMode, TransferStockMode, StockOutMode, StockValidationMode,
                                            RequestStockMode, CreatePurchaseOrderMode>;

// The document's destination hub: a transfer's, stock out's, count's and
// purchase order's; none for receiving (the store, resolved at posting) and
// for a request (its hub supplies, it does not receive).
std::optional<zt_core::InventoryHub> destinationOf(const InventoryOperationMode& mode);

// What each kind means to the rest of the flow, one row per kind.
struct InventoryModeRow {
    const char* titleKey;      // the operation page's localised title
    const char* titleEnglish;
    const char* cartButton;    // fixed English
    const char* cartPageTitle; // fixed English
    // Posted as a stock transaction of this type; none: a requisition or a
    // purchase order, posted by their own holders.
    std::optional<zt_core::StockTransactionType> transactionType;
    std::optional<InventoryUpdateType> localUpdate;  // none: no local stock change
    const char* resultMessage;                       // empty: the document's own result screen
};

const InventoryModeRow& inventoryModeRow(const InventoryOperationMode& mode);
// The rows in the family's order (AddStockMode first).
const std::vector<InventoryModeRow>& inventoryModeRows();

}  // namespace rodi
