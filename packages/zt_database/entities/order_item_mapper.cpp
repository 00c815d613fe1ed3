#include "zt_database/entities/order_item_mapper.h"

namespace zt_database {

namespace {

template <typename T>
SqlValue orNull(const std::optional<T>& v) {
    return SqlField<std::optional<T>>::to(v);
}

}  // namespace

std::optional<QString> OrderItemMapper::bundleKotSubIdsText(const std::optional<zt_core::Json>& ids) {
    if (!ids || ids->is_null()) return std::nullopt;
    if (ids->is_string()) return QString::fromStdString(ids->get<std::string>());
    if (ids->is_array()) {
        QStringList parts;
        for (const auto& id : *ids) {
            parts << (id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump()));
        }
        return parts.join(QLatin1Char(','));
    }
    return QString::fromStdString(ids->dump());
}

OrderItemEntityCompanion OrderItemMapper::toCompanion(const zt_core::OrderItemDTO& dto) {
    OrderItemEntityCompanion c;
    c.set(QStringLiteral("order_i_d"), dto.orderID);
    c.set(QStringLiteral("kot_i_d"), dto.kotNumber);
    c.set(QStringLiteral("kot_sub_id"), orNull(dto.kotSubId));
    c.set(QStringLiteral("bundle_kot_sub_ids"), orNull(bundleKotSubIdsText(dto.bundleKotSubIds)));
    c.set(QStringLiteral("product_id"), dto.productID);
    c.set(QStringLiteral("product_name"), dto.productName);
    c.set(QStringLiteral("qty"), dto.qty);
    c.set(QStringLiteral("price"), dto.price);
    c.set(QStringLiteral("actual_price"), orNull(dto.actualPrice));
    c.set(QStringLiteral("mrp"), dto.mrp);
    c.set(QStringLiteral("sold_in"), dto.soldIn);
    // The record may come without a unit name; the column holds text, so a
    // missing name is the empty text, as for every downloaded text.
    c.set(QStringLiteral("sold_in_value"), dto.soldInValue.value_or(QString()));
    c.set(QStringLiteral("tax_ids"), dto.taxIDs);
    c.set(QStringLiteral("charge_ids"), dto.chargeIDs);
    c.set(QStringLiteral("batch_variant_id"), orNull(dto.batchVariantID));
    c.set(QStringLiteral("unit"), dto.unit);
    c.set(QStringLiteral("base_unit"), orNull(dto.baseUnit));
    c.set(QStringLiteral("price_includes_taxes"), dto.priceIncludesTaxes);
    c.set(QStringLiteral("allow_variable_pricing"), dto.allowVariablePricing);
    c.set(QStringLiteral("category_id"), orNull(dto.categoryID));
    c.set(QStringLiteral("bundle_items"), orNull(dto.bundleItems));
    c.set(QStringLiteral("batch_variant"), orNull(dto.batchVariant));
    c.set(QStringLiteral("modifiers"), orNull(dto.modifiers));
    c.set(QStringLiteral("sub_category_id"), orNull(dto.subCategoryID));
    c.set(QStringLiteral("income_head"), orNull(dto.incomeHead));
    c.set(QStringLiteral("manufacturer_i_d"), orNull(dto.manufacturerID));
    c.set(QStringLiteral("brand_id"), orNull(dto.brandID));
    c.set(QStringLiteral("item_status"), dto.itemStatus);
    c.set(QStringLiteral("remarks"), orNull(dto.remarks));
    c.set(QStringLiteral("created_by"), orNull(dto.createdBy));
    c.set(QStringLiteral("creation_date_local"), orNull(dto.creationDateLocal));
    c.set(QStringLiteral("creation_date_u_t_c"), orNull(dto.creationDateUTC));
    c.set(QStringLiteral("updated_at"), orNull(dto.updatedAt));
    return c;
}

}  // namespace zt_database
