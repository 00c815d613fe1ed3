// Purchase orders, stock transactions and requisitions, their documents, the
// hubs and vendors of a source, the two product look-ups answered as plain
// maps; expenses are in expense_routes.cpp. Saved documents are kept by kind
// and numbered; the requisition reply echoes what was raised.

#include <cmath>
#include <optional>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/core/sim_state.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "tools/backoffice_sim/routes/stock_level_rows.h"

namespace backoffice_sim {

namespace {

qint64 keepNumbered(SimState& state, const QString& kind, Json body) {
    auto& kept = state.documents[kind];
    const auto id = static_cast<qint64>(kept.size()) + 1;
    body["ID"] = id;
    kept.push_back(std::move(body));
    return id;
}

// A repeat under a kept "Idempotency-Key" gets the first answer and saves
// nothing; another body under it is refused.
std::optional<SimReply> repeatedPurchaseOrder(const QString& key, const Json& body, SimState& state) {
    if (key.isEmpty()) return std::nullopt;
    const auto kept = state.purchaseOrderKeys.find(key);
    if (kept == state.purchaseOrderKeys.end()) return std::nullopt;
    if (kept->second.first != body) {
        return jsonReply({{"status", false}, {"message", "A different purchase order was already saved under this key"}});
    }
    return jsonReply(kept->second.second);
}

SimReply answerKept(const QString& key, const Json& body, SimState& state, Json answer) {
    if (!key.isEmpty()) state.purchaseOrderKeys[key] = {body, answer};
    return jsonReply(answer);
}

// A new order, numbered from 1.
SimReply createPurchaseOrder(const SimRequest& request, const Json& body, SimState& state) {
    const QString key = QString::fromUtf8(request.header("Idempotency-Key").trimmed());
    const QString keyed = key.isEmpty() ? QString() : QStringLiteral("create:") + key;
    if (auto repeat = repeatedPurchaseOrder(keyed, body, state)) return *repeat;
    const qint64 id = keepNumbered(state, QStringLiteral("purchaseOrder"), body);
    return answerKept(keyed, body, state,
                      {{"status", true}, {"message", "Purchase order saved"}, {"purchaseOrderID", id}});
}

// The order its "purchaseOrderID" names: a kept one is replaced in place
// (its number stays), a demo one is kept under the next number and listed
// in its place; any other id is refused.
SimReply updatePurchaseOrder(const SimRequest& request, const Json& body, SimState& state) {
    const QString key = QString::fromUtf8(request.header("Idempotency-Key").trimmed());
    const QString keyed = key.isEmpty() ? QString() : QStringLiteral("update:") + key;
    if (auto repeat = repeatedPurchaseOrder(keyed, body, state)) return *repeat;
    const QString id = valueText(body, "purchaseOrderID").trimmed();
    auto& kept = state.documents[QStringLiteral("purchaseOrder")];
    for (Json& order : kept) {
        if (valueText(order, "ID") == id && valueText(order, "purchaseOrderID").isEmpty()) {
            const Json number = order["ID"];
            order = body;
            order["ID"] = number;
            order.erase("purchaseOrderID");
            return answerKept(keyed, body, state,
                              {{"status", true}, {"message", "Purchase order updated"}, {"purchaseOrderID", number}});
        }
    }
    if (!id.isEmpty() && isDemoPurchaseOrder(id, state)) {
        keepNumbered(state, QStringLiteral("purchaseOrder"), body);
        return answerKept(keyed, body, state,
                          {{"status", true}, {"message", "Purchase order updated"}, {"purchaseOrderID", id.toStdString()}});
    }
    return jsonReply({{"status", false}, {"message", "Purchase order not found"}});
}

qint64 stockLineInt(const Json& line, const char* key, qint64 none) {
    const auto it = line.find(key);
    return it != line.end() && it->is_number_integer() ? it->get<qint64>() : none;
}

double stockLineNumber(const Json& line, const char* key) {
    const auto it = line.find(key);
    return it != line.end() && it->is_number() ? it->get<double>() : 0.0;
}

// A repeat under a booked key answers the booked document; another body
// under it is refused. A line that moves no stock is refused and books
// nothing. A count line that differs from the stock held comes back as a
// discrepancy with the stock held ("oldQuantity") and the count.
SimReply postStockTransaction(const Json& body, SimState& state) {
    const QString key = valueText(body, "idempotencyKey");
    if (!key.isEmpty()) {
        if (const auto booked = state.stockTransactionKeys.find(key); booked != state.stockTransactionKeys.end()) {
            if (booked->second.second != body) {
                return jsonReply({{"status", false},
                                  {"message", "A different stock transaction was already booked under this key"}});
            }
            const qint64 id = booked->second.first;
            const auto waiting = state.stockDiscrepancies.find(id);
            return jsonReply({{"status", true}, {"transactionID", id},
                              {"validationProducts", waiting == state.stockDiscrepancies.end() ? Json::array()
                                                                                                : Json(waiting->second)}});
        }
    }
    const Json lines = body.value("transactionProducts", Json::array());
    for (const Json& line : lines) {
        if (!line.is_object() || stockLineNumber(line, "quantity") <= 0) {
            return jsonReply({{"status", false}, {"message", "Every product needs a quantity above 0"}});
        }
    }
    const QString type = valueText(body, "transactionType");
    Json discrepant = Json::array();
    double totalQuantity = 0;
    for (const Json& line : lines) {
        const std::pair<qint64, qint64> at{stockLineInt(line, "productID", 0), stockLineInt(line, "batchVariantID", -1)};
        const double quantity = stockLineNumber(line, "quantity");
        totalQuantity += quantity;
        // A product no document has moved yet holds what the till was
        // given with the catalogue, so a count compares with the same stock.
        auto level = state.stockLevels.find(at);
        if (level == state.stockLevels.end()) {
            level = state.stockLevels.emplace(at, at.second < 0 ? catalogueHeldStock(at.first, state) : 0.0).first;
        }
        double& held = level->second;
        if (type == QLatin1String("STOCK_VALIDATION") && held != quantity) {
            discrepant.push_back({{"productID", at.first}, {"productName", line.value("productName", Json(""))},
                                  {"batchVariantID", at.second}, {"oldQuantity", held}, {"newQuantity", quantity},
                                  {"quantity", quantity}, {"remarks", ""}});
        }
        if (type == QLatin1String("STOCK_IN")) held += quantity;
        else if (type == QLatin1String("STOCK_TRANSFER") || type == QLatin1String("STOCK_WASTAGE")) held -= quantity;
        else if (type == QLatin1String("STOCK_VALIDATION")) held = quantity;
    }
    const qint64 id = keepNumbered(state, QStringLiteral("stockTransaction"), body);
    if (!key.isEmpty()) state.stockTransactionKeys[key] = {id, body};
    if (!discrepant.empty()) state.stockDiscrepancies[id] = discrepant;
    if (state.nextStockTransactionWithoutId) {
        state.nextStockTransactionWithoutId = false;
        return jsonReply({{"status", true}, {"validationProducts", Json::array()}});
    }
    return jsonReply({{"status", true}, {"transactionID", id}, {"validationProducts", discrepant},
                      {"ledgerResponseStock",
                       {{"ledgerSummaryArray", {{"totalItemCount", static_cast<qint64>(lines.size())},
                                                // The ledger counts whole units.
                                                {"totalItemQuantity", std::llround(totalQuantity)}}}}}});
}

// The remarks of a count's discrepancies: refused for a transaction that
// left none waiting and for a line without its remark; once accepted, the
// transaction waits no more.
SimReply remarks(const Json& body, SimState& state) {
    if (state.failNextValidationRemarks) {
        state.failNextValidationRemarks = false;
        return jsonReply({{"status", false}, {"message", "The remarks could not be saved, try again"}});
    }
    const auto id = body.value("transactionID", Json());
    const auto waiting = id.is_number_integer() ? state.stockDiscrepancies.find(id.get<qint64>())
                                                : state.stockDiscrepancies.end();
    if (waiting == state.stockDiscrepancies.end()) {
        return jsonReply({{"status", false}, {"message", "Stock transaction not found"}});
    }
    for (const Json& line : body.value("validationProducts", Json::array())) {
        if (!line.is_object() || valueText(line, "remarks").trimmed().isEmpty()) {
            return jsonReply({{"status", false}, {"message", "Every discrepant product needs a remark"}});
        }
    }
    state.stockDiscrepancies.erase(waiting);
    return statusOk("Remarks saved");
}

// Kept and numbered; a repeat under a kept "Idempotency-Key" gets the first
// answer and raises nothing, another body under it is refused.
SimReply raiseRequisition(const SimRequest& request, const Json& body, SimState& state) {
    const QString key = QString::fromUtf8(request.header("Idempotency-Key").trimmed());
    if (!key.isEmpty()) {
        if (const auto kept = state.requisitionKeys.find(key); kept != state.requisitionKeys.end()) {
            if (kept->second.first != body) {
                return jsonReply({{"status", false},
                                  {"message", "A different stock requisition was already raised under this key"}});
            }
            return jsonReply(kept->second.second);
        }
    }
    const qint64 id = keepNumbered(state, QStringLiteral("requisition"), body);
    Json echo = body;
    if (!echo.contains("requisitionProducts") || !echo["requisitionProducts"].is_array()) {
        echo["requisitionProducts"] = Json::array();
    }
    if (!echo.contains("totalCost") || !echo["totalCost"].is_number()) echo["totalCost"] = 0.0;
    echo["requisitionID"] = id;
    const Json answer{{"status", true},
                      {"requisitionID", id},
                      {"requisitionDetail", Json::array()},
                      {"requisitionSummary",
                       {{"requisitionID", id},
                        {"fulfillmentSourceType", body.value("fulfillmentSourceType", Json(""))},
                        {"totalItemNumber", body.value("totalItemNumber", Json(0))}}},
                      {"dataArray", echo}};
    if (!key.isEmpty()) state.requisitionKeys[key] = {body, answer};
    return jsonReply(answer);
}

// The vendors linked to the asked place; an unknown one has none.
SimReply sourceVendors(const Json& body, SimState& state) {
    const QString at = valueText(body, "sourceType") + QLatin1Char(':') + valueText(body, "sourceID");
    const auto linked = state.sourceVendors.find(at);
    return jsonReply({{"status", true}, {"data", linked == state.sourceVendors.end() ? Json::array() : linked->second}});
}

SimReply documentUrl(const Json& body, SimState&) {
    const QString id = valueText(body, "transactionID").isEmpty() ? valueText(body, "requisitionID")
                                                                  : valueText(body, "transactionID");
    return jsonReply({{"status", true}, {"url", "https://documents.sellory.example/stock/" + id.toStdString() + ".pdf"}});
}

// The asked store's rule; a store without one answers an empty list.
SimReply transferRules(const Json& body, SimState& state) {
    const QString source = valueText(body, "sourceID");
    const auto rule = state.transferRules.find(source);
    if (rule == state.transferRules.end()) return jsonReply({{"status", true}, {"data", Json::array()}});
    return jsonReply({{"status", true},
                      {"data", Json::array({{{"sourceID", body.value("sourceID", Json("11"))},
                                             {"configType", "STORE"},
                                             {"destinationStoreIDs", rule->second.first.toStdString()},
                                             {"destinationWarehouseIDs", rule->second.second.toStdString()}}})}});
}

// The two look-ups that the terminal reads as plain maps.
// A product the catalogue does not know (an id below 1) has no group: the
// back office answers that with a bare empty list.
SimReply productGroup(const Json& body, SimState& state) {
    if (!body.contains("productID")) return errorReply(400, QStringLiteral("productID missing"));
    if (!body["productID"].is_number_integer() || body["productID"].get<qint64>() < 1) return jsonReply(Json::array());
    const qint64 product = body["productID"].get<qint64>();
    if (auto rows = catalogueProductGroup(product, state)) return jsonReply(*rows);
    return jsonReply({{"status", true}, {"productID", product},
                      {"data", Json::array({{{"batchVariantID", product * 100 + 1}, {"batchVariantName", " 500 g "},
                                             {"inventory", 4}, {"sku", " SKU-1 "}},
                                            {{"batchVariantID", product * 100 + 2}, {"variantName", "1 kg"},
                                             {"currentInventory", 2.7}, {"sku", "  "}}})}});
}

SimReply storeInventory(const Json& body, SimState& state) {
    if (!body.contains("productID")) return errorReply(400, QStringLiteral("productID missing"));
    // The stock of other stores is told only to a named user.
    if (!body.contains("userName") || !body["userName"].is_string() || body["userName"].get<std::string>().empty()) {
        return errorReply(401, QStringLiteral("userName missing"));
    }
    if (body["productID"].is_number_integer()) {
        std::optional<qint64> variant;
        if (body.contains("batchVariantID") && body["batchVariantID"].is_number_integer()) {
            variant = body["batchVariantID"].get<qint64>();
        }
        if (auto rows = catalogueStoreInventory(body["productID"].get<qint64>(), variant, state)) return jsonReply(*rows);
    }
    // The restaurant's row gives its stock under the older key only.
    return jsonReply({{"status", true}, {"total", 15},
                      {"data", Json::array({{{"storeID", DemoData::kRetailStore}, {"storeName", "Demo Retail"},
                                             {"inventory", 12}, {"incomingInventory", 0}, {"outgoingInventory", 0}},
                                            {{"storeID", DemoData::kRestaurantStore}, {"storeName", "Demo Restaurant"},
                                             {"currentInventory", 3}}})}});
}

}  // namespace

void registerInventoryRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    registerPurchaseOrderListRoutes(table);
    registerStockSourceRoutes(table);
    table.add("POST", m + "purchaseOrder", chainKeyedRequest(createPurchaseOrder));
    table.add("POST", m + "updatePurchaseOrder", chainKeyedRequest(updatePurchaseOrder));
    table.add("POST", m + "stockTransaction", chainKeyed(postStockTransaction));
    table.add("POST", m + "updateValidationRemarks", chainKeyed(remarks));
    table.add("POST", m + "stockRequisition", chainKeyedRequest(raiseRequisition));
    table.add("POST", m + "stockRequisitionFile", chainKeyed(documentUrl));
    table.add("POST", m + "stockTransactionFile", chainKeyed(documentUrl));
    table.add("POST", m + "getSourceVendorsListApp", chainKeyed(sourceVendors));
    table.add("POST", m + "fetchStockTransferRuleApp", chainKeyed(transferRules));
    table.add("POST", m + "fetchProductGroupForSingleItem", chainKeyed(productGroup));
    table.add("POST", m + "getStoreBatchVariantInventory", chainKeyed(storeInventory));
    registerExpenseRoutes(table);
}

}  // namespace backoffice_sim
