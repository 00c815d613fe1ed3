#pragma once

// Carries out the add decisions of one screen: opens the bundle, modifier,
// batch and variant and weighing pages, the repeat-or-new popup, the price
// dialog of a non-product and the out-of-stock alert, checks the stock limit
// and sends the one cart event of each add. The screen hands it its widget
// and its three holders (cart, decision, priced view); the bundle page hands
// its private ones, so the lines it adds stay in the bundle's cart. It keeps
// no state: each reaction reads the holders again after a page closed.

#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/add_flow/line_building.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "zt_core/models/sale/cart_item.h"

class QWidget;

namespace rodi::cart {
class CartBloc;
class CalculateCartCubit;
}  // namespace rodi::cart

namespace rodi {

struct WeighScaleParam;

// The named values of the public add (scans, resolved batch variants).
struct AddToCartOptions {
    std::optional<zt_core::MeasurementUnit> baseUnit;
    std::optional<zt_core::BatchVariant> batchVariant;
    std::optional<zt_core::CartBundleMeta> bundleMeta;
    std::optional<zt_core::CartItem> existCart;
    std::optional<double> maxCartAmount;
    std::optional<zt_core::MeasurementUnit> measurementUnit;
    std::optional<double> updatePrice;
};

class AddProductHandler : public QObject {
    Q_OBJECT
public:
    // `interaction` and `priced` may be null (a screen without them): then
    // the stock limits apply and no line counts as discounted.
    AddProductHandler(QWidget* context, cart::CartBloc* cart, ProductInteractionCubit* interaction,
                      cart::CalculateCartCubit* priced, QObject* parent = nullptr);

    // A non-product cannot open an empty cart ("Please add any product
    // first"); everything else goes to the decision.
    void handleProductTap(const AddProductRequest& request, const std::optional<zt_core::CartItem>& existCart,
                          bool showCustomizationPopup = true);
    // The screen's listener passes every decision here.
    QCoro::Task<void> handleProductInteraction(ProductInteractionState state);
    void addProductToCart(const zt_core::Product& product, double quantity, const AddToCartOptions& options = {});
    QCoro::Task<void> navigateBatchVariantPage(AddProductRequest request,
                                               std::optional<std::vector<zt_core::BatchVariant>> preloaded = std::nullopt);
    // A weighed line of a bundle: the decision with the stock check on.
    void showWeighScalePage(const zt_core::Product& product, const zt_core::CartItem& line, double alreadySelectedQty,
                            std::optional<double> maxSelectableQty, std::optional<double> maxCartAmount);

    // The weighing page's argument for a state (what the page is opened with).
    WeighScaleParam weighScaleParamOf(const ShowWeighScalePage& state) const;

private:
    // The line's own choice and how it reaches the cart.
    struct AddValues {
        add_flow::LineChoice line;
        std::optional<zt_core::CartItem> existCart;
        std::optional<double> maxCartAmount;
        bool replaceCartItem = false;
        bool replaceQty = false;
    };

    QCoro::Task<void> handleBundleOption(zt_core::Product product, std::optional<zt_core::CartItem> line);
    QCoro::Task<void> handleModifierOption(AddProductRequest request, std::optional<zt_core::CartItem> line,
                                           bool showPopup);
    QCoro::Task<void> navigateBundlePage(zt_core::Product product, std::optional<zt_core::CartItem> line);
    QCoro::Task<void> navigateModifierPage(AddProductRequest request, std::optional<zt_core::CartItem> existCart);
    QCoro::Task<void> navigateWeighScalePage(ShowWeighScalePage state, bool replaceQty);
    QCoro::Task<void> showNonProductPriceDialog(AddProductRequest request);
    void showInventoryAlert(const ProductOutOfStockError& state);
    void handleAddToCart(const zt_core::Product& product, const AddValues& values);
    bool existingLineHasDiscount(const std::optional<zt_core::CartItem>& line) const;
    std::vector<zt_core::CartItem> getExistCart(qint64 productId) const;
    std::vector<zt_core::CartItem> allCartItems() const;
    std::optional<BillingMode> billingMode() const;

    QPointer<QWidget> context_;
    QPointer<cart::CartBloc> cart_;
    QPointer<ProductInteractionCubit> interaction_;
    QPointer<cart::CalculateCartCubit> priced_;
};

}  // namespace rodi
