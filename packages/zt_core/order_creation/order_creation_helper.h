#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/product_complete_detail.h"
#include "zt_core/models/inventory/new_stock_item.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/user/user_info.h"
#include "zt_core/order_creation/order_session.h"
#include "zt_core/order_payload/new_order_item.h"

namespace zt_core {

// Catalogue records and custom attributes by product id as decimal text.
using ProductDetailMap = std::map<QString, ProductCompleteDetail>;
using ProductAttributeMap = std::map<QString, std::vector<CustomAttributeDto>>;

struct BundleItemsResult {
    std::vector<NewOrderItem> orderItems;
    double orderSubId = 0;  // the order sub-id counter after the children
};

// Turns priced cart lines into order lines. Every line of the cart must come
// out of it: a line without its amount, a bundle whose child amounts do not
// match its children, or a catalogue line without its product record fails
// the whole build (OrderCreationError) before any line is numbered, so a paid
// line can never be missing from the posted sale.
//
// The numbers it assigns are written back into the cart (the order sub-id of
// each plain line and bundle child, the bundle sub-id of each bundle), so a
// cart built again, for a retry under a new order id, keeps them, and new
// lines continue after the highest number present.
class OrderCreationHelper {
public:
    static std::vector<NewOrderItem> buildOrderItem(std::vector<CartItem>& cartItems,
                                                    const ProductAttributeMap& attributeMap,
                                                    const std::optional<UserInfo>& billingUser,
                                                    const BundleChildAmounts& bundleChildAmounts,
                                                    const LineAmounts& lineAmounts, const ProductDetailMap& productMap,
                                                    const OrderSessionSource& session);

    // The child lines of one bundle line: each carries the bundle block and
    // the bundle's quantity times its own.
    static BundleItemsResult buildBundleItem(CartItem& bundleLine, const std::optional<UserInfo>& billingUser,
                                             const ProductAttributeMap& attributeMap,
                                             const std::vector<AmountDetail>* childAmounts,
                                             const ProductDetailMap& productMap, double bundleSubId,
                                             double orderSubId, const OrderSessionSource& session);

    // Fails when the product record is absent.
    static ReportingData buildReportingData(const ProductCompleteDetail* product,
                                            const std::vector<CustomAttributeDto>* customAttributes,
                                            const std::optional<BatchVariant>& batchVariant,
                                            const std::optional<MeasurementUnit>& unit,
                                            const std::optional<UserInfo>& billingUser, double quantity,
                                            const OrderSessionSource& session);

    // Lines of a stock transaction or request, numbered 1, 2, 3, ...; fails
    // like buildOrderItem when a line has no amount.
    static std::vector<NewStockItem> buildStockItem(const std::vector<CartItem>& cartItems,
                                                    const LineAmounts& lineAmounts);

    // "no onion" and "extra hot" give "no onion (extra hot)"; either alone
    // itself; neither nothing.
    static std::optional<QString> mergeBundleRemarks(const std::optional<QString>& childRemark,
                                                     const std::optional<QString>& parentRemark);

private:
    static double maxOrderSubId(const std::vector<CartItem>& cartItems);
    static double maxBundleSubId(const std::vector<CartItem>& cartItems);
    static void requireAmounts(const std::vector<CartItem>& cartItems, const LineAmounts& lineAmounts,
                               const BundleChildAmounts& bundleChildAmounts, const ProductDetailMap& productMap);
    static NewOrderItem buildOrderItemFromCart(const CartItem& line, const LineAmounts& lineAmounts,
                                               const ReportingData& reportingData, double subId,
                                               const std::optional<OrderItemBundle>& bundle = std::nullopt,
                                               const AmountDetail* calculatedAmount = nullptr,
                                               const std::optional<QString>& remark = std::nullopt);
    static ReportingData buildCustomItemReportingData(const CartItem& line, const OrderSessionSource& session);
};

}  // namespace zt_core
