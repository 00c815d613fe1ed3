#pragma once

// What one return of a sales order takes back, before and while it is
// posted: the lines of one source (the undelivered units, one planned
// delivery, one fulfilment or an invoice), the quantity chosen for each,
// bundles moved in whole bundles, the reason and remarks, and the post.
//
// The refund order id is made once per state holder and sent again on every
// retry, so a return whose answer was lost is never booked under a second
// id: before the next post the order is read again, and a return with that
// id among its returns is the success the lost answer would have been.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/stored/returnable_line.h"
#include "zt_core/models/restaurant/global_remark.h"
#include "zt_core/models/sales_order/return_sales_order_request.h"
#include "zt_core/models/sales_order/sales_order_item.h"
#include "zt_core/models/sales_order/sales_order_summary.h"
#include "zt_core/models/session/session_meta.h"

namespace zt_core {
class IDGenerator;
}

namespace rodi {

inline constexpr const char* kReturnNoSessionMessage = "Session details not found";

// The source of a return as the order's detail hands it to the sheet.
struct ReturnSalesOrderSource {
    zt_core::SalesOrderSummary summary;
    std::vector<zt_core::SalesOrderItem> lines;
    zt_core::SalesOrderReturnType returnType = zt_core::SalesOrderReturnType::unfulfilled;
    // The first invoice number (undelivered invoiced goods) or the fulfilled
    // order id of an invoiced fulfilment.
    std::optional<QString> orderNumber;
    std::optional<QString> fulfillmentId;
    std::optional<QString> deliveryPlanId;
    // Order sub-id to the units still open on the plan; empty for any other source.
    std::map<qint64, double> deliveryPlanCaps;

    // The chooser's source with the lines it covers.
    static ReturnSalesOrderSource of(const ReturnSource& chosen, zt_core::SalesOrderSummary summary,
                                     std::vector<zt_core::SalesOrderItem> lines, std::map<qint64, double> caps = {});
};

// One line of the return; a copy is made on every change.
struct ReturnLineUi {
    zt_core::SalesOrderItem item;
    zt_core::ReturnableLine returnable;
    double quantity = 0;

    double returnableQuantity() const { return returnable.returnableQuantity(); }
    // The units used before this return (returned, or handed over for an
    // undelivered source).
    double returnedQuantity() const { return returnable.consumedQuantity; }
    bool isFullyReturned() const { return returnableQuantity() <= 0; }
    ReturnLineUi copyWith(double nextQuantity) const;
};

// One entry of the sheet: a single line, or every line of one bundle.
struct ReturnGroupUi {
    bool isBundle = false;
    std::optional<QString> bundleName;
    // Positions in the state's lines, in the order of `lines`.
    std::vector<int> indexes;
    std::vector<ReturnLineUi> lines;

    // The fewest whole bundles any line with units per bundle can give back
    // (2.5 count as 3, halves away from zero); 0 when none has units per bundle.
    int maxBundles() const;
    // The first line's chosen (at most maxBundles), and already returned,
    // units in whole bundles.
    int bundleQuantity() const;
    int reversedBundles() const;
    bool isFullyReturned() const { return maxBundles() <= 0; }

    // Lines with a bundle reference grouped by "<bundleId>:<bundleSubId>" in
    // the order of their first line; every other line is a group of its own.
    static std::vector<ReturnGroupUi> group(const std::vector<ReturnLineUi>& lines);
};

struct ReturnValidationIssue {
    qint64 lineKey = 0;
    QString message;

    // "Line 3: <message>".
    QString text() const;
    bool operator==(const ReturnValidationIssue&) const = default;
};

enum class ReturnSubmitStatus { editing, submitting, success, failure };

struct ReturnSalesOrderState {
    zt_core::SalesOrderSummary summary;
    std::vector<ReturnLineUi> lines;
    zt_core::SalesOrderReturnType returnType = zt_core::SalesOrderReturnType::unfulfilled;
    std::optional<zt_core::GlobalRemark> reason;
    QString remarks;
    ReturnSubmitStatus status = ReturnSubmitStatus::editing;
    std::optional<QString> message;

    // Each line's returnable view by the source, all of it chosen.
    static ReturnSalesOrderState initial(const ReturnSalesOrderSource& source);

    std::vector<ReturnGroupUi> groups() const { return ReturnGroupUi::group(lines); }
    // Lines above their returnable quantity or below 0, then bundles given
    // back in part or in unequal proportions.
    std::vector<ReturnValidationIssue> issues() const;
    double totalQuantity() const;
    bool canSubmit() const;

    // Every given field replaces its own; the others, the message included, stay.
    struct Changes {
        std::optional<std::vector<ReturnLineUi>> lines;
        std::optional<std::optional<zt_core::GlobalRemark>> reason;
        std::optional<QString> remarks;
        std::optional<ReturnSubmitStatus> status;
        std::optional<std::optional<QString>> message;
    };
    ReturnSalesOrderState copyWith(Changes changes) const;
};

// The request of a state for its source: no sales-order id for an invoiced
// return, every line above 0 in line order. Reason and remarks are not sent.
zt_core::ReturnSalesOrderRequest returnRequestOf(const ReturnSalesOrderState& state, const ReturnSalesOrderSource& source,
                                                 const QString& refundOrderId);

class ReturnSalesOrderCubit : public zt_core::Cubit<ReturnSalesOrderState> {
    Q_OBJECT
public:
    using SessionRead = std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()>;
    struct Services {
        std::shared_ptr<ReturnSalesOrderUseCase> returnOrder;
        // Reads the order again after a post whose answer was lost.
        std::shared_ptr<GetSalesOrderDetailUseCase> detail;
        std::shared_ptr<zt_core::IDGenerator> ids;
        // Defaults to the signed-in session's meta (read once more when missing).
        SessionRead session;

        static Services fromLocator();
    };

    ReturnSalesOrderCubit(Services services, ReturnSalesOrderSource source, QObject* parent = nullptr);

    const ReturnSalesOrderSource& source() const { return source_; }

    // Each edit emits the changed lines with status editing. A line in no
    // bundle takes the quantity clamped to 0..returnable, to 3 decimals; a
    // bundle line moves its whole bundle to the nearest whole count. An
    // index outside the lines is ignored.
    void setQuantity(int index, double quantity);
    void increment(int index);
    void decrement(int index);
    void removeLine(int index);
    // The count clamped to 0..maxBundles; every line takes its units per
    // bundle times the count, never above what it can return, and at
    // maxBundles all it can return, so the largest count is always one that
    // can be sent.
    void setBundleQuantity(const ReturnGroupUi& group, double bundles);
    void incrementBundle(const ReturnGroupUi& group);
    void decrementBundle(const ReturnGroupUi& group);
    void removeBundleGroup(const ReturnGroupUi& group);
    // Both keep the status and the message.
    void setReason(const zt_core::GlobalRemark& remark);
    void setRemarks(const QString& text);

    // Nothing while canSubmit is false. Emits submitting, then success with
    // the server's message or failure; without a session "Session details
    // not found" and nothing is sent. After a post without an answer, the
    // order is read first: a return under this sheet's id ends in success;
    // otherwise the same id is posted again.
    QCoro::Task<void> submit();

    // The id this sheet posts under, once made.
    const std::optional<QString>& refundOrderId() const { return refundOrderId_; }
    bool readsOrderFirst() const { return readOrderFirst_; }

private:
    void editLines(std::vector<ReturnLineUi> lines);
    // Whether the order as read now holds a return under this sheet's id;
    // none when it could not be read (its message in `failure`).
    QCoro::Task<std::optional<bool>> orderHoldsReturn(qint64 chainId, QString* failure);
    void succeed(std::optional<QString> message);

    Services services_;
    ReturnSalesOrderSource source_;
    std::optional<QString> refundOrderId_;
    // The id went out and no answer came back: it may have been recorded.
    bool sentUnanswered_ = false;
    bool readOrderFirst_ = false;
};

}  // namespace rodi
