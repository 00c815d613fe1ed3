/*
 * Carries the units to hand over on each order line from their starting figures, through the
 * cashier's edits, to the post. Each change copies the state's lines, alters the copy and emits it
 * as a new state. The lines are the one source of quantities: bundle groups are snapshots worked
 * out from them, and a bundle edit is written back to the lines by position. fulfill() keeps a
 * fixed order of session, a fresh read of the order when the last post's outcome is unknown, then
 * the post. That doubt lives in readOrderFirst_, outside the state, so edits do not clear it.
 */
#include "rodi/domain/sales_documents/sales_order/fulfill_sales_order_cubit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QPointer>

#include "rodi/domain/sales_documents/sales_order/post_outcome.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/service_locator.h"

namespace rodi {

namespace {

// A quantity as the cashier chooses it: 3 decimals at most.
double chosenQuantity(double value) { return std::round(value * 1000.0) / 1000.0; }

// A quantity as it is sent: 4 decimals at most, cut rather than rounded, so
// a line is never sent above what it chose (2/3 goes as 0.6666). The small
// lift keeps a value that binary noise put just below a cut (0.29999...) on it.
double sentQuantity(double value) { return std::floor(value * 10000.0 + 1e-6) / 10000.0; }

// The first line speaks for the whole bundle. With 12 units ordered in 3 bundles a bundle holds 4,
// so a figure of 8 gives 2 bundles. The check on perBundle keeps the division from running on 0.
double inBundles(const FulfillLineUi& first, double figure) {
    const double perBundle = FulfillGroupUi::perBundleOf(first.item);
    if (perBundle <= 0) return 0;
    return std::round(figure / perBundle);
}

}  // namespace

// ---- FulfillLineUi ----

FulfillLineUi FulfillLineUi::copyWith(double nextQuantity) const {
    FulfillLineUi next = *this;
    next.quantity = nextQuantity;
    return next;
}

double FulfillLineUi::orderedQuantity() const {
    if (planLine && planLine->plannedQuantity) return *planLine->plannedQuantity;
    return item.quantityOrdered;
}

double FulfillLineUi::fulfilledQuantity() const {
    if (planLine && planLine->fulfilledQuantity) return *planLine->fulfilledQuantity;
    return item.fulfilledQuantity;
}

double FulfillLineUi::remainingQuantity() const { return std::max(0.0, orderedQuantity() - fulfilledQuantity()); }

// The plan and the order line each set a limit and the lower one holds: a plan with 4 units left
// on an order line that can still give 3 yields 3.
double FulfillLineUi::maxQuantity() const { return std::min(remainingQuantity(), item.unfulfilledReturnableQuantity()); }

qint64 FulfillLineUi::requestSubId() const { return item.orderSubID >= 1 ? item.orderSubID : givenPosition; }

// ---- FulfillGroupUi ----

double FulfillGroupUi::perBundleOf(const zt_core::SalesOrderItem& line) {
    if (line.quantityOrdered <= 0 || line.bundleAppliedQuantity <= 0) return 0;
    return line.quantityOrdered / line.bundleAppliedQuantity;
}

double FulfillGroupUi::orderedBundles() const { return inBundles(single(), single().orderedQuantity()); }

double FulfillGroupUi::fulfilledBundles() const { return inBundles(single(), single().fulfilledQuantity()); }

// Both figures are rounded before the subtraction. At 4 units per bundle, 12 ordered and 2
// fulfilled read as 3 and 1 bundles, so 2 remain, while maxBundles can give 3 for the 10 units
// left. Limits on edits come from maxBundles, not from here.
double FulfillGroupUi::remainingBundles() const { return std::max(0.0, orderedBundles() - fulfilledBundles()); }

double FulfillGroupUi::bundleQuantity() const { return inBundles(single(), single().quantity); }

double FulfillGroupUi::maxBundles() const {
    // Empty until a line with units per bundle is met, so that a real count of 0 is not mistaken
    // for "nothing found yet". Lines with 8 units left at 4 per bundle and 3 left at 3 per bundle
    // give 2 and 1, so the group can give 1.
    std::optional<double> fewest;
    for (const FulfillLineUi& line : lines) {
        const double perBundle = perBundleOf(line.item);
        if (perBundle <= 0) continue;
        const double bundles = std::round(line.maxQuantity() / perBundle);
        fewest = fewest ? std::min(*fewest, bundles) : bundles;
    }
    return fewest.value_or(0);
}

std::vector<FulfillGroupUi> FulfillGroupUi::group(const std::vector<FulfillLineUi>& lines) {
    std::vector<FulfillGroupUi> groups;
    // Holds positions in groups rather than pointers, which would dangle when the vector grows.
    // The map serves lookup only; the order of the result comes from groups.
    std::map<QString, std::size_t> bundleAt;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const FulfillLineUi& line = lines[i];
        const int index = static_cast<int>(i);
        if (line.item.bundleID > 0) {
            // The colon keeps pairs apart that would otherwise run together, such as 1 with 23 and
            // 12 with 3.
            const QString key = QString::number(line.item.bundleID) + QLatin1Char(':') + QString::number(line.item.bundleSubID);
            const auto found = bundleAt.find(key);
            if (found != bundleAt.end()) {
                groups[found->second].indexes.push_back(index);
                groups[found->second].lines.push_back(line);
                continue;
            }
            // Must come before the push_back: the size at this moment is the position the new
            // group is about to take.
            bundleAt.emplace(key, groups.size());
            groups.push_back(FulfillGroupUi{true, line.item.bundleName, {index}, {line}});
            continue;
        }
        groups.push_back(FulfillGroupUi{false, std::nullopt, {index}, {line}});
    }
    return groups;
}

// ---- FulfillSalesOrderState ----

FulfillSalesOrderState FulfillSalesOrderState::initial(zt_core::SalesOrderSummary summary,
                                                       const std::vector<zt_core::SalesOrderItem>& items,
                                                       const std::optional<std::vector<FulfillPlanLineContext>>& planContexts) {
    FulfillSalesOrderState state;
    state.summary = std::move(summary);
    state.lines.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        FulfillLineUi line;
        line.item = items[i];
        // Contexts are matched by position, so a list shorter than the items leaves the remaining
        // lines without plan figures and they fall back on the order line's own.
        if (planContexts && i < planContexts->size()) line.planLine = (*planContexts)[i];
        line.givenPosition = static_cast<int>(i) + 1;
        // Comes after item and planLine are set, because maxQuantity reads both. The figure is not
        // rounded here, so a line may start with more than 3 decimals.
        line.quantity = line.maxQuantity();
        state.lines.push_back(std::move(line));
    }
    return state;
}

double FulfillSalesOrderState::totalQuantity() const {
    double sum = 0;
    for (const FulfillLineUi& line : lines) sum += line.quantity;
    return sum;
}

FulfillSalesOrderState FulfillSalesOrderState::copyWith(Changes changes) const {
    FulfillSalesOrderState next = *this;
    if (changes.lines) next.lines = std::move(*changes.lines);
    if (changes.remarks) next.remarks = std::move(*changes.remarks);
    if (changes.status) next.status = *changes.status;
    // Assigned without a test, unlike the fields above: a change that names no message removes the
    // old one.
    next.message = std::move(changes.message);
    return next;
}

zt_core::FulfillSalesOrderRequest fulfilmentRequestOf(const FulfillSalesOrderState& state,
                                                       const std::optional<QString>& deliveryPlanId) {
    zt_core::FulfillSalesOrderRequest request;
    request.storeID = state.summary.storeID;
    request.salesOrderID = state.summary.salesOrderID;
    request.deliveryPlanID = deliveryPlanId;
    request.remarks = state.remarks.trimmed();
    for (const FulfillLineUi& line : state.lines) {
        const double quantity = sentQuantity(line.quantity);
        // Tested after the cut to 4 decimals, so a quantity such as 0.00005, which is cut to 0,
        // leaves its line out of the request.
        if (quantity <= 0) continue;
        request.productsList.push_back({line.requestSubId(), quantity});
    }
    return request;
}

// ---- FulfillSalesOrderCubit ----

FulfillSalesOrderCubit::Services FulfillSalesOrderCubit::Services::fromLocator() {
    Services services;
    services.fulfil = zt_core::CoreDependencyInjection::inject<FulfillSalesOrderUseCase>();
    services.detail = zt_core::CoreDependencyInjection::inject<GetSalesOrderDetailUseCase>();
    return services;
}

FulfillSalesOrderCubit::FulfillSalesOrderCubit(Services services, zt_core::SalesOrderSummary summary,
                                               const std::vector<zt_core::SalesOrderItem>& items,
                                               std::optional<QString> deliveryPlanId,
                                               const std::optional<std::vector<FulfillPlanLineContext>>& planContexts,
                                               QObject* parent)
    : Cubit(FulfillSalesOrderState::initial(std::move(summary), items, planContexts), parent),
      services_(std::move(services)),
      deliveryPlanId_(std::move(deliveryPlanId)) {
    // fromLocator leaves the session reader empty, so this is where it gets its default; a caller
    // can pass its own reader instead.
    if (!services_.session) services_.session = signedInSessionMeta;
}

void FulfillSalesOrderCubit::editLines(std::vector<FulfillLineUi> lines) {
    emitState(state().copyWith({.lines = std::move(lines), .status = FulfillSubmitStatus::editing}));
}

void FulfillSalesOrderCubit::setQuantity(int index, double value) {
    if (index < 0 || index >= static_cast<int>(state().lines.size())) return;
    std::vector<FulfillLineUi> lines = state().lines;
    FulfillLineUi& line = lines[static_cast<std::size_t>(index)];
    // NaN and both infinities become 0. NaN has to be caught before the clamp, which would let it
    // through.
    const double chosen = std::isfinite(value) ? chosenQuantity(value) : 0.0;
    // The upper bound is kept at 0 or above because std::clamp needs its bounds in order. Clamping
    // after rounding also stops the rounding from exceeding the limit: with 0.6666 left, an entry
    // of 0.6666 rounds to 0.667 and comes back to 0.6666.
    line = line.copyWith(std::clamp(chosen, 0.0, std::max(0.0, line.maxQuantity())));
    editLines(std::move(lines));
}

void FulfillSalesOrderCubit::increment(int index) {
    if (index < 0 || index >= static_cast<int>(state().lines.size())) return;
    // Limits are left to setQuantity, so a step from 2.5 on a line that can take 3 ends at 3. The
    // index check above is still needed, since the line is read here first.
    setQuantity(index, state().lines[static_cast<std::size_t>(index)].quantity + 1);
}

void FulfillSalesOrderCubit::decrement(int index) {
    if (index < 0 || index >= static_cast<int>(state().lines.size())) return;
    setQuantity(index, state().lines[static_cast<std::size_t>(index)].quantity - 1);
}

void FulfillSalesOrderCubit::removeLine(int index) {
    if (index < 0 || index >= static_cast<int>(state().lines.size())) return;
    std::vector<FulfillLineUi> lines = state().lines;
    // Later lines move down one position, so groups taken before this call no longer point at the
    // right lines and must be taken again from the new state.
    lines.erase(lines.begin() + index);
    editLines(std::move(lines));
}

// The group must come from the current lines: its indexes address them, and its own copies of the
// lines supply the limit on the count. A line in it without units per bundle is set to 0, as its
// share of any count is 0.
void FulfillSalesOrderCubit::setBundleQuantity(const FulfillGroupUi& group, double bundles) {
    if (group.lines.empty()) return;
    const double count = std::clamp(std::isfinite(bundles) ? std::round(bundles) : 0.0, 0.0, group.maxBundles());
    std::vector<FulfillLineUi> lines = state().lines;
    for (int index : group.indexes) {
        if (index < 0 || index >= static_cast<int>(lines.size())) continue;
        FulfillLineUi& line = lines[static_cast<std::size_t>(index)];
        // A bundle's remaining units need not be whole bundles (2.5 left
        // count as 3), so a line never takes more than it still has.
        const double wanted = chosenQuantity(FulfillGroupUi::perBundleOf(line.item) * count);
        line = line.copyWith(std::min(wanted, std::max(0.0, line.maxQuantity())));
    }
    editLines(std::move(lines));
}

void FulfillSalesOrderCubit::incrementBundle(const FulfillGroupUi& group) {
    // bundleQuantity reads the group's first line, which an empty group does not have.
    if (group.lines.empty()) return;
    setBundleQuantity(group, group.bundleQuantity() + 1);
}

void FulfillSalesOrderCubit::decrementBundle(const FulfillGroupUi& group) {
    if (group.lines.empty()) return;
    // Steps go from the rounded count: 10 units at 4 per bundle read as 3 bundles, so one step
    // down chooses 2 bundles, or 8 units.
    setBundleQuantity(group, group.bundleQuantity() - 1);
}

void FulfillSalesOrderCubit::removeBundleGroup(const FulfillGroupUi& group) {
    std::vector<FulfillLineUi> lines;
    const std::vector<FulfillLineUi>& current = state().lines;
    for (std::size_t i = 0; i < current.size(); ++i) {
        // Keeps the lines whose position is not in the group, in their old order. Each keeps its
        // givenPosition, so its number in the request stays the same.
        if (std::find(group.indexes.begin(), group.indexes.end(), static_cast<int>(i)) == group.indexes.end()) {
            lines.push_back(current[i]);
        }
    }
    editLines(std::move(lines));
}

void FulfillSalesOrderCubit::setRemarks(const QString& text) { emitState(state().copyWith({.remarks = text})); }

bool FulfillSalesOrderCubit::refreshFrom(const zt_core::SalesOrderDetailResponse& detail) {
    std::vector<FulfillLineUi> lines = state().lines;
    bool lowered = false;
    // Stays null for a whole-order fulfilment or when the plan is not in the answer; plan figures
    // are then left as they were. It points into detail and is used only during this call.
    const zt_core::SalesOrderDeliveryPlan* plan = nullptr;
    if (deliveryPlanId_) {
        for (const auto& candidate : detail.deliveryPlans) {
            if (candidate.deliveryPlanID == *deliveryPlanId_) plan = &candidate;
        }
    }
    for (FulfillLineUi& line : lines) {
        const qint64 number = line.requestSubId();
        // Both old figures are taken before the loops below overwrite them, since the units handed
        // over are the difference between old and new.
        const double wasFulfilled = line.fulfilledQuantity();
        const double wasOrderFulfilled = line.item.fulfilledQuantity;
        for (const zt_core::SalesOrderItem& now : detail.items) {
            if (now.orderSubID != number) continue;
            line.item.quantityOrdered = now.quantityOrdered;
            line.item.fulfilledQuantity = now.fulfilledQuantity;
        }
        if (plan && line.planLine) {
            for (const auto& planned : plan->items) {
                if (planned.orderSubID != number) continue;
                line.planLine->plannedQuantity = planned.plannedQuantity;
                line.planLine->fulfilledQuantity = planned.fulfilledQuantity;
            }
        }
        // Units handed over since the lost post may be that post itself,
        // whatever was chosen: they come off the chosen quantity, so a retry
        // never hands them over again. The cashier sees the figures as they
        // are now and chooses again.
        const double handedOver =
            std::max({0.0, line.fulfilledQuantity() - wasFulfilled, line.item.fulfilledQuantity - wasOrderFulfilled});
        // Worked out from the refreshed figures. The larger of the two rises was taken, not their
        // sum, because the same units can show in both the plan and the order line. With 5 chosen
        // of 10 and fulfilled gone from 0 to 5, the choice drops to 0 although 5 may be left.
        const double left = std::max(0.0, line.maxQuantity());
        const double next = std::clamp(chosenQuantity(line.quantity - handedOver), 0.0, left);
        // The first test also reports a line whose chosen quantity was already 0 and so cannot
        // drop, yet which had units handed over.
        if (handedOver > 0 || next < line.quantity) {
            line.quantity = next;
            lowered = true;
        }
    }
    // The status stays submitting because fulfill() is still running and decides next whether to
    // post or to stop.
    emitState(state().copyWith({.lines = std::move(lines), .status = FulfillSubmitStatus::submitting}));
    return lowered;
}

QCoro::Task<void> FulfillSalesOrderCubit::fulfill() {
    if (!state().canSubmit()) co_return;
    // The cubit may be destroyed while the coroutine waits, so this pointer is tested after each
    // co_await before a member is touched.
    QPointer<FulfillSalesOrderCubit> self(this);
    // Emitted before the first wait, so a second call made meanwhile finds canSubmit false and
    // returns.
    emitState(state().copyWith({.status = FulfillSubmitStatus::submitting}));

    auto reading = services_.session();
    const std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    if (!self) co_return;
    if (!meta) {
        emitState(state().copyWith({.message = QString::fromUtf8(kFulfilNoSessionMessage),
                                    .status = FulfillSubmitStatus::failure}));
        co_return;
    }

    if (readOrderFirst_) {
        zt_core::GetSalesOrderDetailRequest request;
        request.chainID = meta->chain.chainId;
        request.salesOrderID = state().summary.salesOrderID;
        request.externalSalesOrderID = state().summary.externalSalesOrderID;
        auto asking = services_.detail->call(std::move(request));
        const zt_core::Resource<zt_core::SalesOrderDetailResponse> answer = co_await std::move(asking);
        if (!self) co_return;
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::SalesOrderDetailResponse>>(&answer)) {
            // Still unknown whether the last post was recorded: nothing is sent.
            emitState(state().copyWith({.message = failed->message, .status = FulfillSubmitStatus::failure}));
            co_return;
        }
        // Cleared only once the read has succeeded; after a failed read the next attempt reads
        // again before it posts.
        readOrderFirst_ = false;
        const bool lowered = refreshFrom(std::get<zt_core::Result<zt_core::SalesOrderDetailResponse>>(answer).data);
        // Stops so that the cashier can see the lowered quantities. The flag is already cleared,
        // so the next fulfill() posts without another read.
        if (lowered) {
            emitState(state().copyWith({.message = QString::fromUtf8(kFulfilReadAgainMessage),
                                        .status = FulfillSubmitStatus::failure}));
            co_return;
        }
    }

    // Built from the state as it is now, after a possible refreshFrom, so it carries the newly
    // read figures.
    auto posting = services_.fulfil->call(fulfilmentRequestOf(state(), deliveryPlanId_));
    const zt_core::Resource<zt_core::GenericApiResponse> answer = co_await std::move(posting);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::GenericApiResponse>>(&answer)) {
        // Set afresh by each failed post: a code of 400 is a stated refusal and gives false, while
        // 500 or the unreadable-answer code gives true and makes the next attempt read first.
        readOrderFirst_ = mayHaveBeenRecorded(failed->code);
        emitState(state().copyWith({.message = failed->message, .status = FulfillSubmitStatus::failure}));
        co_return;
    }
    const zt_core::GenericApiResponse& done = std::get<zt_core::Result<zt_core::GenericApiResponse>>(answer).data;
    emitState(state().copyWith({.message = done.message, .status = FulfillSubmitStatus::success}));
}

}  // namespace rodi

#include "moc_fulfill_sales_order_cubit.cpp"
