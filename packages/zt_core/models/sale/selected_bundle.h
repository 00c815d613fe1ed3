#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/bundle_info.h"
#include "zt_core/models/sale/selected_bundle_group.h"

namespace zt_core {

// A bundle chosen into the cart, held by the bundle's own line. Its JSON form
// is this system's storage form inside the cart line.
struct SelectedBundle {
    BundleInfo info;
    std::vector<SelectedBundleGroup> groups;
    AmountDetail amountDetail;
    std::map<qint64, AmountDetail> eachCartAmount;  // by the child's line key
    std::optional<double> bundleSubId;

    static SelectedBundle fromJson(const Json& map);
    Json toJson() const;

    // All child lines of all groups, in group order.
    std::vector<CartItem> cartItems() const;

    // Same bundle id and the same groups; money does not count.
    bool operator==(const SelectedBundle& other) const;
    std::size_t hashCode() const;
};

}  // namespace zt_core
