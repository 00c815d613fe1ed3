#include "zt_database/entities/discount_entity_mapper.h"

#include "zt_core/json/map_parse.h"

namespace zt_database {

using zt_core::MapParse;

Discounts DiscountEntityMapper::toEntity(const zt_core::DiscountDTO& dto) {
    Discounts row;
#define ZT_COPY_DISCOUNT_FIELD(kind, member, key) row.member = dto.member;
    ZT_DISCOUNT_DTO_FIELDS(ZT_COPY_DISCOUNT_FIELD)
#undef ZT_COPY_DISCOUNT_FIELD
    return row;
}

DiscountProductMaps DiscountMapEntityMapper::toEntity(const zt_core::DiscountProductMap& record) {
    const zt_core::Json& j = record.fields;
    DiscountProductMaps row;
    row.discountProductListID = MapParse::parseInt(j, "discountProductListID");
    row.discountID = MapParse::parseInt(j, "discountID");
    row.discountProductList = MapParse::parseString(j, "discountProductList");
    row.discountProductNum = MapParse::parseInt(j, "discountProductNum");
    row.isActive = MapParse::parseInt(j, "isActive");
    row.baseEntityType = MapParse::parseString(j, "baseEntityType");
    row.salePrice = MapParse::parseDouble(j, "salePrice");
    row.baseSalePrice = MapParse::parseString(j, "baseSalePrice");
    return row;
}

DiscountSlots DiscountSlotEntityMapper::toEntity(const zt_core::DiscountSlot& record) {
    const zt_core::Json& j = record.fields;
    DiscountSlots row;
    row.slotID = MapParse::parseInt(j, "slotID");
    row.discountID = MapParse::parseInt(j, "discountID");
    row.dayOfWeek = MapParse::parseInt(j, "dayOfWeek");
    row.slotStartUTC = MapParse::parseString(j, "slotStartUTC");
    row.slotStartLocal = MapParse::parseString(j, "slotStartLocal");
    row.slotEndUTC = MapParse::parseString(j, "slotEndUTC");
    row.slotEndLocal = MapParse::parseString(j, "slotEndLocal");
    row.timezone = MapParse::parseString(j, "timezone");
    row.isActive = MapParse::parseInt(j, "isActive") == 1;
    return row;
}

}  // namespace zt_database
