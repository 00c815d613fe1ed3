#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"

namespace zt_core {
struct OrderResponse;
}
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// What the back office holds under the id of a post whose answer was a
// refusal or never came. A back office may book an order and lose the
// answer, or refuse a known id instead of answering it again, so a failure
// is reported only once the order is known not to be booked.
struct BookedOrder {
    enum class Match {
        unknown,    // the lookup itself failed: the sale may be booked
        sameSale,   // booked: the same total and the same lines
        otherSale,  // the id holds a different sale (a counter reset)
        notFound,   // the back office answered that it holds no such order
    };
    Match match = Match::unknown;
    QString invoiceNumber;          // the booked invoice number, when given
    zt_core::Json summary;          // the booked order's summary as answered
};

// Looks the order of this body (the order's JSON, "orderID", "chainID",
// "storeID", "grossBill" and "productsList" read) up through the order
// detail endpoint. Never throws: a lookup that fails is unknown; only an
// answer of 404 (or one without a summary) is not found.
QCoro::Task<BookedOrder> lookUpBookedOrder(std::shared_ptr<zt_network::ApiService> api, zt_core::Json orderBody);

// The answer the cashier gets for an order found booked: the booked summary
// and invoice number, report status "SUCCESS".
zt_core::OrderResponse bookedOrderAnswer(const BookedOrder& booked, const zt_core::Json& orderBody);

// Whether the refund of this request (its "orderID" and "refundOrderID") is
// booked on the order, by the order detail endpoint of the chain: booked, not
// there (an order the back office does not hold has none), or unknown (the
// look-up failed). Never throws.
enum class RefundLookup { booked, notBooked, unknown };
QCoro::Task<RefundLookup> lookUpRefund(std::shared_ptr<zt_network::ApiService> api, qint64 chainId,
                                       zt_core::Json request);
// Added to a refusal of a refund id as taken when that look-up failed: a back
// office that refuses a repeat of its own booking says the id is taken too,
// so the refund is not renumbered (it would be booked twice) but waits under
// its id until the look-up answers.
inline constexpr char kRefundOwnerUnchecked[] = " (whether the id is this refund's own booking could not be checked)";
// As that, true only for booked: a lookup that fails is false.
QCoro::Task<bool> lookUpBookedRefund(std::shared_ptr<zt_network::ApiService> api, qint64 chainId,
                                     zt_core::Json request);

}  // namespace zt_data_source
