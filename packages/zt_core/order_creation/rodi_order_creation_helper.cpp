/*
 * Collects the catalogue records a cart needs and passes them with the cart to
 * OrderCreationHelper; the in-memory catalogue here answers the two lookups from its own
 * containers. The steps depend on each other: product ids give the product records, and the
 * records name the custom attributes to load. Only then are the lines built, with the session read
 * through its interface.
 */
#include "zt_core/order_creation/rodi_order_creation_helper.h"

#include <set>

namespace zt_core {

QCoro::Task<std::optional<std::map<QString, ProductCompleteDetail>>> InMemoryOrderCatalogue::productDetails(
    std::vector<qint64> productIds) {
    // A failed load gives no map at all, which differs from the empty map given when none of the
    // ids is known.
    if (failLookups) co_return std::nullopt;
    std::map<QString, ProductCompleteDetail> out;
    for (qint64 id : productIds) {
        const auto it = products.find(id);
        // An id without a record is left out and does not fail the call; id 42 is stored under the
        // text key "42".
        if (it != products.end()) out.emplace(QString::number(id), it->second);
    }
    co_return out;
}

QCoro::Task<std::vector<CustomAttributeDto>> InMemoryOrderCatalogue::customAttributes(QStringList attributeIds) {
    std::vector<CustomAttributeDto> out;
    for (const QString& id : attributeIds) {
        for (const CustomAttributeDto& a : attributes) {
            // Compared as text with blanks trimmed, so " 7" finds attribute 7 but "07" does not.
            // The result follows the requested order, and an id asked for twice is returned twice.
            if (QString::number(a.attributeID) == id.trimmed()) out.push_back(a);
        }
    }
    co_return out;
}

RodiOrderCreationHelper::RodiOrderCreationHelper(std::shared_ptr<OrderCatalogueSource> catalogue,
                                                 std::shared_ptr<const OrderSessionSource> session)
    : catalogue_(std::move(catalogue)), session_(std::move(session)) {}

QCoro::Task<RodiOrderCreationHelper::Result> RodiOrderCreationHelper::buildOrderItem(
    std::vector<CartItem> cartItems, LineAmounts lineAmounts, std::optional<UserInfo> billingUser,
    BundleChildAmounts bundleChildAmountsByParentCartId) {
    // A set, so a product sold on several lines or inside several bundles is requested once.
    std::set<qint64> ids;
    for (const CartItem& line : cartItems) {
        // Custom items carry negative ids and are skipped, as is zero.
        if (line.productId > 0) ids.insert(line.productId);
        if (!line.bundle) continue;
        for (const SelectedBundleGroup& g : line.bundle->groups) {
            for (const CartItem& child : g.cartItem) {
                if (child.productId > 0) ids.insert(child.productId);
            }
        }
    }
    // A failed lookup leaves the map empty; the build then names the first
    // line whose record is missing.
    const auto loaded = co_await catalogue_->productDetails(std::vector<qint64>(ids.begin(), ids.end()));
    ProductDetailMap products = loaded.value_or(ProductDetailMap{});
    ProductAttributeMap attributes;
    for (const auto& [key, product] : products) {
        if (product.stockAttributeIDs.trimmed().isEmpty()) continue;
        // "3, 5,,8" gives "3", " 5" and "8": empty pieces are dropped, but the blank before 5
        // stays for the lookup to trim.
        const QStringList attributeIds = product.stockAttributeIDs.split(QLatin1Char(','), Qt::SkipEmptyParts);
        attributes[key] = co_await catalogue_->customAttributes(attributeIds);
    }
    Result result;
    result.orderItems = OrderCreationHelper::buildOrderItem(cartItems, attributes, billingUser,
                                                            bundleChildAmountsByParentCartId, lineAmounts, products,
                                                            *session_);
    // The build numbers the lines in cartItems itself, so this move has to stay after it.
    result.numberedCart = std::move(cartItems);
    co_return result;
}

}  // namespace zt_core
