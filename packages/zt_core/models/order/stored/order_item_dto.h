#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/catalogue/modifier_order_item_dto.h"

namespace zt_core {

// One line of a stored order. `qty` is what is still on the order: the
// ordered quantity minus `voidQty`. It is never posted as such, so it has a
// reader and no writer.
struct OrderItemDTO {
    QString orderID;
    qint64 kotNumber = -1;
    std::optional<qint64> kotSubId;
    std::optional<Json> bundleKotSubIds;
    qint64 productID = -1;
    QString productName;
    double qty = 0;
    double voidQty = 0;
    double price = 0;
    std::optional<double> actualPrice;
    double mrp = 0;
    qint64 soldIn = -1;
    std::optional<QString> soldInValue;
    QString taxIDs;
    QString chargeIDs;
    std::optional<qint64> batchVariantID;
    QString unit;
    std::optional<QString> baseUnit;
    bool priceIncludesTaxes = false;
    bool allowVariablePricing = false;
    std::optional<qint64> categoryID;
    std::optional<QString> bundleItems;   // the bundle's child lines as JSON text
    std::optional<QString> batchVariant;  // the batch variant record as JSON text
    std::optional<QString> modifiers;     // the chosen modifiers as JSON text
    std::optional<qint64> subCategoryID;
    std::optional<QString> incomeHead;
    std::optional<qint64> manufacturerID;
    std::optional<qint64> brandID;
    QString itemStatus;
    std::optional<QString> remarks;
    std::optional<QString> createdBy;
    std::optional<QString> creationDateLocal;
    std::optional<QString> creationDateUTC;
    std::optional<QString> updatedAt;
    std::optional<std::vector<ModifierOrderItemDto>> modifiersDto;
    std::optional<qint64> bundleId;
    std::optional<qint64> bundleSubId;
    std::optional<QString> bundleName;
    std::optional<double> bundlePrice;
    std::optional<qint64> bundleQuantity;
    std::optional<bool> displayBundleItemsOnInvoice;

    // Throws JsonReadError when "bundleID" or "bundleSubID" holds anything but
    // an integer or null, or "bundleName" anything but a text or null: a
    // child line that cannot be tied to its bundle is not guessed at.
    static OrderItemDTO fromJson(const Json& map);
};

}  // namespace zt_core
