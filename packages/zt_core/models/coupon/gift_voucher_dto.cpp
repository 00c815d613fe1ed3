/*
 * Defines GiftVoucherDTO's JSON reader and writer from one shared field list.
 */
#include "zt_core/models/coupon/gift_voucher_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GiftVoucherDTO, ZT_GIFT_VOUCHER_DTO_FIELDS)
ZT_DEFINE_TO_JSON(GiftVoucherDTO, ZT_GIFT_VOUCHER_DTO_FIELDS)

}  // namespace zt_core
