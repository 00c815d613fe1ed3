// Sales orders, quotations and proforma invoices. What the terminal saves is
// kept by kind with a new id and listed back by the list calls; the detail,
// fulfilment and document calls answer from what was kept.

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// Keeps the body under `kind` with the next id written under `idKey`.
Json keepDocument(SimState& state, const QString& kind, const char* idKey, const char* prefix, Json body) {
    auto& kept = state.documents[kind];
    const std::string id = std::string(prefix) + std::to_string(kept.size() + 1);
    body[idKey] = id;
    kept.push_back(body);
    return body;
}

const Json* keptDocument(const SimState& state, const QString& kind, const char* idKey, const QString& id) {
    const auto it = state.documents.find(kind);
    if (it == state.documents.end()) return nullptr;
    for (const Json& document : it->second) {
        if (valueText(document, idKey) == id) return &document;
    }
    return nullptr;
}

Json keptList(const SimState& state, const QString& kind) {
    const auto it = state.documents.find(kind);
    return it == state.documents.end() ? Json::array() : Json(it->second);
}

SimReply salesOrders(const Json&, SimState& state) {
    return jsonReply({{"status", true}, {"data", keptList(state, QStringLiteral("salesOrder"))}});
}

SimReply salesOrderDetail(const Json& body, SimState& state) {
    const Json* order = keptDocument(state, QStringLiteral("salesOrder"), "salesOrderID", valueText(body, "salesOrderID"));
    if (!order) return errorReply(404, QStringLiteral("Sales order not found"));
    return jsonReply({{"status", true}, {"summary", *order}, {"items", Json::array()}});
}

SimReply createSalesOrder(const Json& body, SimState& state) {
    const Json kept = keepDocument(state, QStringLiteral("salesOrder"), "salesOrderID", "SO-", body);
    return jsonReply({{"status", true}, {"message", "Sales order created"}, {"data", {{"salesOrderID", kept["salesOrderID"]}}}});
}

SimReply fulfillments(const Json&, SimState& state) {
    return jsonReply({{"status", true}, {"rows", keptList(state, QStringLiteral("fulfillment"))}});
}

SimReply fulfillmentDetail(const Json& body, SimState& state) {
    const Json* kept =
        keptDocument(state, QStringLiteral("fulfillment"), "fulfillmentID", valueText(body, "fulfillmentID"));
    return jsonReply({{"status", true}, {"summary", kept ? *kept : Json::object()}, {"items", Json::array()}});
}

SimReply fulfillSalesOrder(const Json& body, SimState& state) {
    keepDocument(state, QStringLiteral("fulfillment"), "fulfillmentID", "F-", body);
    return statusOk("Fulfilment recorded");
}

SimReply invoiceSalesOrder(const Json& body, SimState& state) {
    if (!keptDocument(state, QStringLiteral("salesOrder"), "salesOrderID", valueText(body, "salesOrderID"))) {
        return errorReply(404, QStringLiteral("Sales order not found"));
    }
    return statusOk("Sales order invoiced");
}

SimReply salesOrderReturn(const Json&, SimState&) { return statusOk("Return recorded"); }

SimReply quotations(const Json&, SimState& state) {
    return jsonReply({{"status", true}, {"data", keptList(state, QStringLiteral("quotation"))}});
}

SimReply quotationDetail(const Json& body, SimState& state) {
    const Json* kept =
        keptDocument(state, QStringLiteral("quotation"), "salesQuotationID", valueText(body, "salesQuotationID"));
    return jsonReply({{"status", true}, {"summary", kept ? *kept : Json::object()}, {"items", Json::array()}});
}

SimReply createQuotation(const Json& body, SimState& state) {
    keepDocument(state, QStringLiteral("quotation"), "salesQuotationID", "SQ-", body);
    return statusOk("Quotation saved");
}

SimReply quotationSaved(const Json&, SimState&) { return statusOk("Quotation updated"); }

SimReply proformas(const Json&, SimState& state) {
    return jsonReply({{"status", true}, {"invoice", keptList(state, QStringLiteral("proforma"))}});
}

SimReply createProforma(const Json& body, SimState& state) {
    const Json kept = keepDocument(state, QStringLiteral("proforma"), "proformaInvoiceID", "PI-", body);
    return jsonReply({{"status", true},
                      {"PICreationReport", {{"status", "SUCCESS"}, {"proformaInvoiceID", kept["proformaInvoiceID"]},
                                            {"posDate", body.value("posDate", Json(""))}}}});
}

SimReply deleteProforma(const Json& body, SimState& state) {
    auto& kept = state.documents[QStringLiteral("proforma")];
    const QString id = valueText(body, "proformaInvoiceID");
    std::erase_if(kept, [&](const Json& document) { return valueText(document, "proformaInvoiceID") == id; });
    return statusOk("Proforma invoice deleted");
}

SimReply viewProforma(const SimRequest& request, const QStringList&, SimState&) {
    const QString id = valueText(bodyFields(request), "proformaInvoiceID");
    return jsonReply({{"status", true}, {"url", simDocumentUrl(request, QStringLiteral("pi"), id)}});
}

SimReply proformaMail(const Json&, SimState&) { return jsonReply({{"status", true}, {"message", "Sent"}}); }

SimReply stockForInvoice(const Json&, SimState&) { return jsonReply({{"status", true}, {"data", Json::array()}}); }

}  // namespace

void registerSalesDocumentRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    table.add("POST", m + "salesOrder/getSalesOrders", chainKeyed(salesOrders));
    table.add("POST", m + "salesOrder/getSalesOrderDetail", chainKeyed(salesOrderDetail));
    table.add("POST", m + "salesOrder/createSalesOrder", chainKeyed(createSalesOrder));
    table.add("POST", m + "salesOrder/getSalesOrderFulfillments", chainKeyed(fulfillments));
    table.add("POST", m + "salesOrder/getSalesOrderFulfillmentDetails", chainKeyed(fulfillmentDetail));
    table.add("POST", m + "salesOrder/fulfillSalesOrder", chainKeyed(fulfillSalesOrder));
    table.add("POST", m + "salesOrder/invoiceSalesOrder", chainKeyed(invoiceSalesOrder));
    table.add("POST", m + "salesOrder/createReturnSO", chainKeyed(salesOrderReturn));
    table.add("POST", m + "salesOrder/processReturnSO", chainKeyed(salesOrderReturn));
    table.add("POST", m + "salesOrder/getSalesQuotations", chainKeyed(quotations));
    table.add("POST", m + "salesOrder/getSalesQuotationDetail", chainKeyed(quotationDetail));
    table.add("POST", m + "salesOrder/createSalesQuotation", chainKeyed(createQuotation));
    table.add("POST", m + "salesOrder/updateSalesQuotation", chainKeyed(quotationSaved));
    table.add("POST", m + "salesOrder/updateSalesQuotationStatus", chainKeyed(quotationSaved));
    table.add("POST", m + "oldPIDetail", chainKeyed(proformas));
    table.add("POST", m + "PI", chainKeyed(createProforma));
    table.add("POST", m + "deletePI", chainKeyed(deleteProforma));
    table.add("POST", QStringLiteral("v1/merchant/viewPI"), viewProforma);
    table.add("POST", m + "sendPI", chainKeyed(proformaMail));
    table.add("POST", m + "checkStockInventoryForInvoice", chainKeyed(stockForInvoice));
}

}  // namespace backoffice_sim
