#pragma once

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/promotion_engine/discount_detail.h"
#include "zt_core/promotion_engine/discount_item.h"

namespace zt_data_source {

// The store's discounts: downloaded into the three discount tables and read
// back as the discounts of the sale (through DiscountDbMapper, the one mapping
// of stored discounts). "Active" is the stored flag and the UTC dates.
class DiscountRepository {
public:
    virtual ~DiscountRepository() = default;

    virtual QCoro::Task<zt_core::DiscountResponse> getDiscountsFromNetwork(qint64 storeId) = 0;
    // What the download keeps: the masters whose isActive is 1, the product
    // maps whose isActive is 1 and whose discount was kept, every slot; the
    // three tables emptied and written in one transaction. The other lists of
    // the reply are not stored. Returns the discounts stored.
    virtual QCoro::Task<qint64> replaceDiscounts(zt_core::DiscountResponse response) = 0;
    // Every discount valid now. A promotion stored without its target entity
    // type is left out (and logged); every other discount still comes.
    virtual QCoro::Task<std::vector<zt_core::DiscountPtr>> getAvailableDiscounts() = 0;
    // "Discount not found by ID: <id> make sure it is synced or assigned to
    // store" when it is missing, inactive, out of its dates or cannot be mapped.
    virtual QCoro::Task<zt_core::DiscountPtr> getActiveDiscountAggregateById(qint64 discountId) = 0;
    // Whatever its flag and dates; none when it is not stored.
    virtual QCoro::Task<std::optional<zt_core::DiscountDetail>> getDiscountDetailById(qint64 discountId) = 0;
    // The stored discounts whose isActive is 1, whatever their dates.
    virtual QCoro::Task<std::vector<zt_core::DiscountItem>> getDiscountList() = 0;
    virtual QCoro::Task<std::optional<zt_core::DiscountItem>> getAccountNameByDiscountId(qint64 discountId) = 0;

    // The back office checks the coupon and holds it for this bill until the
    // bill uses it or it is released; a coupon already held is refused with
    // the call's error. Releasing sends the same record.
    virtual QCoro::Task<zt_core::ValidateCouponResponse> validateCoupon(qint64 chainId,
                                                                        zt_core::ValidateCouponRequest request) = 0;
    virtual QCoro::Task<zt_core::ValidateCouponResponse> unblockCoupon(qint64 chainId,
                                                                       zt_core::ValidateCouponRequest request) = 0;
};

}  // namespace zt_data_source
