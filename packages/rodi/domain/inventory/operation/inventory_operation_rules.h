#pragma once

// The rules of the product-picking page of every stock document, apart from
// its widgets: what a tapped or scanned product opens in each kind, the
// locked catalogue of a document loaded from a source document, the lines at
// cost, the summary rows and texts, the confirmation of each kind, and what a
// confirmation may post.

#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include "rodi/domain/billing/add_flow/add_page_models.h"
#include "rodi/domain/billing/add_flow/weighing_rules.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "rodi/domain/models/use_case_params.h"
#include "zt_core/cart_calculation/cart_calculated_amount.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_data_source/repository/product_repository.h"

namespace zt_l10n {
class AppLocalizations;
}

namespace rodi::cart {
class CalculateCartCubit;
}

namespace rodi::inventory_operation {

inline constexpr const char* kProductGroupNotAllowed = "Product Group Not Allowed.";
inline constexpr const char* kCannotAddProducts = "Cannot Add Products.";
// Every page of the catalogue holds this many products.
inline constexpr int kPageSize = 50;
// From this width the cart is beside the grid and Proceed confirms at once.
inline constexpr int kLargeWidth = 1200;

// ---- taps ----

struct RefuseTap {
    QString message;
};
struct OpenBatchPage {
    bool checkStock = false;
};
struct OpenQuantityPage {
    bool checkStock = false;
};
using TapDecision = std::variant<RefuseTap, OpenBatchPage, OpenQuantityPage>;

// A batch-tracked product cannot be received as new stock; elsewhere it
// opens the batch page, except where a request or an order names products
// only. Stock is checked where stock leaves: stock out and transfer (and the
// batch page of every kind but the count).
TapDecision decideProductTap(const InventoryOperationMode& mode, const zt_core::Product& product);

bool isRequestStockOrCreatePOMode(const InventoryOperationMode& mode);

// The lines came from a purchase order, requisition or transfer: nothing may
// be added (by tap or scan) nor the lines changed.
bool catalogueLocked(const InventoryOperationMode& mode);

// The first page of the grid: 50 products in the stored sort order, from the
// inventory source (no bundles), zero stock shown, catalogue prices.
zt_data_source::LoadProductParam productQuery(std::optional<qint64> categoryId, std::optional<qint64> subCategoryId,
                                              std::optional<qint64> sortValue);

// The quantity page of a product: its cost (or the line's price), its stock,
// the kind's title; a count may count nothing.
WeighScaleParam weighScaleParamOf(const InventoryOperationMode& mode, const zt_core::Product& product,
                                  const std::optional<zt_core::CartItem>& line, const QString& title);
// The batch page of a product, with what the cart holds of each batch.
BatchVariantParam batchVariantParamOf(const zt_core::Product& product, std::map<qint64, double> cartQtyByVariant,
                                      std::optional<std::vector<zt_core::BatchVariant>> preloaded,
                                      const QString& title);

// ---- lines ----

// What an add flow chose for the line; none keeps the product's own.
struct InventoryLineChoice {
    std::optional<zt_core::MeasurementUnit> baseUnit;
    std::optional<zt_core::BatchVariant> batchVariant;
    std::optional<zt_core::MeasurementUnit> measurementUnit;
    std::optional<double> perUnitPrice;
    std::optional<double> updatePrice;
    double unitQty = 1;
};

// A line at cost: the prices are the product's cost price unless the flow
// gave its own; the product's taxes; never its selling price.
zt_core::CartItem inventoryLineOf(const zt_core::Product& product, const InventoryLineChoice& choice = {});

// A weigh result as a line: the quantity in the base unit when it makes at
// least one of it (1500 g -> 1.5 kg), else in the chosen unit; priced at the
// cost of one base unit.
InventoryLineChoice weighedLine(const add_flow::WeighResult& result);

// A batch returned by the batch page: what the cart holds of it plus what came
// back, priced at the variant's cost of one unit. A scanned batch comes back as
// 1 on a line of none, so scanning it again sets its line back to 1.
InventoryLineChoice batchLine(const zt_core::BatchVariant& variant, double inCart, double returned);

// ---- texts ----

// "3 Items (7 Qty)"; "No items" (the catalogue's count of none) for an empty cart.
QString cartSizeText(const cart::CartState& state, const zt_l10n::AppLocalizations& texts);
// What the count says before the first cart state: "<lines> items".
QString startCartSizeText(std::size_t lines);

// The grid tile's label of a product: the line's quantity in compact form and
// the unit's short text ("2 Kg"); empty when the cart has no line of it.
QString tileLabel(const cart::CartItemState* state, qint64 productId);
// The same for every product with a line, built once per cart state.
std::map<qint64, QString> tileLabels(const cart::CartItemState* state);

// A line's searchable text: its name, and " (<batch name>)" when it has one.
QString lineDisplayText(const zt_core::CartItem& line);
// Case-blind; an empty search matches every line.
bool lineMatches(const zt_core::CartItem& line, const QString& search);

// The bar's title: "<title> (<total in the store's currency>)".
QString summaryTitle(const QString& title, const zt_core::AmountDetail& amount, const QString& currency);

// The summary rows in order: items, cost, tax and, but for stock received
// against a requisition, the other hub ("Destination" or "Source").
std::vector<std::pair<QString, QString>> inventoryCartOptions(const InventoryOperationMode& mode,
                                                              const QString& cartQtyDisplay,
                                                              const zt_core::AmountDetail& amount,
                                                              const QString& currency,
                                                              const zt_l10n::AppLocalizations& texts);

// The page title of the kind, localised.
QString pageTitle(const InventoryOperationMode& mode, const zt_l10n::AppLocalizations& texts);

// What an add decision that this page does not carry out says.
QString notImplementedText(const char* stateName);

// ---- confirmation ----

enum class ConfirmAction { postStockTransaction, requestStock, createPurchaseOrder };

struct Confirmation {
    QString title;  // ends with "?"; empty: the purchase order's preview instead
    QString message;
    ConfirmAction action = ConfirmAction::postStockTransaction;
};
Confirmation confirmationOf(const InventoryOperationMode& mode, const zt_l10n::AppLocalizations& texts);

// What a confirmation posts: the lines of the cart as it is now with the
// priced view of exactly those lines.
struct NothingToPost {};
struct PostingRefused {
    QString message;
};
struct Posting {
    zt_core::AmountDetail amountDetail;
    zt_core::LineAmounts lineAmounts;
    std::vector<zt_core::CartItem> lines;
};
using PostingDecision = std::variant<NothingToPost, PostingRefused, Posting>;

// An empty cart posts nothing; a priced view that has not caught up with the
// cart (or failed) is refused with its reason, so what was confirmed is what
// is posted.
PostingDecision postingOf(const cart::CartState& state, const cart::CalculateCartCubit& priced);

}  // namespace rodi::inventory_operation
