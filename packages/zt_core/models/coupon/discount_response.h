#pragma once

#include <optional>
#include <vector>

#include "zt_core/models/coupon/discount_dto.h"
#include "zt_core/models/coupon/discount_master_rows.h"
#include "zt_core/models/coupon/gift_voucher_dto.h"

namespace zt_core {

// The discount master download of a store.
struct DiscountResponse {
    std::vector<DiscountDTO> discountMaster;
    std::vector<DiscountProductMap> discountProductMap;
    std::vector<DiscountSlot> discountSlots;
    std::optional<std::vector<DiscountSetting>> discountSettings;
    std::optional<std::vector<DiscountFilter>> discountFilterMap;
    std::optional<std::vector<DiscountChannel>> discountChannelMap;
    std::optional<std::vector<DiscountCustomerGroup>> discountCustomerGroupMap;

    // The first three lists must be there; every list holds objects only.
    static DiscountResponse fromJson(const Json& map);
};

// The gift voucher master download of a chain.
struct GiftVoucherResponse {
    std::vector<GiftVoucherDTO> data;

    static GiftVoucherResponse fromJson(const Json& map);
};

}  // namespace zt_core
