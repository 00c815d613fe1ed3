/*
 * Turns an order line record into the column and value pairs of its row. Most values pass straight
 * through or become NULL when their optional is empty; the ticket positions of bundle children go
 * through bundleKotSubIdsText first, because they arrive as JSON of varying shape and are stored
 * as one text.
 */
#include "zt_database/entities/order_item_mapper.h"

namespace zt_database {

// Tells "no value" from "no entries": a missing value or JSON null gives nullopt, while an empty
// array gives a present but empty text. The array [3,"4"] becomes 3,4 whichever way its entries
// were typed. Commas inside a text entry are not escaped, so splitting the column again relies on
// entries without commas.
std::optional<QString> OrderItemMapper::bundleKotSubIdsText(const std::optional<zt_core::Json>& ids) {
    if (!ids || ids->is_null()) return std::nullopt;
    // Has to come before the final dump(), which would write a JSON string with its quotes around
    // it.
    if (ids->is_string()) return QString::fromStdString(ids->get<std::string>());
    if (ids->is_array()) {
        QStringList parts;
        for (const auto& id : *ids) {
            parts << (id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump()));
        }
        return parts.join(QLatin1Char(','));
    }
    // A bare number or any other shape is kept as its JSON text, so 7 is stored as 7 and an object
    // keeps its braces.
    return QString::fromStdString(ids->dump());
}

OrderItemEntityCompanion OrderItemMapper::toCompanion(const zt_core::OrderItemDTO& dto) {
    OrderItemEntityCompanion c;
    c.set(QStringLiteral("order_i_d"), dto.orderID);
    // The column follows the row's field name kotID, while the record calls the same number
    // kotNumber.
    c.set(QStringLiteral("kot_i_d"), dto.kotNumber);
    c.set(QStringLiteral("kot_sub_id"), optionalValue(dto.kotSubId));
    c.set(QStringLiteral("bundle_kot_sub_ids"), optionalValue(bundleKotSubIdsText(dto.bundleKotSubIds)));
    c.set(QStringLiteral("product_id"), dto.productID);
    c.set(QStringLiteral("product_name"), dto.productName);
    c.set(QStringLiteral("qty"), dto.qty);
    c.set(QStringLiteral("price"), dto.price);
    c.set(QStringLiteral("actual_price"), optionalValue(dto.actualPrice));
    c.set(QStringLiteral("mrp"), dto.mrp);
    c.set(QStringLiteral("sold_in"), dto.soldIn);
    // The record may come without a unit name; the column holds text, so a
    // missing name is the empty text, as for every downloaded text.
    c.set(QStringLiteral("sold_in_value"), dto.soldInValue.value_or(QString()));
    c.set(QStringLiteral("tax_ids"), dto.taxIDs);
    c.set(QStringLiteral("charge_ids"), dto.chargeIDs);
    c.set(QStringLiteral("batch_variant_id"), optionalValue(dto.batchVariantID));
    c.set(QStringLiteral("unit"), dto.unit);
    c.set(QStringLiteral("base_unit"), optionalValue(dto.baseUnit));
    c.set(QStringLiteral("price_includes_taxes"), dto.priceIncludesTaxes);
    c.set(QStringLiteral("allow_variable_pricing"), dto.allowVariablePricing);
    c.set(QStringLiteral("category_id"), optionalValue(dto.categoryID));
    c.set(QStringLiteral("bundle_items"), optionalValue(dto.bundleItems));
    c.set(QStringLiteral("batch_variant"), optionalValue(dto.batchVariant));
    c.set(QStringLiteral("modifiers"), optionalValue(dto.modifiers));
    c.set(QStringLiteral("sub_category_id"), optionalValue(dto.subCategoryID));
    c.set(QStringLiteral("income_head"), optionalValue(dto.incomeHead));
    c.set(QStringLiteral("manufacturer_i_d"), optionalValue(dto.manufacturerID));
    c.set(QStringLiteral("brand_id"), optionalValue(dto.brandID));
    c.set(QStringLiteral("item_status"), dto.itemStatus);
    c.set(QStringLiteral("remarks"), optionalValue(dto.remarks));
    c.set(QStringLiteral("created_by"), optionalValue(dto.createdBy));
    c.set(QStringLiteral("creation_date_local"), optionalValue(dto.creationDateLocal));
    c.set(QStringLiteral("creation_date_u_t_c"), optionalValue(dto.creationDateUTC));
    c.set(QStringLiteral("updated_at"), optionalValue(dto.updatedAt));
    return c;
}

}  // namespace zt_database
