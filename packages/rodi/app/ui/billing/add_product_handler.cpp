/*
 * Turns product taps and interaction states into cart changes, asking the user for whatever a
 * product still needs on the way. A tap goes to the interaction cubit; handleProductInteraction
 * takes a state and opens the matching page or dialog, or shows a message. Each page's answer is
 * gathered into an AddValues, and handleAddToCart is the one place that checks stock limits and
 * sends an event to the cart. The page flows are coroutines that suspend while the user decides,
 * so they test that the handler still exists before going on. A dismissed page leaves the cart
 * unchanged.
 */
#include "rodi/app/ui/billing/add_product_handler.h"

#include <cmath>

#include <QWidget>

#include "rodi/app/ui/billing/pages/batch_variant_page.h"
#include "rodi/app/ui/billing/pages/select_modifier_page.h"
#include "rodi/app/ui/billing/pages/show_bundle_page.h"
#include "rodi/app/ui/billing/pages/weigh_scale_page.h"
#include "rodi/app/ui/cart/widgets/cart_line_widgets.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "rodi/domain/billing/add_flow/line_building.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/models/use_case_params.h"
#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/widgets/vexal_alert.h"

namespace rodi {

// The cart, interaction and priced pointers may be null: each use in this class tests them first.
// They are kept, not owned; only the QObject parent governs this object's lifetime.
AddProductHandler::AddProductHandler(QWidget* context, cart::CartBloc* cart, ProductInteractionCubit* interaction,
                                     cart::CalculateCartCubit* priced, QObject* parent)
    : QObject(parent), context_(context), cart_(cart), interaction_(interaction), priced_(priced) {}

// Copies the lines out of the cart state, so callers can keep them and point into the vector
// whatever the cart does next. A missing cart or one without an item state gives an empty list.
std::vector<zt_core::CartItem> AddProductHandler::allCartItems() const {
    std::vector<zt_core::CartItem> lines;
    if (!cart_) return lines;
    if (const auto* s = cart_->itemState()) {
        for (const auto& line : s->allCartItems()) lines.push_back(*line);
    }
    return lines;
}

std::vector<zt_core::CartItem> AddProductHandler::getExistCart(qint64 productId) const {
    std::vector<zt_core::CartItem> lines;
    if (!cart_) return lines;
    if (const auto* s = cart_->itemState()) {
        for (const auto& line : s->hasProducts(productId)) lines.push_back(*line);
    }
    return lines;
}

// Empty without an interaction cubit. The bundle and modifier pages then fall back to sale, while
// the limit checks in handleAddToCart receive the empty value as it is.
std::optional<BillingMode> AddProductHandler::billingMode() const {
    if (!interaction_) return std::nullopt;
    return interaction_->billingMode();
}

// The entry for a tap. It decides nothing about pages or quantities itself; apart from the
// negative-product rule, the request goes to the cubit unchanged.
void AddProductHandler::handleProductTap(const AddProductRequest& request,
                                         const std::optional<zt_core::CartItem>& existCart,
                                         bool showCustomizationPopup) {
    // A cart with no item state counts as empty, and so does a missing cart. A negative product is
    // entered with quantity -1, so it needs something in the cart to be set against.
    const bool emptyCart = !cart_ || !cart_->itemState();
    if (request.product.isNegativeProduct() && emptyCart) {
        zt_core::showSnackBar(context_, QStringLiteral("Please add any product first"));
        return;
    }
    if (interaction_) interaction_->handleProductTap(request, existCart, showCustomizationPopup);
}

// The state is taken by value because the branches below keep pointers into it across co_await;
// the copy lives in the coroutine frame until the flow ends. A state that no branch names is
// ignored.
QCoro::Task<void> AddProductHandler::handleProductInteraction(ProductInteractionState state) {
    QPointer<AddProductHandler> self(this);
    if (auto* s = std::get_if<ShowBundlePage>(&state)) {
        co_await handleBundleOption(s->request.product, s->existCart);
    } else if (auto* s = std::get_if<ProductOutOfStockError>(&state)) {
        showInventoryAlert(*s);
    } else if (auto* s = std::get_if<ProductInteractionError>(&state)) {
        zt_core::showSnackBar(context_, s->message);
    } else if (auto* s = std::get_if<ShowModifierPage>(&state)) {
        co_await handleModifierOption(s->request, s->existCart, s->showCustomizationPopup);
    } else if (auto* s = std::get_if<ShowBatchVariantPage>(&state)) {
        co_await navigateBatchVariantPage(s->request);
    } else if (auto* s = std::get_if<ShowWeighScalePage>(&state)) {
        // An existing line means its weight is being edited, so the new weight replaces the old
        // one instead of adding to it.
        const bool replace = s->existCart.has_value();
        co_await navigateWeighScalePage(*s, replace);
    } else if (auto* s = std::get_if<ProductAddToCart>(&state)) {
        // A negative product has no page of its own: its price is asked for first, and the line is
        // added only after a valid answer.
        if (s->request.product.isNegativeProduct()) {
            co_await showNonProductPriceDialog(s->request);
        } else {
            AddValues values;
            values.line.bundleMeta = s->request.bundleMeta;
            values.maxCartAmount = s->request.maxCartAmount;
            handleAddToCart(s->request.product, values);
        }
    }
}

QCoro::Task<void> AddProductHandler::handleBundleOption(zt_core::Product product,
                                                        std::optional<zt_core::CartItem> line) {
    co_await navigateBundlePage(std::move(product), std::move(line));
}

// Chooses between editing the line, repeating it and starting a new one. With no line or no popup
// wanted, the page opens on whatever line was given, so a given line is edited.
QCoro::Task<void> AddProductHandler::handleModifierOption(AddProductRequest request,
                                                          std::optional<zt_core::CartItem> line, bool showPopup) {
    if (!line || !showPopup) {
        co_await navigateModifierPage(std::move(request), std::move(line));
        co_return;
    }
    // With two or more lines of this product it is unclear which one a repeat would mean, so the
    // question is skipped and the page starts a new line.
    if (getExistCart(request.product.id).size() > 1) {
        co_await navigateModifierPage(std::move(request), std::nullopt);
        co_return;
    }
    QPointer<AddProductHandler> self(this);
    const std::optional<CartCustomization> answer = co_await cart::CustomizationPopup::openDialog(context_);
    // Closing the popup without an answer adds nothing. The handler is tested first, as it may
    // have been destroyed while the popup was open.
    if (!self || !answer) co_return;
    if (*answer == CartCustomization::repeat) {
        // The repeat is one more of the same modifiers at the product's own
        // price, never the line's batch price.
        AddValues values;
        values.line.modifiers = line->modifiers;
        handleAddToCart(request.product, values);
        co_return;
    }
    // The remaining answer is a fresh customization: no line is passed, so the page starts without
    // selected modifiers and the existing line is left alone.
    co_await navigateModifierPage(std::move(request), std::nullopt);
}

QCoro::Task<void> AddProductHandler::navigateBundlePage(zt_core::Product product,
                                                        std::optional<zt_core::CartItem> line) {
    BundleParamModel param;
    param.productId = product.id;
    param.taxIds = product.taxIds.value_or(QStringList{});
    param.priceIncludesTaxes = product.priceIncludesTaxes.value_or(false);
    // An edited line opens the page with its own bundle and quantity; a new one starts with
    // nothing selected and quantity 1.
    param.selectedBundle = line ? line->bundle : std::nullopt;
    param.quantity = line ? line->qty : 1;
    param.billingMode = billingMode().value_or(BillingMode::sale);
    QPointer<AddProductHandler> self(this);
    const std::optional<BundleSelectionResult> result = co_await SelectBundlePage::navigate(context_, param);
    if (!self || !result) co_return;
    AddValues values;
    values.line.bundle = result->bundle;
    values.line.unitQty = result->qty;
    // The line price is the total of the chosen bundle, not the product's price, and it is marked
    // as including taxes whatever the product's own setting says.
    values.line.updatePrice = result->bundle.amountDetail.total();
    values.line.taxIds = result->taxIds;
    values.line.priceIncludesTaxes = true;
    values.replaceQty = result->replaceQty;
    // With an edited line the whole line is swapped, since another selection makes it a different
    // bundle; replaceQty then has no effect on the event sent.
    values.replaceCartItem = line.has_value();
    values.existCart = line;
    handleAddToCart(product, values);
}

QCoro::Task<void> AddProductHandler::navigateModifierPage(AddProductRequest request,
                                                          std::optional<zt_core::CartItem> existCart) {
    // This reference stays valid across the co_await because request is a by-value parameter held
    // in the coroutine frame. Taking request by reference would leave it dangling if the caller
    // returned first.
    const zt_core::Product& product = request.product;
    ModifierParamModel param;
    param.productId = product.id;
    param.productName = product.name;
    param.productPrice = product.price;
    param.quantity = existCart ? existCart->qty : 1;
    param.selectedModifiers = existCart ? existCart->modifiers : std::nullopt;
    param.isProductGroup = product.isProductGroupEnabled.value_or(false);
    param.batchVariant = existCart ? existCart->batchVariant : std::nullopt;
    param.product = product;
    param.cartItems = allCartItems();
    param.billingMode = billingMode().value_or(BillingMode::sale);
    param.editedLine = existCart;
    QPointer<AddProductHandler> self(this);
    const std::optional<ModifierSelectionResult> result = co_await SelectModifierPage::navigate(context_, param);
    if (!self || !result) co_return;
    // Price order: the variant's selling price when above zero, then the edited line's price, else
    // none. A variant at 12.5 gives 12.5; a variant at 0 on a line priced 10 gives 10; a new line
    // without a variant price sets no override.
    std::optional<double> price;
    if (result->batchVariant && result->batchVariant->sellingPrice > 0) {
        price = result->batchVariant->sellingPrice;
    } else if (existCart) {
        price = existCart->price;
    }
    AddValues values;
    values.line.modifiers = result->modifiers;
    values.line.unitQty = result->qty;
    // An edit always sets the quantity outright; only for a new line does the page's own answer
    // count.
    values.replaceQty = existCart ? true : result->replaceQty;
    values.line.updatePrice = price;
    values.line.batchVariant = result->batchVariant;
    values.line.bundleMeta = request.bundleMeta;
    values.maxCartAmount = request.maxCartAmount;
    values.replaceCartItem = existCart.has_value();
    values.existCart = existCart;
    handleAddToCart(product, values);
}

// One visit can pick several variants, and each becomes a cart line request of its own. Variants
// passed as preloaded are handed on to the page.
QCoro::Task<void> AddProductHandler::navigateBatchVariantPage(AddProductRequest request,
                                                              std::optional<std::vector<zt_core::BatchVariant>> preloaded) {
    const zt_core::Product& product = request.product;
    std::vector<zt_core::CartItem> batchLines;
    if (cart_) {
        for (const auto& line : cart_->getBatchCart(product.id)) batchLines.push_back(*line);
    }
    BatchVariantParam param;
    param.productId = product.id;
    param.productName = product.name;
    param.productType = product.productType.value_or(QString());
    param.preloaded = std::move(preloaded);
    // The quantities already in the cart go to the page by variant, taken from this product's
    // batch lines only.
    param.cartQtyByVariant = add_flow::cartQtyByVariant(batchLines);
    param.enableLowStockAlert = product.enableLowStockAlert.value_or(false);
    param.stockAttributeIds = product.stockAttributeIds;
    param.maxSelectableQty = request.maxSelectableQty;
    param.alreadySelectedQty = request.alreadySelectedQty;
    QPointer<AddProductHandler> self(this);
    const std::optional<BatchVariantSelection> chosen = co_await BatchVariantPage::navigate(context_, param);
    if (!self || !chosen) co_return;
    // Each pick passes the limit check separately, so a refused one does not stop those after it,
    // and earlier picks stay in the cart.
    for (const zt_core::CartBatchVariant& picked : *chosen) {
        // A variant without a selling price falls back to the product's: with a product price of
        // 40, a variant at 35 sells at 35 and one at 0 sells at 40.
        const double price = picked.batchVariant.sellingPrice > 0 ? picked.batchVariant.sellingPrice : product.price;
        AddValues values;
        values.line.batchVariant = picked.batchVariant;
        values.line.unitQty = picked.qty;
        values.line.updatePrice = price;
        values.line.actualPrice = price;
        values.line.bundleMeta = request.bundleMeta;
        values.maxCartAmount = request.maxCartAmount;
        handleAddToCart(product, values);
    }
}

// Looks the line up by key in the amounts the pricing cubit last worked out. A line not priced
// yet, or no pricing cubit, counts as having no discount.
bool AddProductHandler::existingLineHasDiscount(const std::optional<zt_core::CartItem>& line) const {
    if (!line || !priced_) return false;
    const auto& amounts = priced_->state().lineAmountDetails;
    const auto it = amounts.constFind(zt_core::lineItemKey(*line));
    if (it == amounts.cend()) return false;
    const double discount = it->totalDiscount();
    // A total that is not a number counts as a discount too, so an unclear amount is never
    // reported as undiscounted.
    return std::isnan(discount) || discount != 0;
}

WeighScaleParam AddProductHandler::weighScaleParamOf(const ShowWeighScalePage& state) const {
    const zt_core::Product& product = state.request.product;
    const std::optional<zt_core::CartItem>& line = state.existCart;
    WeighScaleParam param;
    param.productName = product.name;
    param.unitPrice = line ? line->price : product.price;
    param.soldInValue = product.measurement.soldInValue;
    param.soldIn = product.measurement.soldIn;
    param.unit = line ? line->unit : std::nullopt;
    param.qty = line ? line->qty : 1;
    param.image = product.image;
    param.allowVariablePricing = product.allowVariablePricing.value_or(false);
    // Available stock is worked out only for products with the low stock alert on; for others the
    // parameter keeps its default.
    if (product.enableLowStockAlert.value_or(false)) {
        std::vector<zt_core::CartItem> others = allCartItems();
        const zt_core::CartItem* changed = nullptr;
        if (line) {
            for (const auto& other : others) {
                // Lines are matched by key because the list holds copies, so addresses would never
                // agree with the edited line. The pointer leads into others, which must not change
                // before the call below.
                if (zt_core::lineItemKey(other) == zt_core::lineItemKey(*line)) changed = &other;
            }
        }
        param.availableQty = InventoryLimits::productAvailableQty(others, changed, product);
    }
    param.maxSelectableQty = state.request.maxSelectableQty;
    param.alreadySelectedQty = line ? add_flow::remainingBundleQty(*line, state.request.alreadySelectedQty)
                                    : state.request.alreadySelectedQty;
    param.allowZeroQty = false;
    param.pricingSoldInValue = product.measurement.soldInValue;
    param.hasLineDiscount = existingLineHasDiscount(line);
    return param;
}

// Weighs the product and puts the result in the cart, in the unit the weighing ended with. The
// line price is overridden only when the variable pricing setting is on.
QCoro::Task<void> AddProductHandler::navigateWeighScalePage(ShowWeighScalePage state, bool replaceQty) {
    const WeighScaleParam param = weighScaleParamOf(state);
    QPointer<AddProductHandler> self(this);
    const std::optional<add_flow::WeighResult> result = co_await WeighScalePage::navigate(context_, param);
    if (!self || !result) co_return;
    const add_flow::WeighedLine weighed = add_flow::weighedLineOf(*result);
    AddValues values;
    values.line.unitQty = weighed.qty;
    values.line.measurementUnit = weighed.unit;
    // The cart multiplies the line's price by its quantity: the price kept
    // is the one per base unit, not the price of the whole weighed amount.
    if (zt_core::SettingHelper::isSaveVariablePricing()) values.line.updatePrice = add_flow::weighedLinePrice(*result);
    values.line.baseUnit = result->baseUnit;
    // Unlike the bundle and modifier edits, this sets only the quantity flag and leaves
    // replaceCartItem at its default. The existing line is still passed, so the limit check can
    // leave its old weight out.
    values.replaceQty = replaceQty;
    values.maxCartAmount = state.request.maxCartAmount;
    values.line.bundleMeta = state.request.bundleMeta;
    values.existCart = state.existCart;
    handleAddToCart(state.request.product, values);
}

QCoro::Task<void> AddProductHandler::showNonProductPriceDialog(AddProductRequest request) {
    QPointer<AddProductHandler> self(this);
    const std::optional<QString> answer =
        co_await zt_widgets::showSingleFieldDialog(context_, add_flow::priceDialogText(request.product.price),
                                                   QStringLiteral("Set Product Price"), zt_widgets::FieldKeyboard::decimal);
    // Cancel arrives as no answer and becomes empty text, so it ends the same way as an empty
    // field or text that is not a finite number: nothing is added.
    if (!self) co_return;
    const QString text = answer.value_or(QString()).trimmed();
    const std::optional<double> price = zt_core::parseFiniteRealText(text.toStdString());
    if (text.isEmpty() || !price) co_return;
    AddValues values;
    values.line.updatePrice = *price;
    // The minus sits in the quantity, not the price: 5 typed goes on as price 5 with quantity -1,
    // which multiplies to -5 in the cart.
    values.line.unitQty = -1;
    values.line.bundleMeta = request.bundleMeta;
    values.maxCartAmount = request.maxCartAmount;
    handleAddToCart(request.product, values);
}

void AddProductHandler::showInventoryAlert(const ProductOutOfStockError& state) {
    zt_widgets::VexalAlertOptions options;
    options.subtitle = QStringLiteral("%1 is unavailable").arg(state.productName);
    options.showInStack = false;
    options.overrideIcon = QStringLiteral("inventory");
    zt_widgets::showVexalAlert(context_, QStringLiteral("Out of stock"), zt_core::AlertType::error, options);
}

// Every add and edit in this class ends here. The limit check comes before the event, so a refused
// quantity never reaches the cart.
void AddProductHandler::handleAddToCart(const zt_core::Product& product, const AddValues& values) {
    if (!cart_) return;
    // The old line is set apart only when its quantity is being replaced. Changing 3 to 5 asks the
    // check for 5 with the old line named; adding 2 more asks for 2 with the 3 still counted.
    const bool excluded = values.existCart && (values.replaceQty || values.replaceCartItem);
    const std::vector<zt_core::CartItem> lines = allCartItems();
    const zt_core::CartItem* changed = nullptr;
    if (excluded) {
        for (const auto& line : lines) {
            // If the line has left the cart meanwhile, no key matches, changed stays null and the
            // check runs as for a plain add.
            if (zt_core::lineItemKey(line) == zt_core::lineItemKey(*values.existCart)) changed = &line;
        }
    }
    // A line with a batch variant is checked against that variant, any other against the product,
    // where the measurement unit counts as well.
    const bool allowed =
        values.line.batchVariant
            ? BillingInventoryLimitHelper::ensureBatchVariantQty(context_, billingMode(), *values.line.batchVariant, lines,
                                                                 changed, product, values.line.unitQty)
            : BillingInventoryLimitHelper::ensureProductQty(context_, billingMode(), lines, changed, product,
                                                            values.line.unitQty, values.line.measurementUnit);
    if (!allowed) return;
    zt_core::CartItem line = add_flow::buildCartLine(product, values.line);
    // Replacing the line is tested before adding and wins over replaceQty, which this event does
    // not carry: the old line names what to remove, and the new one already holds its quantity.
    if (values.replaceCartItem && values.existCart) {
        cart_->add(cart::ReplaceCartItem(cart::lineOf(*values.existCart), std::make_shared<zt_core::CartItem>(line),
                                         values.maxCartAmount));
        return;
    }
    cart_->add(cart::AddItemEvent(cart::lineOf(line), values.line.unitQty, values.replaceQty, values.maxCartAmount));
}

// Adds a given quantity without opening a page, for callers that already know all the values. It
// still passes the limit check, and without an interaction cubit only the caching is skipped.
void AddProductHandler::addProductToCart(const zt_core::Product& product, double quantity,
                                         const AddToCartOptions& options) {
    if (interaction_) interaction_->cacheProduct(product);
    AddValues values;
    values.line.unitQty = quantity;
    values.line.measurementUnit = options.measurementUnit;
    values.line.baseUnit = options.baseUnit;
    values.line.updatePrice = options.updatePrice;
    values.line.batchVariant = options.batchVariant;
    values.maxCartAmount = options.maxCartAmount;
    values.line.bundleMeta = options.bundleMeta;
    values.existCart = options.existCart;
    handleAddToCart(product, values);
}

// Goes through the cubit instead of opening the page directly, so that an edit from the cart takes
// the same route as a tap. Does nothing without a cubit.
void AddProductHandler::showWeighScalePage(const zt_core::Product& product, const zt_core::CartItem& line,
                                           double alreadySelectedQty, std::optional<double> maxSelectableQty,
                                           std::optional<double> maxCartAmount) {
    if (!interaction_) return;
    interaction_->showWeighScalePage(product, true, line, alreadySelectedQty, maxSelectableQty, maxCartAmount);
}

}  // namespace rodi

#include "moc_add_product_handler.cpp"
