#pragma once

#include "zt_core/models/coupon/discount_response.h"
#include "zt_database/entities/gift_voucher_rows.h"
#include "zt_database/entities/product_rows.h"

namespace zt_database {

// A downloaded gift voucher as its two rows: the voucher's terms and the
// product row it is sold as. The two test the record's flags differently:
// the voucher row takes any value above 0 as yes, the product row only 1.
struct GiftVoucherEntityMapper {
    static GiftVouchers toGiftVoucherEntity(const zt_core::GiftVoucherDTO& dto);
    // Keyed by the record's productID; the columns it leaves without a value
    // (HSN code, charge ids, colour, size, style ...) keep what a stored row has.
    static Products toProductEntity(const zt_core::GiftVoucherDTO& dto);
};

}  // namespace zt_database
