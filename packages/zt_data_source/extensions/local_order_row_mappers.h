#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/table_dto.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sale/selected_bundle.h"
#include "zt_core/models/sale/selected_modifier.h"
#include "zt_database/entities/dining_rows.h"
#include "zt_database/entities/order_item_rows.h"
#include "zt_database/entities/order_rows.h"

// The rows of the running orders, tables and kitchen tickets as the records
// the fine-dining screens and the socket sync work on. Pure functions.
namespace zt_data_source {

struct OrderEntityMapper {
    // The receipt print count is always 1 here, and the invoice number and
    // channel stay unset: the fine-dining records never carry them.
    static zt_core::OrderDTO toDto(const zt_database::Orders& row);
};

struct TableItemDtoMapper {
    // Id, name and status; every other field at its default.
    static zt_core::TableDTO toDto(const zt_database::Tables& row);
};

struct OrderItemsMapper {
    // The void quantity is 0 and the bundle columns are not carried: a
    // bundle travels inside its bundleItems text only.
    static zt_core::OrderItemDTO toDto(const zt_database::OrderItems& row);
};

struct KotEntityMapper {
    // A ticket without print status is "PENDING"; the row id stays behind.
    static zt_core::KotDTO toDto(const zt_database::Kots& row);
};

struct OrderItemDtoMapper {
    // The stored JSON columns decoded back into the line's unit, modifiers,
    // batch variant and bundle. Broken JSON in the modifier, batch-variant,
    // bundle, tax-id or charge-id column throws JsonReadError: a line is
    // never rebuilt with part of it guessed.
    static zt_core::CartItem toCartItem(const zt_core::OrderItemDTO& dto);

    // None for an absent or empty text. A text that is not JSON (older rows
    // kept the unit's name) or an object that does not read as a unit gives
    // a unit of that name with ids -1 and factor 1; JSON of another kind
    // gives none.
    static std::optional<zt_core::MeasurementUnit> decodeMeasurementUnit(const std::optional<QString>& text);
    // The elements that are objects; none when the JSON is not a list.
    static std::optional<std::vector<zt_core::SelectedModifier>> decodeSelectedModifiers(
        const std::optional<QString>& text);
    static std::optional<zt_core::BatchVariant> decodeBatchVariant(const std::optional<QString>& text);
    static std::optional<zt_core::SelectedBundle> decodeSelectedBundle(const std::optional<QString>& text);
};

}  // namespace zt_data_source
