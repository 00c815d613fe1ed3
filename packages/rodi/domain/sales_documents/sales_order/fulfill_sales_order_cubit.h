#pragma once

// What one fulfilment of a sales order hands over, before and while it is
// posted: the order lines it covers (all of the order, or those of one
// planned delivery), the quantity chosen for each, bundle lines moved in
// whole bundles, the remarks, and the post itself.
//
// Quantities are clamped, never refused: no line is ever chosen, and so
// never sent, above what it still has. A post whose answer never came (a
// time-out, a connection lost) may have been recorded all the same, so the
// order is read again before the next post and the units it has handed over
// meanwhile are no longer offered.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sales_order/fulfill_sales_order_request.h"
#include "zt_core/models/sales_order/sales_order_item.h"
#include "zt_core/models/sales_order/sales_order_summary.h"
#include "zt_core/models/session/session_meta.h"

namespace rodi {

inline constexpr const char* kFulfilNoSessionMessage = "Session details not found";
// A retry after a post whose answer was lost found units handed over meanwhile.
inline constexpr const char* kFulfilReadAgainMessage =
    "This order was read again: units already fulfilled are no longer offered.";

// One line's figures for the planned delivery being fulfilled.
struct FulfillPlanLineContext {
    std::optional<double> plannedQuantity;
    std::optional<double> fulfilledQuantity;
};

// One order line of the fulfilment; a copy is made on every change.
struct FulfillLineUi {
    zt_core::SalesOrderItem item;
    double quantity = 0;
    std::optional<FulfillPlanLineContext> planLine;
    // The line's 1-based position among the lines the fulfilment was opened
    // with: its number in the request when the order line has none, which a
    // removal of an earlier line does not change.
    int givenPosition = 0;

    FulfillLineUi copyWith(double nextQuantity) const;

    // The plan line's figure when it has one, else the order line's.
    double orderedQuantity() const;
    double fulfilledQuantity() const;
    // Ordered less fulfilled, never below 0.
    double remainingQuantity() const;
    // The remaining units, never above what the order line as a whole still
    // has: a planned delivery cannot take more than that.
    double maxQuantity() const;
    bool isFullyFulfilled() const { return maxQuantity() <= 0; }
    // "orderSubID" of the request: the order line's, or `givenPosition` when
    // it has none (below 1).
    qint64 requestSubId() const;
};

// One entry of the sheet: a single line, or every line of one bundle.
struct FulfillGroupUi {
    bool isBundle = false;
    std::optional<QString> bundleName;
    // Positions in the state's lines, in the order of `lines`.
    std::vector<int> indexes;
    std::vector<FulfillLineUi> lines;

    const FulfillLineUi& single() const { return lines.front(); }

    // A bundle's figures "in bundles": the first line's figure over its units
    // per bundle, rounded to the nearest whole bundle (halves away from zero),
    // 0 when that line has no units per bundle.
    double orderedBundles() const;
    double fulfilledBundles() const;
    double remainingBundles() const;
    double bundleQuantity() const;
    // The fewest whole bundles any line with units per bundle can still
    // give (2.5 left counts as 3); 0 when no line has units per bundle.
    double maxBundles() const;
    bool isFullyFulfilled() const { return maxBundles() <= 0; }

    // Lines with a bundle id above 0 grouped by "<bundleID>:<bundleSubID>"
    // in order of their first line; every other line is a group of its own.
    static std::vector<FulfillGroupUi> group(const std::vector<FulfillLineUi>& lines);
    // The units of a line in one bundle: ordered over bundles ordered, 0 when
    // either is 0 or below.
    static double perBundleOf(const zt_core::SalesOrderItem& line);
};

enum class FulfillSubmitStatus { editing, submitting, success, failure };

struct FulfillSalesOrderState {
    zt_core::SalesOrderSummary summary;
    std::vector<FulfillLineUi> lines;
    QString remarks;
    FulfillSubmitStatus status = FulfillSubmitStatus::editing;
    // The text of the last success or failure.
    std::optional<QString> message;

    // Every line starts with all it can still take.
    static FulfillSalesOrderState initial(zt_core::SalesOrderSummary summary, const std::vector<zt_core::SalesOrderItem>& items,
                                          const std::optional<std::vector<FulfillPlanLineContext>>& planContexts);

    std::vector<FulfillGroupUi> groups() const { return FulfillGroupUi::group(lines); }
    double totalQuantity() const;
    bool canSubmit() const { return totalQuantity() > 0 && status != FulfillSubmitStatus::submitting; }

    // Lines, remarks and status keep their values when not given; the
    // message is the one given, so every edit clears the last one.
    struct Changes {
        std::optional<std::vector<FulfillLineUi>> lines;
        std::optional<QString> message;
        std::optional<QString> remarks;
        std::optional<FulfillSubmitStatus> status;
    };
    FulfillSalesOrderState copyWith(Changes changes) const;
};

// The request of a state: its summary's store and order, the plan id (null
// for the whole order), the trimmed remarks and every line above 0 in line
// order, at most 4 decimals deep and never rounded up past what it chose.
zt_core::FulfillSalesOrderRequest fulfilmentRequestOf(const FulfillSalesOrderState& state,
                                                       const std::optional<QString>& deliveryPlanId);

class FulfillSalesOrderCubit : public zt_core::Cubit<FulfillSalesOrderState> {
    Q_OBJECT
public:
    using SessionRead = std::function<QCoro::Task<std::optional<zt_core::SessionMeta>>()>;
    struct Services {
        std::shared_ptr<FulfillSalesOrderUseCase> fulfil;
        // Reads the order again after a post whose answer was lost.
        std::shared_ptr<GetSalesOrderDetailUseCase> detail;
        // Defaults to the signed-in session's meta (read once more when missing).
        SessionRead session;

        static Services fromLocator();
    };

    // The n-th plan line belongs to the n-th item; a missing one means none.
    FulfillSalesOrderCubit(Services services, zt_core::SalesOrderSummary summary,
                           const std::vector<zt_core::SalesOrderItem>& items, std::optional<QString> deliveryPlanId = std::nullopt,
                           const std::optional<std::vector<FulfillPlanLineContext>>& planContexts = std::nullopt,
                           QObject* parent = nullptr);

    const std::optional<QString>& deliveryPlanId() const { return deliveryPlanId_; }

    // Each edit emits the changed lines with status editing and no message.
    // A quantity below 0 becomes 0, one above the line's maxQuantity that
    // maxQuantity; it is rounded to 3 decimals. An index outside the lines is
    // ignored.
    void setQuantity(int index, double value);
    void increment(int index);
    void decrement(int index);
    void removeLine(int index);
    // The count clamped to 0..maxBundles, then every line of the group takes
    // its units per bundle times the count, never above its own maxQuantity.
    void setBundleQuantity(const FulfillGroupUi& group, double bundles);
    void incrementBundle(const FulfillGroupUi& group);
    void decrementBundle(const FulfillGroupUi& group);
    void removeBundleGroup(const FulfillGroupUi& group);
    // Keeps the status; clears the message.
    void setRemarks(const QString& text);

    // Nothing while canSubmit is false. Emits submitting, then success with
    // the server's message or failure with the error's; without a session
    // failure "Session details not found" and nothing is sent. After a post
    // whose answer was lost, the order is read first: when units were handed
    // over meanwhile (by that post or another) they come off the chosen
    // quantities, which are clamped to what is left, and failure says so;
    // nothing is sent.
    QCoro::Task<void> fulfill();

    // Whether the next fulfil reads the order first.
    bool readsOrderFirst() const { return readOrderFirst_; }

private:
    void editLines(std::vector<FulfillLineUi> lines);
    // Each line's ordered and fulfilled figures taken from the order as read
    // now, its quantity less the units handed over since and clamped to what
    // it still has; true when any were handed over or a chosen quantity had
    // to come down.
    bool refreshFrom(const zt_core::SalesOrderDetailResponse& detail);

    Services services_;
    std::optional<QString> deliveryPlanId_;
    bool readOrderFirst_ = false;
};

}  // namespace rodi
