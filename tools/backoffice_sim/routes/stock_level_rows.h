#pragma once

// The stock level report of a store and the two stock sheets of a product,
// read from the demo catalogue: what "inventoryLevel",
// "fetchProductGroupForSingleItem" and "getStoreBatchVariantInventory"
// answer for a product or store the catalogue knows.

#include <optional>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/core/sim_state.h"

namespace backoffice_sim {

// "variantList": a row per catalogue variant for the asked "sourceID" (store
// 11 at the catalogue's stock, store 12 at a smaller one with zero and
// negative rows), none for any other place; `generatedStockLevelRows` rows
// when that is above 0.
SimReply stockLevelReport(const Json& body, SimState& state);
// The batch variants of a catalogue product, with three more rows: stock as
// the text "7" and as "7.5", and a variant without names. None for a product
// the catalogue does not know.
std::optional<Json> catalogueProductGroup(qint64 productId, const SimState& state);
// The product's (or variant's) stock in the two stores, the second as a
// text; none for a product the catalogue does not know.
// The stock the catalogue download gives the retail store's till for a
// product (all its rows together), which the back office holds until a
// booked document moves it; 0 for a product the catalogue does not know.
double catalogueHeldStock(qint64 productId, const SimState& state);
std::optional<Json> catalogueStoreInventory(qint64 productId, std::optional<qint64> batchVariantId,
                                            const SimState& state);

}  // namespace backoffice_sim
