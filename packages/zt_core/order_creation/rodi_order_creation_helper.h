#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/order_creation/order_catalogue_source.h"
#include "zt_core/order_creation/order_creation_helper.h"

namespace zt_core {

// Order lines of a cart with the catalogue records they report: loads the
// product records of the cart's lines and bundle children and the custom
// attributes linked to their stock attributes, then builds the lines.
class RodiOrderCreationHelper {
public:
    RodiOrderCreationHelper(std::shared_ptr<OrderCatalogueSource> catalogue,
                            std::shared_ptr<const OrderSessionSource> session);

    struct Result {
        std::vector<NewOrderItem> orderItems;
        // The cart with the numbers the build gave its lines; keep it for a
        // retry so the lines keep their numbers.
        std::vector<CartItem> numberedCart;
    };

    // Fails (OrderCreationError) as OrderCreationHelper::buildOrderItem does,
    // including when the product records cannot be loaded. Everything is
    // taken by value: the lookups may suspend.
    QCoro::Task<Result> buildOrderItem(std::vector<CartItem> cartItems, LineAmounts lineAmounts,
                                       std::optional<UserInfo> billingUser = std::nullopt,
                                       BundleChildAmounts bundleChildAmountsByParentCartId = {});

private:
    std::shared_ptr<OrderCatalogueSource> catalogue_;
    std::shared_ptr<const OrderSessionSource> session_;
};

}  // namespace zt_core
