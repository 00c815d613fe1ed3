#pragma once

// The marketplace's returns: the list of a date range and return type, one
// return's lines, and, for refunding an order that came through Unicommerce,
// its cancellations and returns, the reverse pickup and the closing of a
// return, with the rules that lead from them to the refund page.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/answers/marketplace_responses.h"
#include "zt_core/models/order/stored/order_detail.h"

namespace rodi {

class UnicommerceUseCase;

struct UnicommerceReturnInitial {};
struct UnicommerceReturnLoading {};
struct UnicommerceReturnListLoaded {
    std::vector<zt_core::UnicommerceReturnItem> items;
};
struct UnicommerceReturnDetailLoaded {
    std::vector<zt_core::UnicommerceReturnDetailItem> items;
};
struct UnicommerceCancellationOrderLoaded {
    std::vector<zt_core::UnicommerceCancellationOrderItem> items;
};
struct UnicommerceReturnActionSuccess {
    QString message;
    std::vector<zt_core::UnicommerceCancellationOrderItem> items;
};
struct UnicommerceReturnError {
    QString message;
};
using UnicommerceReturnState =
    std::variant<UnicommerceReturnInitial, UnicommerceReturnLoading, UnicommerceReturnListLoaded,
                 UnicommerceReturnDetailLoaded, UnicommerceCancellationOrderLoaded, UnicommerceReturnActionSuccess,
                 UnicommerceReturnError>;

class UnicommerceReturnCubit : public zt_core::Cubit<UnicommerceReturnState> {
    Q_OBJECT
public:
    // The use case defaults to one over the located marketplace repository.
    explicit UnicommerceReturnCubit(std::shared_ptr<UnicommerceUseCase> useCase = {}, QObject* parent = nullptr);

    // The three fetches: an answer that comes after a newer fetch started is
    // dropped, so the rows shown are the latest fetch's. The two actions'
    // answers are never dropped.
    // Loading, then the returns of the dates ("yyyy-MM-dd") and return type
    // ("CUSTOMER_RETURN", "RTO", or "All" for both), or the error.
    void fetchReturnList(QString fromDate, QString returnType, QString toDate);
    // Loading, then the return's lines, or the error.
    void fetchReturnDetail(QString orderId);
    // Loading, then the order's cancellation and return items or the error.
    void fetchCancellationOrder(QString piNumber);
    // Loading, then "Pickup initiated successfully" with the items, or the error.
    void initiateReversePickup(QString piNumber, std::vector<zt_core::UnicommerceCancellationOrderItem> items);
    // Loading, then "Order closed successfully" with the items, or the error.
    void closeReturn(std::vector<zt_core::UnicommerceCancellationOrderItem> items, QString inventoryStatus,
                     std::vector<zt_core::Json> returnItems, QString piNumber);

private:
    // Starts a fetch whose answer counts only while no newer fetch started.
    void launchFetch(std::function<QCoro::Task<UnicommerceReturnState>()> fetch);

    std::shared_ptr<UnicommerceUseCase> useCase_;
    quint64 fetchGeneration_ = 0;
};

// The return summary's choices: the chip keys "All", "RTO" and "Customer
// Return", and the return type each asks for.
QString unicommerceReturnTypeOf(const QString& filterKey);
// The positions of the rows shown, in order: the chip's type (upper case,
// blanks as "_") unless "All", and a query of 3 or more characters found in
// the PI number or order id in any case; a shorter query narrows nothing.
std::vector<int> unicommerceShownReturns(const std::vector<zt_core::UnicommerceReturnItem>& rows,
                                         const QString& filterKey, const QString& query);

// What the cancellation items of a marketplace order lead to.
enum class UnicommerceReturnStep {
    noItems,             // "No items available for return on the Unicommerce portal."
    allItemsVoided,      // a customer return already closed
    orderClosed,         // an RTO already closed
    initiatePickup,      // the first return is notified: ask for the pickup
    chooseInventory,     // the first return's pickup is under way: the inventory dialog
    voidPage,            // the refund page with the lines preselected
};

struct UnicommerceReturnFlow {
    // The store's integration on, a PI number, and "UNICOMMERCE" as platform.
    static bool isUnicommerceOrder(bool integrationOn, const zt_core::OrderSummaryItem& summary);
    static UnicommerceReturnStep stepFor(const std::vector<zt_core::UnicommerceCancellationOrderItem>& items);
    // The returns (not customer cancellations), as the close-return maps.
    static std::vector<zt_core::Json> returnItemMaps(const std::vector<zt_core::UnicommerceCancellationOrderItem>& items,
                                                     const QString& inventoryStatus);
    // The distinct product ids above 0 of every line, in order of first appearance.
    static std::vector<qint64> productIds(const zt_core::OrderDetail& detail);
    // Per product, the number of its pending items: matched by product id,
    // or by a sku that is one of the product's codes (sku or barcode).
    static std::map<qint64, double> autoSelectMap(const std::vector<zt_core::UnicommerceCancellationOrderItem>& items,
                                                  const std::vector<qint64>& productIds,
                                                  const std::map<qint64, std::set<QString>>& codes);
};

}  // namespace rodi
