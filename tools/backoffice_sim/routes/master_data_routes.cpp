// Master-data downloads: GET "v1/merchant/<store or chain>/<tail>", paged by
// the "limit" and "offset" headers where the client pages.

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

using StoreView = Json (*)(const DemoData&, int storeId);
using ChainView = Json (*)(const DemoData&);

bool isChain(const QStringList& captures) {
    return !captures.isEmpty() && captures.first() == QString::number(DemoData::kChainId);
}

// A store-keyed download; an unknown store answers 404.
RouteHandler byStore(StoreView view) {
    return [view](const SimRequest&, const QStringList& captures, SimState& state) {
        const int store = storeIdOf(captures, state);
        if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
        return jsonReply(view(state.data, store));
    };
}

RouteHandler byChain(ChainView view) {
    return [view](const SimRequest&, const QStringList& captures, SimState& state) {
        if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
        return jsonReply(view(state.data));
    };
}

SimReply products(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (storeIdOf(captures, state) == 0) return errorReply(404, QStringLiteral("Store not found"));
    const Page page = pageOf(request, state.data.productCount());
    return jsonReply({{"productList", state.data.products(page.offset, page.limit)},
                      {"storeLogID", 1}, {"chainLogID", 1}, {"queryExecutionTime", 0.0},
                      {"arrayConversionTime", 0.0}, {"chainLogIDTime", 0.0},
                      {"storeLogIDTime", 0.0}, {"totalTime", 0.0}});
}

SimReply customers(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
    const Page page = pageOf(request, state.data.customerCount());
    Json list = state.data.customers(page.offset, page.limit);
    const auto inPage = static_cast<qint64>(list.size());
    return jsonReply({{"data", std::move(list)}, {"custCount", state.data.customerCount()},
                      {"dataCount", inPage}});
}

SimReply deviceBySerial(const SimRequest&, const QStringList& captures, SimState& state) {
    const int store = storeIdOf(captures, state);
    if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
    Json found = Json::array();
    for (const Json& device : state.data.devices(store)) {
        if (captures.size() > 1 && device["serialNumber"] == captures[1].toStdString()) {
            found.push_back(device);
        }
    }
    return jsonReply({{"status", 200}, {"data", found}});
}

SimReply tableLayout(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    int store = 0;
    if (body.is_object() && body.contains("storeID")) {
        const Json& id = body["storeID"];
        store = id.is_string() ? QString::fromStdString(id.get<std::string>()).toInt()
                               : id.is_number_integer() ? id.get<int>() : 0;
    }
    return jsonReply({{"status", 200}, {"data", state.data.tableLayout(store)}});
}

}  // namespace

void registerMasterDataRoutes(RouteTable& table) {
    table.add("GET", QStringLiteral("v1/merchant/*/productCount"),
              byStore([](const DemoData& d, int) { return d.productStats(); }));
    table.add("GET", QStringLiteral("v1/merchant/*/productsTest"), products);
    table.add("GET", QStringLiteral("v1/merchant/*/categories"), byStore([](const DemoData& d, int) {
                  return Json{{"categoryList", d.categories()}, {"subCategoryList", Json::array()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/brands"), byStore([](const DemoData& d, int) {
                  return Json{{"brandList", d.brands()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/chargeList"),
              byStore([](const DemoData& d, int) { return d.taxesAndCharges(); }));
    table.add("GET", QStringLiteral("v1/merchant/*/discounts"), byStore([](const DemoData& d, int) {
                  return Json{{"discountMaster", d.discounts()},
                              {"discountProductMap", Json::array()},
                              {"discountSlots", Json::array()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/employees"), byStore([](const DemoData& d, int s) {
                  return Json{{"employeesList", d.employees(s)}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/getRoles"), byStore([](const DemoData& d, int) {
                  return Json{{"data", d.roles()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/getStoreInfo"), byStore([](const DemoData& d, int s) {
                  Json found = Json::array();
                  for (const Json& store : d.stores()) {
                      if (store["storeID"] == s) found.push_back(store);
                  }
                  return Json{{"status", 200}, {"data", found}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/devices/*"), deviceBySerial);

    table.add("GET", QStringLiteral("v1/merchant/*/getChainInfo"), byChain([](const DemoData& d) {
                  return Json{{"status", 200}, {"data", d.chain()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/getStoreListApp"), byChain([](const DemoData& d) {
                  return Json{{"status", 200}, {"data", d.stores()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/fetchStoreCounters"), byChain([](const DemoData& d) {
                  Json all = d.counters(DemoData::kRetailStore);
                  for (const Json& c : d.counters(DemoData::kRestaurantStore)) all.push_back(c);
                  return Json{{"status", 200}, {"data", all}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/customerInfoApp"), customers);
    table.add("GET", QStringLiteral("v1/merchant/*/modifiers"), byChain([](const DemoData& d) {
                  return Json{{"data", d.modifiers()}, {"status", true}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/fetchProductBundlesApp"),
              byChain([](const DemoData& d) { return Json{{"status", 200}, {"data", d.bundles()}}; }));
    table.add("GET", QStringLiteral("v1/merchant/*/getHSNCodeListIndia"),
              byChain([](const DemoData& d) { return Json{{"data", d.hsnCodes()}}; }));
    table.add("GET", QStringLiteral("v1/merchant/*/getHSNCodeTaxSlabMapping"),
              byChain([](const DemoData& d) { return Json{{"data", d.hsnTaxSlabs()}}; }));
    table.add("POST", QStringLiteral("v1/merchant/*/getTableLayout"), tableLayout);
}

}  // namespace backoffice_sim
