#pragma once

#include "zt_core/models/coupon/discount_response.h"
#include "zt_database/entities/discount_charge_rows.h"

namespace zt_database {

// The back office's discount records as rows: plain copies field by field
// (row fields are named like the record's keys), the reader's defaults (""
// for a missing text, -1 for an integer, 0 for a decimal) stored as they are.
class DiscountEntityMapper {
public:
    static Discounts toEntity(const zt_core::DiscountDTO& dto);
};

class DiscountMapEntityMapper {
public:
    static DiscountProductMaps toEntity(const zt_core::DiscountProductMap& record);
};

class DiscountSlotEntityMapper {
public:
    // The one conversion: isActive is true exactly when the record's is 1.
    static DiscountSlots toEntity(const zt_core::DiscountSlot& record);
};

}  // namespace zt_database
