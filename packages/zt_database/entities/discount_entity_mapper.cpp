#include "zt_database/entities/discount_entity_mapper.h"

namespace zt_database {

Discounts DiscountEntityMapper::toEntity(const zt_core::DiscountDTO& dto) {
    Discounts row;
#define ZT_COPY_DISCOUNT_FIELD(kind, member, key) row.member = dto.member;
    ZT_DISCOUNT_DTO_FIELDS(ZT_COPY_DISCOUNT_FIELD)
#undef ZT_COPY_DISCOUNT_FIELD
    return row;
}

DiscountProductMaps DiscountMapEntityMapper::toEntity(const zt_core::DiscountProductMap& record) {
    DiscountProductMaps row;
#define ZT_COPY_DISCOUNT_MAP_FIELD(kind, member, key) row.member = record.member;
    ZT_DISCOUNT_PRODUCT_MAP_FIELDS(ZT_COPY_DISCOUNT_MAP_FIELD)
#undef ZT_COPY_DISCOUNT_MAP_FIELD
    return row;
}

DiscountSlots DiscountSlotEntityMapper::toEntity(const zt_core::DiscountSlot& record) {
    DiscountSlots row;
    row.slotID = record.slotID;
    row.discountID = record.discountID;
    row.dayOfWeek = record.dayOfWeek;
    row.slotStartUTC = record.slotStartUTC;
    row.slotStartLocal = record.slotStartLocal;
    row.slotEndUTC = record.slotEndUTC;
    row.slotEndLocal = record.slotEndLocal;
    row.timezone = record.timezone;
    row.isActive = record.isActive == 1;
    return row;
}

}  // namespace zt_database
