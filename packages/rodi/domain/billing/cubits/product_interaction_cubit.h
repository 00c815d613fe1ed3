#pragma once

// How a tapped product or cart line is to be added: directly, through the
// bundle, modifier, batch and variant or weighing page, or not at all
// (out of stock). The states are instructions that the add-product handler
// carries out; this holder opens no page and changes no cart. States carry
// no equality: the same product tapped twice is two instructions.

#include <map>
#include <memory>
#include <optional>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_database/entities/product_rows.h"

namespace rodi {

class GetProductsUseCase;

// From the tap to the add page and on to the cart.
struct AddProductRequest {
    zt_core::Product product;
    std::optional<zt_core::CartBundleMeta> bundleMeta;  // the bundle group being filled
    std::optional<double> maxCartAmount;                 // a fixed bundle price
    std::optional<double> maxSelectableQty;
    double alreadySelectedQty = 0;
};

struct ProductInteractionInitial {
    std::optional<zt_core::CartItem> existCart;
};
struct ProductAddToCart {
    std::optional<zt_core::CartItem> existCart;
    AddProductRequest request;
};
struct ShowBundlePage {
    std::optional<zt_core::CartItem> existCart;
    AddProductRequest request;
    bool showCustomizationPopup = true;
};
struct ShowModifierPage {
    std::optional<zt_core::CartItem> existCart;
    AddProductRequest request;
    bool showCustomizationPopup = true;
};
struct ShowBatchVariantPage {
    std::optional<zt_core::CartItem> existCart;
    AddProductRequest request;
};
struct ShowWeighScalePage {
    std::optional<zt_core::CartItem> existCart;
    AddProductRequest request;
};
struct ProductOutOfStockError {
    std::optional<zt_core::CartItem> existCart;
    QString productName;
    double stock = 0;
};
struct ProductInteractionError {
    std::optional<zt_core::CartItem> existCart;
    QString message;
};
using ProductInteractionState =
    std::variant<ProductInteractionInitial, ProductAddToCart, ShowBundlePage, ShowModifierPage, ShowBatchVariantPage,
                 ShowWeighScalePage, ProductOutOfStockError, ProductInteractionError>;

class ProductInteractionCubit : public zt_core::Cubit<ProductInteractionState> {
    Q_OBJECT
public:
    // The product reads are the locator's use case unless given.
    explicit ProductInteractionCubit(BillingMode billingMode = BillingMode::sale,
                                     std::shared_ptr<GetProductsUseCase> products = nullptr, QObject* parent = nullptr);

    BillingMode billingMode() const { return billingMode_; }
    // Only a sale checks stock.
    bool inventoryValidationEnabled() const;

    // Caches the product (a cached copy of its id stays), checks its stock,
    // then by the first rule: id -1 direct; a bundle; modifiers; batches or
    // variants; sold by the piece direct; else the weighing page.
    void handleProductTap(const AddProductRequest& request, const std::optional<zt_core::CartItem>& existCart,
                          bool showCustomizationPopup = true);
    // False after emitting ProductOutOfStockError: a tracked product with
    // stock 0 or below in a sale. Untracked or unknown stock always passes.
    bool validateInventory(const zt_core::Product& product);
    void showWeighScalePage(const zt_core::Product& product, bool validate,
                            const std::optional<zt_core::CartItem>& existCart,
                            std::optional<double> alreadySelectedQty = std::nullopt,
                            std::optional<double> maxSelectableQty = std::nullopt,
                            std::optional<double> maxCartAmount = std::nullopt);
    void showBatchVariantPage(const zt_core::Product& product, bool validate);
    // Reopens the editor of a cart line, the product from the cache or read;
    // a failed read emits ProductInteractionError. No stock check.
    QCoro::Task<void> handleCartTap(zt_core::CartItem line,
                                    zt_database::ProductDaoSource source = zt_database::ProductDaoSource::billing);
    void clearProductCache() { productCache_.clear(); }
    // The add handler's public add replaces an entry of the same id.
    void cacheProduct(const zt_core::Product& product) { productCache_[product.id] = product; }
    const std::map<qint64, zt_core::Product>& productCache() const { return productCache_; }

private:
    BillingMode billingMode_;
    std::shared_ptr<GetProductsUseCase> products_;
    std::map<qint64, zt_core::Product> productCache_;
};

}  // namespace rodi
