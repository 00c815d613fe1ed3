// The back office's reports (daily sales summary, sales by employee, entity
// and product, stock level and movement, the manufacturer filter, the e-mailed
// report), all chain-keyed, and this device's printers: the download keyed by
// the device id, the configurations and changes by the chain.

#include "zt_core/models/catalogue/manufacturer_response.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/peripherals/get_printer_response.h"
#include "zt_core/models/peripherals/printer_configuration_response.h"
#include "zt_core/models/peripherals/printer_requests.h"
#include "zt_core/models/report/email_report_request.h"
#include "zt_core/models/report/email_report_response.h"
#include "zt_core/models/report/employee_sales_report.h"
#include "zt_core/models/report/entity_wise_sales_report.h"
#include "zt_core/models/report/product_sales_report.h"
#include "zt_core/models/report/sales_summary_report.h"
#include "zt_core/models/report/stock_level_report.h"
#include "zt_core/models/report/stock_movement_report.h"
#include "zt_network/data/network/api_provider_send.h"

namespace zt_network {

using namespace zt_core;

// Report queries and printer changes are each a single request through send, and the filters of a
// report travel in the JSON body while the path holds only the id. Reports are read with POST, so
// the verb does not show whether a call changes anything; the two printer reads are GETs. Nothing
// is cached here: after a printer is added, changed or deleted, a caller that needs the full list
// has to fetch it again. Tails are fixed literals with uneven spelling and must be kept letter for
// letter.
ApiService::Reply<SalesSummaryResponse> ApiProvider::getSalesSummary(qint64 chainId,
                                                                     const SalesSummaryRequest& request) {
    return send<SalesSummaryResponse>(kPost, apiPath(PathId::of(chainId), u"getDSR"), request.toJson());
}

ApiService::Reply<EmployeeSalesResponse> ApiProvider::getEmployeeWiseSales(qint64 chainId,
                                                                           const EmployeeSalesRequest& request) {
    return send<EmployeeSalesResponse>(kPost, apiPath(PathId::of(chainId), u"employeeSalesApp"), request.toJson());
}

ApiService::Reply<EntityWiseSalesResponse> ApiProvider::getEntityWiseSales(qint64 chainId,
                                                                           const EntitySalesRequest& request) {
    // Upper-case "APP" here, unlike the other report tails.
    return send<EntityWiseSalesResponse>(kPost, apiPath(PathId::of(chainId), u"entityWiseSalesAPP"), request.toJson());
}

// The method says product-wise sales, the answer type says product summary and the tail
// productSales; the template argument decides which model the caller gets.
ApiService::Reply<ProductSummaryResponse> ApiProvider::getProductWiseSales(qint64 chainId,
                                                                           const ProductSalesRequest& request) {
    return send<ProductSummaryResponse>(kPost, apiPath(PathId::of(chainId), u"productSalesApp"), request.toJson());
}

// Takes the SourceVendorRequest, whose name does not mention stock, and its tail speaks of
// inventory, so neither is found by a search for the method's name.
ApiService::Reply<StockLevelResponse> ApiProvider::getStockLevel(qint64 chainId, const SourceVendorRequest& request) {
    return send<StockLevelResponse>(kPost, apiPath(PathId::of(chainId), u"inventoryLevel"), request.toJson());
}

ApiService::Reply<StockMovementResponse> ApiProvider::getStockMovement(qint64 chainId,
                                                                       const StockMovementRequest& request) {
    return send<StockMovementResponse>(kPost, apiPath(PathId::of(chainId), u"stockMovementApp"), request.toJson());
}

// The chain id is the only input, so there is no request model to fill.
ApiService::Reply<ManufacturerResponse> ApiProvider::getManufacturerData(qint64 chainId) {
    // A POST with no body at all, not an empty object.
    return send<ManufacturerResponse>(kPost, apiPath(PathId::of(chainId), u"fetchManufacturersApp"));
}

// Answers with a model of its own and not with report rows; a caller that wants to show the
// figures uses the queries above.
ApiService::Reply<EmailReportResponse> ApiProvider::emailReport(qint64 chainId, const EmailReportRequest& request) {
    return send<EmailReportResponse>(kPost, apiPath(PathId::of(chainId), u"mailRTP"), request.toJson());
}

// The only call here keyed by a text. As with the cloud terminal's chain, an empty id makes no
// path, so the device id must be known before the printers are asked for.
ApiService::Reply<GetPrinterResponse> ApiProvider::getPrinters(const QString& deviceId) {
    return send<GetPrinterResponse>(kGet, apiPath(PathId::of(deviceId), u"getPrinters"));
}

// Needs the chain id, not the device id given to getPrinters. The parameter types differ, so the
// two cannot be swapped unnoticed.
ApiService::Reply<PrinterConfigurationResponse> ApiProvider::getPrinterConfigs(qint64 chainId) {
    return send<PrinterConfigurationResponse>(kGet, apiPath(PathId::of(chainId), u"getPrinterConfigs"));
}

// Adding and updating share both the request and the answer type. Only the tail tells them apart,
// so an edit sent through this method is posted as a creation.
ApiService::Reply<PrinterResponse> ApiProvider::addPrinter(qint64 chainId, const PrinterRequest& request) {
    return send<PrinterResponse>(kPost, apiPath(PathId::of(chainId), u"createPrinter"), request.toJson());
}

ApiService::Reply<PrinterResponse> ApiProvider::updatePrinter(qint64 chainId, const PrinterRequest& request) {
    return send<PrinterResponse>(kPost, apiPath(PathId::of(chainId), u"updatePrinter"), request.toJson());
}

// A POST like the other changes, not an HTTP DELETE: the printer is named in the body and the path
// holds only the chain. The answer is generic and brings no printer data back.
ApiService::Reply<GenericApiResponse> ApiProvider::deletePrinter(qint64 chainId, const DeletePrinterRequest& request) {
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"deletePrinter"), request.toJson());
}

}  // namespace zt_network
