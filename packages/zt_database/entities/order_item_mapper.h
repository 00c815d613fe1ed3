#pragma once

#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_database/entities/order_item_rows.h"

namespace zt_database {

// An order line record as the change set of its row.
class OrderItemMapper {
public:
    // Insert form: every stored field of the record is present (an empty
    // optional writes NULL), so an upsert over a stored line replaces all of
    // it but the item id and the seven bundle columns, which stay absent.
    static OrderItemEntityCompanion toCompanion(const zt_core::OrderItemDTO& dto);

    // The bundle children's ticket positions as the column keeps them: the
    // numbers joined with ","; a text is kept as it is.
    static std::optional<QString> bundleKotSubIdsText(const std::optional<zt_core::Json>& ids);
};

}  // namespace zt_database
