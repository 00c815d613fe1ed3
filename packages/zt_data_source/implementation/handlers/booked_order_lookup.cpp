/*
 * Asks the order detail endpoint whether an order or a refund is already booked, so that a lost
 * answer does not lead to a second booking. Both lookups go through fetchDetail, which separates
 * "no such order" from "could not ask" by a shared flag. An order is then compared by gross bill
 * and lines, a refund by its id in the order's list. For an order found booked, bookedOrderAnswer
 * builds the answer its lost post would have given, from the lookup and the sent body.
 */
#include "zt_data_source/implementation/handlers/booked_order_lookup.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/order/answers/order_detail_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/network/error_response.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

const QString kLookupTag = QStringLiteral("SyncEngine");

// A line as (product, quantity in thousandths), so 1 and 1.0 compare equal.
using LineKey = std::pair<qint64, qint64>;

qint64 thousandths(double value) { return std::llround(value * 1000.0); }

double numberOf(const zt_core::Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Ids may come as number or text: 12, 12.9 and "12" all give 12. An absent key, text that is no
// integer or another JSON type gives 0.
qint64 integerOf(const zt_core::Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end()) return 0;
    if (it->is_number()) return static_cast<qint64>(it->get<double>());
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toLongLong();
    return 0;
}

std::vector<LineKey> sentLines(const zt_core::Json& body) {
    std::vector<LineKey> lines;
    const auto list = body.find("productsList");
    if (list == body.end() || !list->is_array()) return lines;
    for (const zt_core::Json& line : *list) {
        if (!line.is_object()) continue;
        // The presence of "quantity" decides, not its value: if it is there but no number, the
        // line counts 0 and "quantityOrdered" is not tried.
        const double quantity = line.contains("quantity") ? numberOf(line, "quantity") : numberOf(line, "quantityOrdered");
        lines.emplace_back(integerOf(line, "productID"), thousandths(quantity));
    }
    // Sorted on both sides, so the order of lines does not matter. Lines are not merged: two lines
    // of one piece differ from one line of two.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Must build its keys as sentLines does, product first and quantity in thousandths, or equal sales
// would compare as different.
std::vector<LineKey> bookedLines(const zt_core::OrderDetailResponse& detail) {
    std::vector<LineKey> lines;
    for (const auto& line : detail.orderDetail) lines.emplace_back(line.productID, thousandths(line.quantityOrdered));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The detail, or none with `missing` set when the back office answered that
// it has no such order; none with `missing` clear when the lookup failed.
QCoro::Task<std::optional<zt_core::OrderDetailResponse>> fetchDetail(std::shared_ptr<zt_network::ApiService> api,
                                                                    qint64 chainId, QString orderId, QString storeId,
                                                                    std::shared_ptr<bool> missing) {
    constexpr int kNotFound = 404;
    try {
        zt_core::OrderDetailRequest request;
        request.orderID = std::move(orderId);
        request.storeID = std::move(storeId);
        auto call = api->fetchOrderDetail(chainId, request);
        zt_core::BaseResponse<zt_core::OrderDetailResponse> answer = co_await std::move(call);
        // A success without data falls through and counts as missing, as an error answer of 404
        // does; other failures leave the flag clear.
        if (answer.succeeded && answer.data) co_return std::move(*answer.data);
        *missing = answer.succeeded || (answer.errorResponse && answer.errorResponse->errorCode == kNotFound);
        co_return std::nullopt;
    } catch (const zt_core::ErrorResponse& e) {
        *missing = e.errorCode == kNotFound;
        // A 404 is an ordinary answer to this question, so only other errors are logged.
        if (!*missing) {
            zt_logging::LogEngine::instance().warning(
                QStringLiteral("The order lookup failed: ") + QString::fromUtf8(e.what()), kLookupTag);
        }
        co_return std::nullopt;
    } catch (const std::exception& e) {
        // The flag is not touched here and stays false, so callers read this failure as unknown.
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("The order lookup failed: ") + QString::fromUtf8(e.what()), kLookupTag);
        co_return std::nullopt;
    }
}

}  // namespace

QCoro::Task<BookedOrder> lookUpBookedOrder(std::shared_ptr<zt_network::ApiService> api, zt_core::Json orderBody) {
    // Starts as unknown, so each early return below that sets no match reports that the sale may
    // be booked.
    BookedOrder booked;
    const QString orderId = zt_core::MapParse::parseString(orderBody, "orderID");
    if (orderId.isEmpty() || !api) co_return booked;
    const QString storeId = QString::number(integerOf(orderBody, "storeID"));
    // Shared between both coroutines, so the flag outlives whichever frame ends first. It is read
    // only after the await, when fetchDetail has set it.
    const auto missing = std::make_shared<bool>(false);
    auto fetching = fetchDetail(api, integerOf(orderBody, "chainID"), orderId, storeId, missing);
    const std::optional<zt_core::OrderDetailResponse> detail = co_await std::move(fetching);
    if (!detail) {
        if (*missing) booked.match = BookedOrder::Match::notFound;
        co_return booked;
    }
    if (!detail->orderSummary) {
        booked.match = BookedOrder::Match::notFound;
        co_return booked;
    }
    const auto& summary = *detail->orderSummary;
    // A summary that names another order proves nothing about this one, so the match stays
    // unknown. An empty id is let through.
    if (!summary.orderID.isEmpty() && summary.orderID != orderId) co_return booked;
    const bool sameTotal = thousandths(summary.grossBill) == thousandths(numberOf(orderBody, "grossBill"));
    const bool sameLines = bookedLines(*detail) == sentLines(orderBody);
    // Both must agree: a gross bill of 100.00 on both sides with one line of 2 against one of 3 is
    // otherSale.
    booked.match = sameTotal && sameLines ? BookedOrder::Match::sameSale : BookedOrder::Match::otherSale;
    // Filled for otherSale too, so callers must check the match before they use the number as this
    // order's.
    booked.invoiceNumber = summary.invoiceNumber;
    booked.summary = zt_core::Json{{"orderID", orderId},
                                   {"invoiceNumber", summary.invoiceNumber},
                                   {"posDate", summary.posDate},
                                   {"netBill", summary.netBill},
                                   {"grossBill", summary.grossBill},
                                   {"payableAmount", summary.payableAmount},
                                   {"taxes", summary.taxes},
                                   {"discountTotalValue", summary.discountTotalValue}};
    co_return booked;
}

zt_core::OrderResponse bookedOrderAnswer(const BookedOrder& booked, const zt_core::Json& orderBody) {
    zt_core::Json report = zt_core::Json::object();
    report["status"] = "SUCCESS";
    report["orderId"] = zt_core::MapParse::parseString(orderBody, "orderID");
    report["posDate"] = zt_core::MapParse::parseString(orderBody, "posDate");
    report["billSettledTimeLocal"] = zt_core::MapParse::parseString(orderBody, "billSettledTimeLocal");
    report["timezone"] = zt_core::MapParse::parseString(orderBody, "timezone");
    zt_core::Json answer = zt_core::Json::object();
    answer["orderCreationReport"] = std::move(report);
    // The booked number wins; the one sent stands in only when the lookup gave none.
    answer["invoiceNumber"] = booked.invoiceNumber.isEmpty() ? zt_core::MapParse::parseString(orderBody, "invoiceNumber")
                                                             : booked.invoiceNumber;
    // A summary never filled in is no JSON object, so an empty one is sent in its place.
    answer["orderSummary"] = booked.summary.is_object() ? booked.summary : zt_core::Json::object();
    return zt_core::OrderResponse::fromJson(answer);
}

QCoro::Task<RefundLookup> lookUpRefund(std::shared_ptr<zt_network::ApiService> api, qint64 chainId,
                                       zt_core::Json request) {
    const QString orderId = zt_core::MapParse::parseString(request, "orderID");
    const QString refundId = zt_core::MapParse::parseString(request, "refundOrderID").trimmed();
    // Without both ids or a client the question cannot be asked, and notBooked would wrongly
    // invite a new post.
    if (orderId.isEmpty() || refundId.isEmpty() || !api) co_return RefundLookup::unknown;
    const auto missing = std::make_shared<bool>(false);
    // The store comes from "refundStoreID", not from the "storeID" that the order lookup reads.
    auto fetching = fetchDetail(api, chainId, orderId, QString::number(integerOf(request, "refundStoreID")), missing);
    const std::optional<zt_core::OrderDetailResponse> detail = co_await std::move(fetching);
    if (!detail) co_return *missing ? RefundLookup::notBooked : RefundLookup::unknown;
    if (!detail->orderSummary) co_return RefundLookup::notBooked;
    // The order's refunds are listed by their ids, comma-separated.
    for (const QString& booked : detail->orderSummary->refundOrderID.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Ids are compared whole and without blanks: in "R-1, R-12" the id "R-12" is found, while
        // "R-2" is not.
        if (booked.trimmed() == refundId) co_return RefundLookup::booked;
    }
    co_return RefundLookup::notBooked;
}

QCoro::Task<bool> lookUpBookedRefund(std::shared_ptr<zt_network::ApiService> api, qint64 chainId,
                                     zt_core::Json request) {
    auto looking = lookUpRefund(std::move(api), chainId, std::move(request));
    // co_await binds tighter than ==, so the awaited result is compared. Unknown becomes false
    // here; callers that must tell it from notBooked need lookUpRefund.
    co_return co_await std::move(looking) == RefundLookup::booked;
}

}  // namespace zt_data_source
