// Master-data downloads: GET "v1/merchant/<store or chain>/<tail>", paged by
// the "limit" and "offset" headers where the client pages.

#include <algorithm>
#include <tuple>

#include <QUrl>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "zt_core/json/json_parse.h"

namespace backoffice_sim {

namespace {

using StoreView = Json (*)(const DemoData&, int storeId);
using ChainView = Json (*)(const DemoData&);

// Matches the first captured path segment as text, so it must be spelled exactly as the number
// prints: were the chain id 12, "12" would pass and "012" would not. A path without captures is
// refused rather than read out of range.
bool isChain(const QStringList& captures) {
    return !captures.isEmpty() && captures.first() == QString::number(DemoData::kChainId);
}

// A store-keyed download; an unknown store answers 404.
RouteHandler byStore(StoreView view) {
    // The view is held by value, as the handler is called long after byStore has returned.
    // storeIdOf gives 0 for a store it does not know, which is why 0 ends in 404 before any view
    // runs. A view sees the demo data and the store only; a route that must also reflect changes
    // kept in SimState needs a handler of its own, as the employees and getStoreInfo routes have.
    return [view](const SimRequest&, const QStringList& captures, SimState& state) {
        const int store = storeIdOf(captures, state);
        if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
        return jsonReply(view(state.data, store));
    };
}

// The chain-keyed twin of byStore: the path's segment must be the demo chain, and the view gets no
// id because there is only that one chain. Both wrappers take plain function pointers, so the
// lambdas passed to them cannot capture anything.
RouteHandler byChain(ChainView view) {
    return [view](const SimRequest&, const QStringList& captures, SimState& state) {
        if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
        return jsonReply(view(state.data));
    };
}

// The add flows' rows, when served, follow the generated ones.
qint64 addFlowRows(const SimState& state, const Json& (*rows)()) {
    // The list is passed as a function so that it is not built while the flag is off. The count is
    // signed because callers add it to qint64 totals and compare it with page offsets.
    return state.addFlowCatalogue ? static_cast<qint64>(rows().size()) : 0;
}
// Built on the first call and kept for the life of the program, so the returned reference stays
// valid and each page indexes the same list. Callers must treat it as fixed; the page arithmetic
// relies on its size not changing.
const Json& addFlowProductRows() {
    static const Json rows = DemoData::addFlowProducts();
    return rows;
}
// Kept the same way as the product rows; batch variants are counted apart, since their download
// has a total and a first added row of its own.
const Json& addFlowBatchRows() {
    static const Json rows = DemoData::addFlowBatchVariants();
    return rows;
}
// Rows [offset, end) of the add flows' list, whose first row is row `first` of the download.
void appendAddFlowRows(Json& list, const Json& rows, qint64 first, qint64 offset, qint64 end) {
    // Starts at whichever comes later, the page or the added list. With first 500, offset 490 and
    // end 503 it appends rows[0] to rows[2]; with offset 501 it starts at rows[1]. A page that
    // ends at or before `first` appends nothing. The caller must cap `end` at the download's
    // total, or the index runs past the list; with the add flows off that total equals `first`, so
    // the loop never runs.
    for (qint64 row = std::max(offset, first); row < end; ++row) list.push_back(rows[static_cast<size_t>(row - first)]);
}

// What a generated page's text depends on besides its rows.
QString catalogueOf(const SimState& state) {
    // Seed, product count, add flows, picture source and number of item switches, in that order:
    // seed 7 with 500 products, add flows on, pictures elsewhere and 3 switches gives
    // "7/500/1/0/3". Whatever else a page builder comes to read from the state has to be added
    // here, or two different pages would go by the same name.
    return QStringLiteral("%1/%2/%3/%4")
        .arg(state.data.seed())
        .arg(state.data.productCount())
        .arg(state.addFlowCatalogue ? 1 : 0)
        .arg(state.productImagesServedHere ? 1 : 0)
        + QStringLiteral("/%1").arg(state.itemSwitchCount);
}

// Where the back office says a product's picture is.
std::string productImageLocation(const SimRequest& request, const SimState& state, qint64 productId) {
    // The served address repeats the Host header of the request, so the client fetches pictures
    // under the same name and port it used to reach the simulator. Product 7 ends in
    // "/images/7.png" there and in "/7.png" otherwise.
    if (!state.productImagesServedHere) return "https://images.sellory.example/" + std::to_string(productId) + ".png";
    return "http://" + request.header("Host").toStdString() + "/images/" + std::to_string(productId) + ".png";
}

// Raises the generated counts by the add flows' rows, so that they agree with the totals the
// products and batch variant downloads page by. A change to either download's total has to be made
// here too.
Json storeProductStats(const SimState& state) {
    Json stats = state.data.productStats();
    stats["count"] = stats["count"].get<qint64>() + addFlowRows(state, addFlowProductRows);
    // Copied after the line above has raised the count, so the chain's figure includes the added
    // rows as well. The reverse order would leave the two apart whenever the add flows are on.
    stats["chainProductCount"] = stats["count"];
    stats["batchVariantCount"] = stats["batchVariantCount"].get<qint64>() + addFlowRows(state, addFlowBatchRows);
    return stats;
}

// Answers one page of a single list made of two parts: the generated products, then the add flows'
// rows. The text comes from state.productPages, which is given the catalogue string, the page
// bounds and a function that builds the body.
SimReply products(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (storeIdOf(captures, state) == 0) return errorReply(404, QStringLiteral("Store not found"));
    // `generated` is both the number of generated products and the position of the first added
    // row. With 500 generated and 3 added the total is 503, and a page at offset 490 with limit 20
    // holds rows 490 to 499 followed by the three added ones.
    const qint64 generated = state.data.productCount();
    const qint64 total = generated + addFlowRows(state, addFlowProductRows);
    const Page page = pageOf(request, total);
    // Pictures served here name this simulator's own address, so its pages are its own.
    const QString catalogue =
        catalogueOf(state) + (state.productImagesServedHere ? QString::fromLatin1(request.header("Host")) : QString());
    // The builder holds the locals by reference, so it may only run during this call and must not
    // be stored.
    return {200, state.productPages.text(catalogue, page.offset, page.limit, total, [&] {
                // Built in place: a list handed over in braces would be copied whole.
                Json body = Json::object();
                // The page is passed on without being cut at `generated`, unlike in batchVariants.
                // The added rows land in the right place only if this list ends with the last
                // generated product.
                body["productList"] = state.data.products(page.offset, page.limit);
                if (state.productImagesServedHere) {
                    for (Json& p : body["productList"])
                        p["imageLocation"] = productImageLocation(request, state, p["productID"].get<qint64>());
                }
                // Comes after the loop that rewrites picture addresses, so the added rows keep the
                // imageLocation they were defined with.
                appendAddFlowRows(body["productList"], addFlowProductRows(), generated, page.offset,
                                  std::min(total, page.offset + page.limit));
                // What the aggregator's item switch changed since.
                for (Json& p : body["productList"]) {
                    // Runs over the finished list, so a switch reaches added rows as well as
                    // generated ones. These values end up in the page's text, which is why
                    // catalogueOf includes itemSwitchCount. A product without a switch keeps the
                    // sellOnStore it came with.
                    const auto switched = state.itemSwitches.find(valueText(p, "productID").toLongLong());
                    if (switched != state.itemSwitches.end()) p["sellOnStore"] = switched->second;
                }
                body["storeLogID"] = 1;
                body["chainLogID"] = 1;
                for (const char* time : {"queryExecutionTime", "arrayConversionTime", "chainLogIDTime",
                                         "storeLogIDTime", "totalTime"}) {
                    // A floating-point zero, written to the JSON as 0.0 and not as the integer 0.
                    body[time] = 0.0;
                }
                return QByteArray::fromStdString(body.dump());
            })};
}

// Pages the chain's customers; no store is involved. "custCount" is the size of the whole list and
// "dataCount" the rows in this page, so on a last page that is only partly filled the second is
// smaller than the limit.
SimReply customers(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
    const Page page = pageOf(request, state.data.customerCount());
    Json list = state.data.customers(page.offset, page.limit);
    // The list download names a customer's id "custID" (the search says "customerID").
    for (Json& customer : list) customer["custID"] = customer["customerID"];
    // Taken before the list is moved into the reply. Braced initialisers are evaluated left to
    // right, so asking for the size at "dataCount" would read a list already emptied by "data" and
    // report 0.
    const auto inPage = static_cast<qint64>(list.size());
    return jsonReply({{"data", std::move(list)}, {"custCount", state.data.customerCount()},
                      {"dataCount", inPage}});
}

// The serial number is the last segment as the client escaped it; without one
// ("devices/") every device of the store answers.
SimReply deviceBySerial(const SimRequest&, const QStringList& captures, SimState& state) {
    // Any store the demo data knows may ask; the serial then narrows the answer. A serial that
    // matches nothing still answers 200, with an empty "devices" list.
    const int store = storeIdOf(captures, state);
    if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
    const QString serial = captures.size() > 1 ? QUrl::fromPercentEncoding(captures[1].toUtf8()) : QString();
    Json found = Json::array();
    // Each device is taken as a copy, because its serial may be replaced for this answer only.
    for (Json device : state.data.devices(store)) {
        // A terminal that registered the device is known by its own serial.
        const auto registered = state.registeredSerials.find(device["deviceID"].get<int>());
        // Must precede the comparison: once a device is registered it is found by the registered
        // serial and no longer by the one in the demo data.
        if (registered != state.registeredSerials.end()) device["serialNumber"] = registered->second;
        if (serial.isEmpty() || device["serialNumber"] == serial.toStdString()) found.push_back(device);
    }
    return jsonReply({{"status", 200}, {"devices", found}});
}

// Counters of both stores. With a "userID" header, the counters that user
// may take: their own, and the free ones (user 0) of the stores they work in,
// handed out under their id as the terminal keeps only the user's own. A
// client without a chain asks chain 0 ("chain or 0"), which has none.
SimReply storeCounters(const SimRequest& request, const QStringList& captures, SimState& state) {
    // Tested before isChain, which would turn chain 0 into a 404 where the client expects an empty
    // list.
    if (!captures.isEmpty() && captures.first() == u"0") return jsonReply({{"status", true}, {"data", Json::array()}});
    if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
    const QByteArray header = request.header("userID").trimmed();
    bool numeric = false;
    // An empty header and one that is not a number both give user 0, which is also the mark of a
    // free counter. The branches below therefore test header.isEmpty() and `numeric` and never
    // rely on the value alone: "abc" gets an empty list, not the free counters.
    const qint64 user = header.toLongLong(&numeric);
    QStringList stores;
    for (const DemoStaff& s : DemoData::staff()) {
        // Stays empty for a user who is not on the staff list, so such a user is offered no free
        // counter, only those already under their id.
        if (s.id == user) stores = s.storeList.split(u',');
    }
    Json all = Json::array();
    for (int store : {DemoData::kRetailStore, DemoData::kRestaurantStore}) {
        // A copy per counter, since a free one may get the user's id below without the demo data
        // changing.
        for (Json c : state.data.counters(store)) {
            if (header.isEmpty()) {
                all.push_back(std::move(c));
            } else if (numeric && c["userID"] == user) {
                // A user's own counter is given whatever stores they work in; the store list
                // limits the free counters only. A counter held by another user matches neither
                // branch and is left out.
                all.push_back(std::move(c));
            } else if (numeric && c["userID"] == 0 && stores.contains(QString::number(store))) {
                // For user 5 working in the retail store alone, a free retail counter goes out
                // with userID 5, while a free restaurant counter is withheld. Nothing is reserved
                // in the state, so another user asking next is offered the same counter.
                c["userID"] = user;
                all.push_back(std::move(c));
            }
        }
    }
    return jsonReply({{"status", true}, {"data", all}});
}

// Product images and batch variants are generated per product row, paged
// like the products.
SimReply productImages(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
    // Counts generated products only; the add flows' rows are not part of this download, so its
    // "count" can be lower than the one from productCount.
    const qint64 total = state.data.productCount();
    const Page page = pageOf(request, total);
    Json list = Json::array();
    // Capped at the total, so the last page is short and a page that starts beyond the end has no
    // rows.
    const qint64 end = std::min(total, page.offset + page.limit);
    for (qint64 row = page.offset; row < end; ++row) {
        const qint64 id = DemoData::productId(static_cast<int>(row));
        list.push_back({{"productID", id}, {"imageLocation", productImageLocation(request, state, id)}});
    }
    return jsonReply({{"count", total}, {"data", std::move(list)}});
}

// Built like products(): generated rows first, the add flows' after them, with the text held by
// state.batchVariantPages. No Host is added to the catalogue string, as these rows carry no
// picture address built from the request.
SimReply batchVariants(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
    // The generated count comes from the raw statistics, not from storeProductStats, which already
    // includes the added rows; using that would count them twice and shift where they begin.
    const qint64 generated = state.data.productStats()["batchVariantCount"].get<qint64>();
    const qint64 total = generated + addFlowRows(state, addFlowBatchRows);
    const Page page = pageOf(request, total);
    return {200, state.batchVariantPages.text(catalogueOf(state), page.offset, page.limit, total, [&] {
                Json list = Json::array();
                // Stops at `generated`, since batchVariant makes a row from its number alone. With
                // 50 generated, 5 added, offset 40 and limit 20, this loop gives rows 40 to 49 and
                // the append below gives 50 to 54.
                for (qint64 row = page.offset; row < std::min(generated, page.offset + page.limit); ++row) {
                    list.push_back(DemoData::batchVariant(row));
                }
                appendAddFlowRows(list, addFlowBatchRows(), generated, page.offset,
                                  std::min(total, page.offset + page.limit));
                Json body = Json::object();
                body["status"] = true;
                body["data"] = std::move(list);
                return QByteArray::fromStdString(body.dump());
            })};
}

// The chain is sent twice, in the path and in the body, and both must name the demo chain: a wrong
// path answers 404, a wrong body 400. The one terminal in the answer is fixed and does not depend
// on the state.
SimReply mappedTerminals(const SimRequest& request, const QStringList& captures, SimState&) {
    if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
    const Json body = bodyFields(request);
    if (fieldText(body, "chainID") != QString::number(DemoData::kChainId)) {
        return errorReply(400, QStringLiteral("chainID does not match the path"));
    }
    return jsonReply({{"status", true}, {"message", "OK"},
                      {"data", Json::array({{{"deviceID", 9001}, {"deviceName", "Card terminal"},
                                             {"deviceType", "EDC"}, {"serialNumber", "EDC-1"},
                                             {"storeID", DemoData::kRetailStore}, {"paymentProvider", 1}}})}});
}

SimReply languages(const SimRequest& request, const QStringList&, SimState&) {
    // English is in the answer whatever the body says; Hindi is added for India only. Json::array
    // makes this a list even though it holds a single object.
    Json list = Json::array({{{"code", "en"}, {"english", "English"}, {"nativeName", "English"}}});
    // The till sends its chain's country as stored ("India" for the demo chain) or as its code.
    const QString country = fieldText(bodyFields(request), "country").trimmed();
    if (country.compare(u"IN", Qt::CaseInsensitive) == 0 || country.compare(u"India", Qt::CaseInsensitive) == 0) {
        list.push_back({{"code", "hi"}, {"english", "Hindi"}, {"nativeName", "हिन्दी"}});
    }
    return jsonReply({{"status", true}, {"languages", std::move(list)}});
}

// The last order this store posted, from the stored orders.
SimReply lastOrder(const SimRequest&, const QStringList& captures, SimState& state) {
    const int store = storeIdOf(captures, state);
    if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
    // The reply grows from here: a store that has posted nothing gets its storeID alone, with
    // status 200, so the client has to treat the other fields as optional.
    Json last = {{"storeID", store}};
    if (const auto key = state.lastOrderKey.find(store); key != state.lastOrderKey.end()) {
        // Two lookups: the store leads to the key of its last order, and the key to the stored
        // order. If the order itself is no longer there, the reply stays at the storeID and does
        // not name an order it cannot describe.
        const auto stored = state.orders.find(key->second);
        if (stored != state.orders.end()) {
            // Parsed with exceptions off: an answer that is not JSON becomes a discarded value,
            // which is_object() rejects. The order id is still reported then, only without an
            // invoice number.
            const Json answer = Json::parse(stored->second.answer.toStdString(), nullptr, false);
            last["orderID"] = key->second.toStdString();
            // The null default makes a missing invoiceNumber fail the string test in the same way
            // as one of another type.
            if (answer.is_object() && answer.value("invoiceNumber", Json()).is_string()) {
                last["invoiceNo"] = answer["invoiceNumber"];
            }
            const Json& body = stored->second.body;
            // value() throws on anything but an object, so this relies on orders being stored with
            // an object as their body. A deviceID sent as text is left out, not converted.
            if (body.value("deviceID", Json()).is_number_integer()) last["deviceId"] = body["deviceID"];
        }
    }
    return jsonReply(last);
}

// Keyed by the device id: a device of the demo stores answers its store's
// configurations; any other id is taken for a terminal of the retail store,
// as the simulator has never registered every device a test names.
SimReply paymentDeviceConfig(const SimRequest&, const QStringList& captures, SimState& state) {
    const int device = captures.isEmpty() ? 0 : captures.first().toInt();
    // A demo device's id is its store's number followed by two digits, and integer division drops
    // those: device 1203 belongs to store 12, provided 12 is a store. An id that is not a number
    // reads as 0 and goes through the same test.
    const int store = state.data.isStore(device / 100) ? device / 100 : DemoData::kRetailStore;
    // A mapped device replaces the store's demo configurations.
    const auto mapped = state.mappedPaymentDevices.find(store);
    return jsonReply({{"status", true},
                      {"data", mapped != state.mappedPaymentDevices.end() ? mapped->second
                                                                          : state.data.paymentDeviceConfigs(store)}});
}

// The chain is in the path and the store in the JSON body, which is why this download is a POST
// and does not go through byStore.
SimReply tableLayout(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
    const Json body = zt_core::parseJsonText(request.body.toStdString());
    int store = 0;
    if (body.is_object() && body.contains("storeID")) {
        const Json& id = body["storeID"];
        // Takes the store as text or as a number: "12" and 12 both give 12. A missing id, text
        // that is no number or a value of another type leaves 0, which is passed on to
        // tableLayout() instead of being answered with an error here.
        store = id.is_string() ? QString::fromStdString(id.get<std::string>()).toInt()
                               : id.is_number_integer() ? id.get<int>() : 0;
    }
    return jsonReply({{"status", 200}, {"data", state.data.tableLayout(store)}});
}

}  // namespace

// Each "*" in a pattern becomes a capture, the first being the store or chain that the handlers
// check. The shape of "status" differs by route (200, true or absent) and is part of what each
// download answers, so it should not be made uniform.
void registerMasterDataRoutes(RouteTable& table) {
    table.add("GET", QStringLiteral("v1/merchant/*/productCount"),
              [](const SimRequest&, const QStringList& captures, SimState& state) {
                  if (storeIdOf(captures, state) == 0) return errorReply(404, QStringLiteral("Store not found"));
                  return jsonReply(storeProductStats(state));
              });
    table.add("GET", QStringLiteral("v1/merchant/*/productsTest"), products);
    // The view ignores its store: categories are the same for each store, and byStore only makes
    // sure that the store exists. Brands, charges and permissions work likewise.
    table.add("GET", QStringLiteral("v1/merchant/*/categories"), byStore([](const DemoData& d, int) {
                  return Json{{"categoryList", d.categories()}, {"subCategoryList", d.subCategories()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/brands"), byStore([](const DemoData& d, int) {
                  return Json{{"brandList", d.brands()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/chargeList"),
              byStore([](const DemoData& d, int) { return d.taxesAndCharges(); }));
    table.add("GET", QStringLiteral("v1/merchant/*/discounts"),
              [](const SimRequest&, const QStringList& captures, SimState& state) {
                  if (storeIdOf(captures, state) == 0) return errorReply(404, QStringLiteral("Store not found"));
                  // Local lists, so that the add flows' rows can be appended for this answer
                  // without growing the demo data from one request to the next. A discount and its
                  // product map are added under the same flag, as a map row without its discount
                  // would point at nothing.
                  Json masters = state.data.discounts();
                  Json maps = state.data.discountProductMaps();
                  if (state.addFlowCatalogue) {
                      for (const Json& row : DemoData::addFlowDiscounts()) masters.push_back(row);
                      for (const Json& row : DemoData::addFlowDiscountProductMaps()) maps.push_back(row);
                  }
                  return jsonReply(Json{{"discountMaster", std::move(masters)},
                                        {"discountProductMap", std::move(maps)},
                                        {"discountSlots", state.data.discountSlots()}});
              });
    table.add("GET", QStringLiteral("v1/merchant/*/employees"),
              [](const SimRequest&, const QStringList& captures, SimState& state) {
                  const int store = storeIdOf(captures, state);
                  if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
                  Json staff = state.data.employees(store);
                  for (Json& person : staff) {
                      // Warehouses assigned since the start are kept in the state by employee id
                      // and laid over the demo row here. An employee without an entry keeps the
                      // wareList the demo data gave.
                      const auto at = state.staffWarehouses.find(person.value("ID", 0));
                      if (at != state.staffWarehouses.end()) person["wareList"] = at->second.toStdString();
                  }
                  return jsonReply(Json{{"employeesList", std::move(staff)}});
              });
    table.add("GET", QStringLiteral("v1/merchant/*/getRoles"), byStore([](const DemoData& d, int) {
                  return Json{{"data", d.roles()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/permissions"), byStore([](const DemoData&, int) {
                  // The admin holds every right ("1,2,3,4"); the cashier billing alone.
                  // Real-time discounts are not open to everyone (inactive), so
                  // only an employee granted them may make one. The store's
                  // restrictions are listed too, inactive and given to nobody:
                  // a restriction missing from the list would bar everyone.
                  Json list = Json::array();
                  // The braced list needs all its tuples to be of one type: number, three texts,
                  // number. A new row has to keep that shape, with the last number an int and not
                  // a bool. `open` goes out as isActive, so 1 opens a right to everyone and 0
                  // limits it to employees who were granted it.
                  for (const auto& [id, name, shown, about, open] :
                       {std::tuple{1, "BILLING", "Billing", "Sell and take payments at the till", 1},
                        std::tuple{2, "MANAGE_DAY", "Manage day", "Open and close the business day", 1},
                        std::tuple{3, "MANAGE_REVERT_DAY", "Revert day", "Reopen a business day that was closed", 1},
                        std::tuple{4, "ENABLE_REALTIME_DISCOUNT", "Real-time discount",
                                   "Give a discount typed in at the till", 0},
                        std::tuple{5, "DISABLE_HOLD_ORDER", "Disable hold order", "Keeps a sale from being held", 0},
                        std::tuple{6, "DISABLE_DELETE_HOLD_ORDER", "Disable deleting a held order",
                                   "Keeps a held sale from being deleted", 0},
                        std::tuple{7, "DISABLE_REFUND_EXCEPT_CREDIT", "Refund by credit note only",
                                   "Money goes back as a credit note, never in cash", 0},
                        std::tuple{8, "ENABLE_STOCK_IN_THROUGH_REQUISITION_ONLY", "Stock in through requisitions only",
                                   "Stock is received only against a stock requisition", 0},
                        std::tuple{9, "ENABLE_STOCK_IN_THROUGH_TRANSFER_ONLY", "Stock in through transfers only",
                                   "Stock is received only against an incoming stock transfer", 0}}) {
                      list.push_back({{"permissionID", id}, {"permissionForOrg", "store"},
                                      {"permissionForInterface", "pos"}, {"permissionName", name},
                                      {"permissionDescription", about}, {"displayName", shown},
                                      {"isActive", open}});
                  }
                  return Json{{"permissionsList", std::move(list)}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/getStoreInfo"),
              [](const SimRequest&, const QStringList& captures, SimState& state) {
                  const int s = storeIdOf(captures, state);
                  if (s == 0) return errorReply(404, QStringLiteral("Store not found"));
                  Json found = Json::array();
                  // Works on copies, as the marketplace flag is set for this answer only and for
                  // the retail store alone; other stores keep the value they came with.
                  for (Json store : state.data.stores()) {
                      if (store["storeID"] != s) continue;
                      if (state.marketplaceIntegration && s == DemoData::kRetailStore) {
                          store["enableStoreUnicommerceIntegration"] = 1;
                      }
                      found.push_back(store);
                  }
                  Json reply{{"status", 200}, {"storeDetails", found}};
                  // The store's points programme rides on the same reply.
                  if (Json crm = state.data.crmDetails(s); state.loyaltyProgramme && !crm.empty()) {
                      crm[0]["loyaltyMode"] = state.loyaltyMode.toStdString();
                      reply["crmDetails"] = std::move(crm);
                  }
                  return jsonReply(reply);
              });
    table.add("GET", QStringLiteral("v1/merchant/*/devices/*"), deviceBySerial);
    // Listed separately for a request that ends in the slash; it yields one capture instead of
    // two, which deviceBySerial takes as a request for every device.
    table.add("GET", QStringLiteral("v1/merchant/*/devices/"), deviceBySerial);
    table.add("GET", QStringLiteral("v1/merchant/*/payments"), byStore([](const DemoData& d, int s) {
                  return Json{{"payments", d.tenders(s)}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/accounts"), byStore([](const DemoData& d, int s) {
                  return Json{{"accountsInformation", d.tenderAccounts(s)}};
              }));
    // An empty list under the expected key, so the client's download succeeds with nothing to
    // store. getVendors answers in the same manner.
    table.add("GET", QStringLiteral("v1/merchant/*/global"), byStore([](const DemoData&, int) {
                  return Json{{"globalTypeInformation", Json::array()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/lastorder"), lastOrder);
    table.add("GET", QStringLiteral("v1/merchant/*/getPaymentDeviceConfig"), paymentDeviceConfig);

    // The single chain is wrapped in Json::array so that "data" is a list, as it is in the
    // downloads with many rows.
    table.add("GET", QStringLiteral("v1/merchant/*/getChainInfo"), byChain([](const DemoData& d) {
                  return Json{{"status", 200}, {"data", Json::array({d.chain()})}, {"currency", Json::array()},
                              {"countryList", Json::array()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/getStoreListApp"), byChain([](const DemoData& d) {
                  return Json{{"status", 200}, {"data", d.stores()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/fetchStoreCounters"), storeCounters);
    table.add("GET", QStringLiteral("v1/merchant/*/productImagesUrl"), productImages);
    table.add("GET", QStringLiteral("v1/merchant/*/getProductsBatchVariants"), batchVariants);
    table.add("GET", QStringLiteral("v1/merchant/*/fetchChannels"), byChain([](const DemoData& d) {
                  return Json{{"status", true}, {"data", d.channels()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/getPriceListSummary"), byChain([](const DemoData& d) {
                  return Json{{"status", true}, {"data", d.priceLists()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/attributes"), byChain([](const DemoData& d) {
                  return Json{{"status", true}, {"data", d.customAttributes()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/getUnits"), byChain([](const DemoData& d) {
                  return Json{{"status", true}, {"data", d.measurementUnits()}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/getVendors"),
              byChain([](const DemoData&) { return Json{{"status", true}, {"data", Json::array()}}; }));
    table.add("GET", QStringLiteral("v1/merchant/*/fetchDepartmentsApp"), byChain([](const DemoData&) {
                  return Json{{"data", Json::array({{{"departmentID", 1}, {"departmentName", "Kitchen"},
                                                     {"departmentDescription", "Hot food"}, {"sortOrder", 1},
                                                     {"departmentType", "KITCHEN"},
                                                     {"categoryDepartment", Json::array()},
                                                     {"subCategoryDepartment", Json::array()},
                                                     {"productDepartrment", Json::array()},
                                                     {"departmentUserConfig", Json::array()},
                                                     {"departmentSalesOrderConfig", Json::array()}}})}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/modifierGroups"), byChain([](const DemoData& d) {
                  return Json{{"data", d.modifierGroups()}, {"status", true}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/modifierGroupsMap"), byChain([](const DemoData& d) {
                  return Json{{"data", d.modifierGroupMap()}, {"status", true}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/productModifiers"), byChain([](const DemoData& d) {
                  return Json{{"data", d.modifierProductMap()}, {"status", true}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/fetchGiftVoucher"), byChain([](const DemoData& d) {
                  return Json{{"status", true}, {"data", d.giftVouchers()}};
              }));
    // Each state under the keys a terminal stores ("id", "country", "shortCode"):
    // the address form lists a post office's state by its country's name.
    table.add("GET", QStringLiteral("v1/merchant/*/stateList"), byChain([](const DemoData&) {
                  return Json{{"stateList", Json::array({{{"id", 29}, {"stateName", "Karnataka"}, {"country", "India"},
                                                          {"shortCode", "KA"}, {"isActive", 1}}})},
                              {"country", "IN"}};
              }));
    // Read from the state and not from the demo data, so byChain does not fit and the chain check
    // is repeated here; getWarehouses does the same.
    table.add("GET", QStringLiteral("v1/merchant/*/getPrintReceiptSettingsInfoApp"),
              [](const SimRequest&, const QStringList& captures, SimState& state) {
                  if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
                  return jsonReply(Json{{"status", true}, {"data", state.receiptSettings}});
              });
    // remarkType sorts the reasons by where they are offered, and remarkTypeVal repeats it in each
    // row. The IDs run from 1 to 7 and must stay distinct when a reason is added.
    table.add("GET", QStringLiteral("v1/merchant/*/getRemarksApp"), byChain([](const DemoData&) {
                  return Json{{"status", true},
                              // The online orders' cancel and rejection reasons beside the order remark.
                              {"data", Json::array({{{"ID", 1}, {"remark", "Less spicy"}, {"remarkType", "ORDER"},
                                                     {"remarkTypeVal", "ORDER"}, {"isActive", 1}},
                                                    {{"ID", 2}, {"remark", "Item out of stock"},
                                                     {"remarkType", "ORDER_CANCEL"}, {"remarkTypeVal", "ORDER_CANCEL"},
                                                     {"isActive", 1}},
                                                    {{"ID", 3}, {"remark", "Customer asked to cancel"},
                                                     {"remarkType", "ORDER_CANCEL"}, {"remarkTypeVal", "ORDER_CANCEL"},
                                                     {"isActive", 1}},
                                                    {{"ID", 4}, {"remark", "Kitchen closed"},
                                                     {"remarkType", "URBANPIPER_CANCEL"},
                                                     {"remarkTypeVal", "URBANPIPER_CANCEL"}, {"isActive", 1}},
                                                    // A count's variance reasons.
                                                    {{"ID", 5}, {"remark", "Damaged"}, {"remarkType", "STOCK_VARIANCE"},
                                                     {"remarkTypeVal", "STOCK_VARIANCE"}, {"isActive", 1}},
                                                    {{"ID", 6}, {"remark", "Miscounted earlier"},
                                                     {"remarkType", "STOCK_VARIANCE"},
                                                     {"remarkTypeVal", "STOCK_VARIANCE"}, {"isActive", 1}},
                                                    // A stock out's reason.
                                                    {{"ID", 7}, {"remark", "Expired"}, {"remarkType", "STOCK_OUT"},
                                                     {"remarkTypeVal", "STOCK_OUT"}, {"isActive", 1}}})}};
              }));
    table.add("GET", QStringLiteral("v1/merchant/*/getWarehouses"),
              [](const SimRequest&, const QStringList& captures, SimState& state) {
                  if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
                  return jsonReply(Json{{"warehouseList", state.warehouses}});
              });
    table.add("POST", QStringLiteral("v1/merchant/*/getMappedPaymentTerminals"), mappedTerminals);
    table.add("POST", QStringLiteral("v1/merchant/*/billingConfig/getBillingConfigs"),
              [](const SimRequest&, const QStringList& captures, SimState& state) {
                  if (!isChain(captures)) return errorReply(404, QStringLiteral("Chain not found"));
                  // Configurations added to the state follow the demo ones in a local list.
                  // "total" is read after they are appended, so it always equals the number of
                  // rows sent; this download is not paged.
                  Json rows = state.data.salesOrderConfigs();
                  for (const Json& row : state.extraSalesOrderConfigs) rows.push_back(row);
                  return jsonReply(Json{{"status", true}, {"data", {{"rows", rows}, {"total", rows.size()}}}});
              });
    // The one path here without a merchant segment, so there is no chain to check and the handler
    // ignores its captures. It is also the only route entered with addOpen; the others use add.
    table.addOpen("POST", QStringLiteral("v2/merchant/fetchLanguages"), languages);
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
