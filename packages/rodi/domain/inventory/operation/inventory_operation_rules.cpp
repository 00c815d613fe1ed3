/*
 * Turns a document's kind, a product and the cart into the decisions and values its page works
 * with, holding no state of its own. A tap is decided into a refusal or a page, and the page's
 * parameters are built from the product and what the cart holds. What the page returns becomes a
 * line choice, and the choice becomes a cart line at cost. Labels, totals and confirmation texts
 * are derived alongside, and the last step gathers lines and amounts for posting.
 */
#include "rodi/domain/inventory/operation/inventory_operation_rules.h"

#include "rodi/domain/billing/add_flow/line_building.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"

namespace rodi::inventory_operation {

namespace {

template <class M>
bool is(const InventoryOperationMode& mode) {
    return std::holds_alternative<M>(mode);
}

}  // namespace

bool isRequestStockOrCreatePOMode(const InventoryOperationMode& mode) {
    return is<RequestStockMode>(mode) || is<CreatePurchaseOrderMode>(mode);
}

TapDecision decideProductTap(const InventoryOperationMode& mode, const zt_core::Product& product) {
    // An unset flag counts as no product group, so such a product goes to the quantity page.
    const bool productGroup = product.isProductGroupEnabled.value_or(false);
    // This refusal has to come first: the next test also holds for receiving and would open the
    // batch page.
    if (productGroup && is<AddStockMode>(mode)) return RefuseTap{QString::fromLatin1(kProductGroupNotAllowed)};
    if (productGroup && !isRequestStockOrCreatePOMode(mode)) {
        return OpenBatchPage{!is<StockValidationMode>(mode)};
    }
    // Reached by ungrouped products of every kind, and by grouped ones in a request or purchase
    // order, where stock is not checked.
    return OpenQuantityPage{is<StockOutMode>(mode) || is<TransferStockMode>(mode)};
}

bool catalogueLocked(const InventoryOperationMode& mode) {
    const auto* add = std::get_if<AddStockMode>(&mode);
    // For the other kinds the pointer is null, so their catalogue is never locked.
    return add && add->fromSourceDocument();
}

zt_data_source::LoadProductParam productQuery(std::optional<qint64> categoryId, std::optional<qint64> subCategoryId,
                                              std::optional<qint64> sortValue) {
    zt_data_source::LoadProductParam param;
    param.categoryId = categoryId;
    param.subCategoryId = subCategoryId;
    param.sortValue = sortValue;
    param.pageRequest = zt_core::PageRequest{1, kPageSize};
    param.source = zt_data_source::ProductDaoSource::inventory;
    param.hideZeroStock = false;
    return param;
}

WeighScaleParam weighScaleParamOf(const InventoryOperationMode& mode, const zt_core::Product& product,
                                  const std::optional<zt_core::CartItem>& line, const QString& title) {
    WeighScaleParam param;
    param.productName = product.name;
    // Needs both a line and a price on it; a line without a price falls back to the product's
    // cost, as a missing line does.
    param.unitPrice = line && line->actualPrice ? *line->actualPrice : product.costPrice;
    param.soldInValue = product.measurement.soldInValue;
    param.soldIn = product.measurement.soldIn;
    // Without a line, the unit and quantity keep the parameter type's own defaults.
    if (line) {
        param.unit = line->unit;
        param.qty = line->qty;
    }
    param.image = product.image;
    param.allowVariablePricing = false;
    param.operationTitle = title;
    param.availableQty = product.inventory;
    // Zero even when the cart already has a line: that line's quantity reaches the page through
    // qty instead.
    param.alreadySelectedQty = 0;
    param.allowZeroQty = is<StockValidationMode>(mode);
    param.pricingSoldInValue = QStringLiteral("Piece");
    param.hasLineDiscount = false;
    return param;
}

BatchVariantParam batchVariantParamOf(const zt_core::Product& product, std::map<qint64, double> cartQtyByVariant,
                                      std::optional<std::vector<zt_core::BatchVariant>> preloaded,
                                      const QString& title) {
    BatchVariantParam param;
    param.productId = product.id;
    param.productName = product.name;
    param.productType = product.productType.value_or(QString());
    param.preloaded = std::move(preloaded);
    param.cartQtyByVariant = std::move(cartQtyByVariant);
    param.enableLowStockAlert = product.enableLowStockAlert.value_or(false);
    param.title = title;
    // Zero here too, since the cart's quantities are handed over batch by batch in
    // cartQtyByVariant.
    param.alreadySelectedQty = 0;
    return param;
}

zt_core::CartItem inventoryLineOf(const zt_core::Product& product, const InventoryLineChoice& choice) {
    add_flow::LineChoice line;
    // The two prices fall back independently: a choice that sets only one of them takes the other
    // from the product's cost.
    line.actualPrice = choice.perUnitPrice.value_or(product.costPrice);
    line.updatePrice = choice.updatePrice.value_or(product.costPrice);
    line.baseUnit = choice.baseUnit;
    line.batchVariant = choice.batchVariant;
    line.measurementUnit = choice.measurementUnit;
    line.unitQty = choice.unitQty;
    zt_core::CartItem item = add_flow::buildCartLine(product, line);
    // A stock document carries no charge: the product's automatic charges
    // would otherwise price into its cost.
    item.chargeIds.clear();
    return item;
}

InventoryLineChoice weighedLine(const add_flow::WeighResult& result) {
    InventoryLineChoice choice;
    const double converted = result.unit.conversionFactor * result.qty;
    // With a factor of 0.001, 1000 g makes exactly 1 and is written in the base unit, while 400 g
    // makes 0.4 and stays 400 in the chosen unit. Quantity and unit must be set together, or the
    // line would claim 400 of the base unit.
    if (converted >= 1) {
        choice.unitQty = converted;
        choice.measurementUnit = result.baseUnit;
    } else {
        choice.unitQty = result.qty;
        choice.measurementUnit = result.unit;
    }
    // The engine multiplies the line's price by its quantity: the price is
    // the cost of one base unit, never the weighed quantity's amount.
    choice.updatePrice = add_flow::weighedLinePrice(result);
    choice.perUnitPrice = result.unitPrice;
    // Set for both outcomes, so a line kept in the chosen unit still carries its base unit.
    choice.baseUnit = result.baseUnit;
    return choice;
}

InventoryLineChoice batchLine(const zt_core::BatchVariant& variant, double inCart, double returned) {
    InventoryLineChoice choice;
    // The sum is the line's whole new quantity, not an increase: 2 in the cart and 3 returned give
    // 5.
    const double qty = inCart + returned;
    choice.batchVariant = variant;
    choice.unitQty = qty;
    choice.perUnitPrice = variant.costPrice;
    // One unit's cost: the engine makes the line's amount from it.
    choice.updatePrice = variant.costPrice;
    return choice;
}

QString cartSizeText(const cart::CartState& state, const zt_l10n::AppLocalizations& texts) {
    const auto* lines = std::get_if<cart::CartItemState>(&state);
    // A cart state of another kind holds no lines to count and reads the same as an empty cart.
    if (!lines || lines->allLineItems().empty()) return texts.itemCount(0);
    const auto [count, qty] = lines->getItemAndQty();
    return QStringLiteral("%1 Items (%2 Qty)").arg(count).arg(zt_core::NumberFormatter::compactNumber(qty));
}

QString startCartSizeText(std::size_t lines) {
    return QStringLiteral("%1 items").arg(lines);
}

namespace {

// Shared by the single label and the map of labels, so both write a line alike. A line without a
// unit shows its number only.
QString labelOf(const zt_core::CartItem& line) {
    QString label = zt_core::NumberFormatter::compactNumber(line.qty);
    if (line.unit) label += QLatin1Char(' ') + line.unit->shortText();
    return label;
}

}  // namespace

QString tileLabel(const cart::CartItemState* state, qint64 productId) {
    if (!state) return {};
    const cart::CartLinePtr line = state->hasProduct(productId);
    const zt_core::CartItem* item = cart::asCartItem(line);
    // A null item gives an empty label, just as a missing cart state does.
    return item ? labelOf(*item) : QString();
}

std::map<qint64, QString> tileLabels(const cart::CartItemState* state) {
    std::map<qint64, QString> labels;
    if (!state) return labels;
    // The first line of a product names its tile, as hasProduct finds it.
    for (const cart::CartItemPtr& line : state->cartItems()) {
        // emplace leaves an entry that is already there, so a later line of the same product
        // neither replaces the label nor adds its quantity. With lines of 2 and 5 for one product,
        // the tile shows 2.
        if (line) labels.emplace(line->productId, labelOf(*line));
    }
    return labels;
}

QString lineDisplayText(const zt_core::CartItem& line) {
    QString text = line.name;
    // A batch with an empty name adds nothing, which avoids empty brackets. "Soap" with batch "B1"
    // reads "Soap (B1)".
    if (line.batchVariant && !line.batchVariant->name.isEmpty()) {
        text += QStringLiteral(" (") + line.batchVariant->name + QLatin1Char(')');
    }
    return text;
}

bool lineMatches(const zt_core::CartItem& line, const QString& search) {
    if (search.isEmpty()) return true;
    // Searches the displayed text, so a batch name finds its line too, and "soap (b" matches
    // across the bracket.
    return lineDisplayText(line).toLower().contains(search.toLower());
}

QString summaryTitle(const QString& title, const zt_core::AmountDetail& amount, const QString& currency) {
    // Both values go in with one arg call, so a "%2" inside the title stays as it is instead of
    // being filled with the amount.
    return QStringLiteral("%1 (%2)").arg(title, amount.displayAmount(currency));
}

std::vector<std::pair<QString, QString>> inventoryCartOptions(const InventoryOperationMode& mode,
                                                              const QString& cartQtyDisplay,
                                                              const zt_core::AmountDetail& amount,
                                                              const QString& currency,
                                                              const zt_l10n::AppLocalizations& texts) {
    std::vector<std::pair<QString, QString>> rows{
        {texts.total_items(), cartQtyDisplay},
        {texts.total_cost(), zt_core::NumberFormatter::price(amount.total(), currency)},
        {texts.total_tax_value(), zt_core::NumberFormatter::price(amount.totalTax(), currency)},
    };
    std::visit(
        [&rows](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, AddStockMode>) {
                // Only the requisition id drops this row; receiving against a purchase order or a
                // transfer keeps it.
                if (!m.requisitionId) rows.emplace_back(QStringLiteral("Source"), m.destination.name);
            } else if constexpr (std::is_same_v<M, RequestStockMode>) {
                rows.emplace_back(QStringLiteral("Source"), m.fulfilmentHub.name);
            } else {
                rows.emplace_back(QStringLiteral("Destination"), m.destination.name);
            }
        },
        mode);
    return rows;
}

QString pageTitle(const InventoryOperationMode& mode, const zt_l10n::AppLocalizations& texts) {
    // The cases are positions in the mode variant, so reordering its types would swap titles
    // without a compile error. The default serves the purchase order at index 5, and would also
    // catch a kind added after it.
    switch (mode.index()) {
        case 0:
            return texts.add_stock();
        case 1:
            return texts.transfer_stocks();
        case 2:
            return texts.stock_out();
        case 3:
            return texts.stock_validation();
        case 4:
            return texts.request_stock();
        default:
            return QStringLiteral("Create Purchase Order");
    }
}

QString notImplementedText(const char* stateName) {
    return QStringLiteral("%1 Not implemented").arg(stateName);
}

Confirmation confirmationOf(const InventoryOperationMode& mode, const zt_l10n::AppLocalizations& texts) {
    const QString q = QStringLiteral("?");
    // Uses the same positions as pageTitle, so both switches must change together when the variant
    // does. The first four kinds share one action and differ only in their texts.
    switch (mode.index()) {
        case 0:
            return {texts.confirm_add_stock() + q, texts.confirm_add_stock_desc(), ConfirmAction::postStockTransaction};
        case 1:
            return {texts.confirm_transfer_stock() + q, texts.confirm_transfer_stock_desc(),
                    ConfirmAction::postStockTransaction};
        case 2:
            return {texts.confirm_stock_out() + q, texts.confirm_stock_out_desc(), ConfirmAction::postStockTransaction};
        case 3:
            return {texts.confirm_stock_validation() + q, texts.confirm_stock_validation_desc(),
                    ConfirmAction::postStockTransaction};
        case 4:
            return {QStringLiteral("Confirm Stocks?"), QStringLiteral("Please confirm to Proceed Request stocks"),
                    ConfirmAction::requestStock};
        default:
            return {QString(), QString(), ConfirmAction::createPurchaseOrder};
    }
}

PostingDecision postingOf(const cart::CartState& state, const cart::CalculateCartCubit& priced) {
    const auto* lines = std::get_if<cart::CartItemState>(&state);
    // Comes before the priced view is asked, so an empty cart gives nothing to post rather than a
    // refusal.
    if (!lines || lines->cartItems().empty()) return NothingToPost{};
    // Has to pass before the amounts are copied: they come from the priced view and the lines from
    // the cart, and the two belong together only when no stale reason is given.
    if (const auto reason = priced.staleReason()) return PostingRefused{*reason};
    Posting posting;
    posting.amountDetail = priced.state().amountDetail;
    posting.lineAmounts = priced.state().lineAmountDetails;
    for (const cart::CartItemPtr& line : lines->cartItems()) {
        // The posting gets its own copies of the lines; null entries are left out.
        if (line) posting.lines.push_back(*line);
    }
    return posting;
}

}  // namespace rodi::inventory_operation
