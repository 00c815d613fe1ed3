/*
 * Generates the discount reader and writer from the header's field list.
 */
#include "zt_core/models/coupon/discount_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DiscountDTO, ZT_DISCOUNT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(DiscountDTO, ZT_DISCOUNT_DTO_FIELDS)

}  // namespace zt_core
