/*
 * Decides which page or cart action follows a tap on a product or on a cart line, and announces it
 * as a state; nothing is added to a cart here. A product tap passes the stock check, then the
 * first matching kind decides. A cart tap takes the product from the cache filled by earlier taps,
 * or reads it once and caches it, then decides by similar but not identical rules. The states
 * carry the request, and in some cases the existing line, for the listener to act on.
 */
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"

#include <cmath>

#include <QPointer>

#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/billing/cubits/located.h"

namespace rodi {

namespace {
bool isBundle(const zt_core::Product& p) { return p.productType && *p.productType == QLatin1String("BUNDLE"); }
bool hasModifiers(const zt_core::Product& p) { return p.hasModifier.value_or(false); }
bool isProductGroup(const zt_core::Product& p) { return p.isProductGroupEnabled.value_or(false); }
}  // namespace

ProductInteractionCubit::ProductInteractionCubit(BillingMode billingMode, std::shared_ptr<GetProductsUseCase> products,
                                                 QObject* parent)
    : Cubit(ProductInteractionInitial{}, parent), billingMode_(billingMode), products_(std::move(products)) {}

bool ProductInteractionCubit::inventoryValidationEnabled() const { return validatesInventory(billingMode_); }

// Refuses only when the mode checks stock, the quantity is zero or less, and the low-stock alert
// is on. A quantity of 0 with the alert on emits the error; -2 with the alert unset passes. NaN
// needs its own test because it compares false with > 0. Callers must stop on false, as the state
// has already been emitted.
bool ProductInteractionCubit::validateInventory(const zt_core::Product& product) {
    if (!inventoryValidationEnabled()) return true;
    if (product.inventory > 0 || std::isnan(product.inventory)) return true;
    if (!product.enableLowStockAlert.value_or(false)) return true;
    emitState(ProductOutOfStockError{std::nullopt, product.name, product.inventory});
    return false;
}

void ProductInteractionCubit::handleProductTap(const AddProductRequest& request,
                                               const std::optional<zt_core::CartItem>& existCart,
                                               bool showCustomizationPopup) {
    const zt_core::Product& product = request.product;
    // try_emplace keeps the product first stored under this id; later taps do not replace it.
    // Storing comes before the stock check, so a refused product is also found by handleCartTap.
    productCache_.try_emplace(product.id, product);
    if (!validateInventory(product)) return;
    // The order of the tests is the rule: id -1 skips every kind test, and a bundle that also has
    // modifiers opens the bundle page.
    if (product.id == -1) {
        emitState(ProductAddToCart{std::nullopt, request});
    } else if (isBundle(product)) {
        emitState(ShowBundlePage{std::nullopt, request, true});
    } else if (hasModifiers(product)) {
        emitState(ShowModifierPage{existCart, request, showCustomizationPopup});
    } else if (isProductGroup(product)) {
        emitState(ShowBatchVariantPage{std::nullopt, request});
    } else if (product.measurement.soldInValue == QLatin1String("Piece")) {
        // The comparison is exact and case-sensitive; any other value, "piece" included, goes to
        // the weighing page.
        emitState(ProductAddToCart{std::nullopt, request});
    } else {
        emitState(ShowWeighScalePage{existCart, request});
    }
}

void ProductInteractionCubit::showWeighScalePage(const zt_core::Product& product, bool validate,
                                                 const std::optional<zt_core::CartItem>& existCart,
                                                 std::optional<double> alreadySelectedQty,
                                                 std::optional<double> maxSelectableQty,
                                                 std::optional<double> maxCartAmount) {
    if (validate && !validateInventory(product)) return;
    // Bundle data is carried over from the existing line, an absent selected quantity counts as 0,
    // and absent limits stay absent.
    AddProductRequest request{product, existCart ? existCart->bundleMeta : std::nullopt, maxCartAmount,
                              maxSelectableQty, alreadySelectedQty.value_or(0)};
    emitState(ShowWeighScalePage{existCart, std::move(request)});
}

void ProductInteractionCubit::showBatchVariantPage(const zt_core::Product& product, bool validate) {
    if (validate && !validateInventory(product)) return;
    emitState(ShowBatchVariantPage{std::nullopt, AddProductRequest{product}});
}

// The line is taken by value because the coroutine may suspend, and a reference could dangle by
// the time it resumes. Stock is not checked on this path.
QCoro::Task<void> ProductInteractionCubit::handleCartTap(zt_core::CartItem line, zt_database::ProductDaoSource source) {
    std::optional<zt_core::Product> product;
    if (const auto it = productCache_.find(line.productId); it != productCache_.end()) product = it->second;
    if (!product) {
        QPointer<ProductInteractionCubit> self(this);
        auto products = givenOrLocated(products_);
        const zt_core::Resource<zt_core::Product> read = co_await products->productById(line.productId);
        if (!self) co_return;  // the screen closed meanwhile
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::Product>>(&read)) {
            emitState(ProductInteractionError{std::nullopt, failed->message});
            co_return;
        }
        product = std::get<zt_core::Result<zt_core::Product>>(read).data;
        productCache_[product->id] = *product;
    }
    const AddProductRequest request{*product};
    // The inventory source is tested before the product's kind, so even a bundle opens the
    // weighing page there.
    if (source == zt_database::ProductDaoSource::inventory) {
        emitState(ShowWeighScalePage{line, request});
    } else if (isBundle(*product)) {
        emitState(ShowBundlePage{line, request, false});
    } else if (hasModifiers(*product)) {
        emitState(ShowModifierPage{line, request, false});
    } else if (isProductGroup(*product)) {
        emitState(ShowBatchVariantPage{std::nullopt, request});
    } else {
        // Products sold by "Piece" end here too: tapping an existing line opens the page with that
        // line instead of adding another.
        emitState(ShowWeighScalePage{line, request});
    }
}

}  // namespace rodi

#include "moc_product_interaction_cubit.cpp"
