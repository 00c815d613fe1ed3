#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/json.h"

namespace backoffice_sim {

class RouteTable;
struct SimRequest;
struct SimReply;
struct SimState;

// One function per endpoint area; a new area adds a file and a line in
// registerAllRoutes.
void registerAuthRoutes(RouteTable& table);
// The application update's check and download (registered by the above).
void registerAppUpdateRoutes(RouteTable& table);
void registerMasterDataRoutes(RouteTable& table);
void registerOrderRoutes(RouteTable& table);
// The order history and the order search (called by registerOrderRoutes).
void registerOrderHistoryRoutes(RouteTable& table);
// The cash of a shift: till movements, the shift's details, the last close.
void registerShiftCashRoutes(RouteTable& table);
// The sibling product's merchant API ("tavoro/"), the Pine Labs cloud
// ("terminal/") and the postal PIN-code service ("postal/api/"), under the
// prefixes of the dev environment's base URLs.
void registerThirdPartyRoutes(RouteTable& table);
// The video platform's data API: the guide playlists' items
// ("youtube/v3/playlistItems"), registered by the above.
void registerVideoRoutes(RouteTable& table);
// The sibling product's payment rails, fee breakdown, USSD banks, balance and
// history export (a life cycle per payment request), registered by the above.
void registerTavoroRailRoutes(RouteTable& table);
// A refusal (401) unless the request carries a live sibling token.
std::optional<SimReply> tavoroSessionRefusal(const SimRequest& request, SimState& state);
// Customers and credit, sales documents, inventory and expenses, online orders
// and marketplaces, reports, printers.
void registerCustomerRoutes(RouteTable& table);
void registerSalesDocumentRoutes(RouteTable& table);
void registerInventoryRoutes(RouteTable& table);
// The purchase orders of a device and range of days (registered by the above).
void registerPurchaseOrderListRoutes(RouteTable& table);
// Whether "purchaseOrderID" names one of the list's demo or generated orders.
bool isDemoPurchaseOrder(const QString& purchaseOrderId, const SimState& state);
// The expense categories and the expenses kept by their "expenseOrderID"
// (registered by registerInventoryRoutes).
void registerExpenseRoutes(RouteTable& table);
// The purchase orders, vendor bills, transfers and requisitions stock is
// received against, by their id (registered by registerInventoryRoutes).
void registerStockSourceRoutes(RouteTable& table);
void registerOnlineOrderRoutes(RouteTable& table);
// A marketplace order's tracking record, invoices and shipping label.
void registerMarketplaceLabelRoutes(RouteTable& table);
// An online order the back office holds: true for the aggregator's, none
// for an id it does not know.
std::optional<bool> simOnlineOrderIsAggregator(const SimState& state, const QString& id);
// Its status now (empty for an unknown id), and the status its sale gives
// it: "INVOICED", the aggregator's "DISPATCHED".
QString onlineOrderStatusNow(const SimState& state, const QString& id);
void markOnlineOrderBilled(SimState& state, const QString& id);
// A new aggregator order of the store, kept as arrived: two lines of plain
// catalogue products (two of one, one of another). Answers
// the realtime payload that announces it ("summary" and "items").
zt_core::Json arrivingOnlineOrder(SimState& state, qint64 storeId);
// A new order of the store from the marketplace's order-management service,
// kept as arrived and listed among the web store's orders "PLACED": two
// lines of plain catalogue products (two of one, one of another), a
// tracking record with its shipping package code. Answers its id ("OPI-M<n>").
QString arriveMarketplaceOrder(SimState& state, qint64 storeId);
bool simIsArrivedMarketplaceOrder(const SimState& state, const QString& id);
void registerReportRoutes(RouteTable& table);
void registerPrinterRoutes(RouteTable& table);
// The payment terminals' life cycles, the terminal mapping and the wallet history.
void registerPaymentRoutes(RouteTable& table);

// The download links of exported files ("files/<name>"): open, since a link
// carries no bearer token.
void registerDownloadRoutes(RouteTable& table);

void registerAllRoutes(RouteTable& table);

}  // namespace backoffice_sim
