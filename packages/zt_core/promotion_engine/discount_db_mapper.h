#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/discount/discount_aggregate.h"
#include "zt_core/promotion_engine/discount_detail.h"

namespace zt_core {

// Turns stored discounts into the engine's records.
class DiscountDbMapper {
public:
    // One discount per aggregate, in order. A promotion stored without its
    // target entity type cannot be priced: it is left out and logged, and
    // every other discount is still mapped.
    static std::vector<DiscountPtr> map(const std::vector<DiscountAggregate>& aggregates);
    static std::optional<DiscountDetail> mapDetail(const std::optional<DiscountAggregate>& aggregate);

    static EntityType mapEntityType(const QString& text);
    // Split at ",", trimmed, empties and repeats dropped; "ALL" among other ids is dropped.
    static QStringList parseEntityList(const std::optional<QString>& text);
};

}  // namespace zt_core
