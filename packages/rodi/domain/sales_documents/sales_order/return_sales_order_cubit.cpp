/*
 * Carries one return from the order's lines through the cashier's edits to the post. The source is
 * turned once into a starting state; after that, quantity edits change a copy of the state's lines
 * and emit it through editLines. Groups are rebuilt from those lines on demand and point back to
 * them by index. Submitting waits in turn for the session, for the order if an earlier post may
 * have been booked, and for the post itself. The refund order id and two flags live beside the
 * state and carry over from one submission to the next, which is how a retry knows what became of
 * the last one.
 */
#include "rodi/domain/sales_documents/sales_order/return_sales_order_cubit.h"

#include <algorithm>
#include <cmath>

#include <QPointer>

#include "rodi/domain/sales_documents/sales_order/fulfill_sales_order_cubit.h"
#include "rodi/domain/sales_documents/sales_order/post_outcome.h"
#include "rodi/domain/sales_documents/sales_order/sales_detail_format.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/service_locator/service_locator.h"

namespace rodi {

namespace {

// A quantity as the cashier chooses it: 3 decimals at most, by the text
// round trip (2.34567 is 2.346).
double returnQuantityOf(double value) { return QString::number(value, 'f', 3).toDouble(); }

// May be 0 or less for a line without units per bundle, so callers test it before dividing by it.
double unitsPerBundle(const ReturnLineUi& line) { return FulfillGroupUi::perBundleOf(line.item); }

// Rounds to the nearest count: at 3 units per bundle, 7 units are 2 bundles and 8 are 3. The check
// in front keeps a line without units per bundle from dividing by zero.
int wholeBundles(double units, double perBundle) {
    if (perBundle <= 0) return 0;
    return static_cast<int>(std::round(units / perBundle));
}

// Recognised by the message text, whatever its case. The text searched for must stay in lower case
// because the message is lowered first.
bool saysIdExists(const QString& message) {
    return message.toLower().contains(QLatin1String("refund order id already exist"));
}

}  // namespace

// ---- source ----

ReturnSalesOrderSource ReturnSalesOrderSource::of(const ReturnSource& chosen, zt_core::SalesOrderSummary summary,
                                                  std::vector<zt_core::SalesOrderItem> lines,
                                                  std::map<qint64, double> caps) {
    // Nothing is checked here. Whether fulfillmentId is set matters later: for an invoiced return
    // it decides if the lines count as undelivered or as handed over.
    ReturnSalesOrderSource source;
    source.summary = std::move(summary);
    source.lines = std::move(lines);
    source.returnType = chosen.returnType;
    source.orderNumber = chosen.orderNumber;
    source.fulfillmentId = chosen.fulfillmentID;
    source.deliveryPlanId = chosen.deliveryPlanID;
    source.deliveryPlanCaps = std::move(caps);
    return source;
}

// ---- lines and groups ----

ReturnLineUi ReturnLineUi::copyWith(double nextQuantity) const {
    ReturnLineUi next = *this;
    next.quantity = nextQuantity;
    return next;
}

// The scarcest line sets the limit: 6 left at 2 per bundle and 4 left at 4 per bundle give 3 and
// 1, so 1. Lines without units per bundle are passed over rather than counted as 0, which would
// block the whole group; the optional tells "no line counted" from a real 0.
int ReturnGroupUi::maxBundles() const {
    std::optional<int> fewest;
    for (const ReturnLineUi& line : lines) {
        const double perBundle = unitsPerBundle(line);
        if (perBundle <= 0) continue;
        const int bundles = wholeBundles(line.returnableQuantity(), perBundle);
        fewest = fewest ? std::min(*fewest, bundles) : bundles;
    }
    return fewest.value_or(0);
}

// The first line speaks for the group. With 3 and 2 bundles left and all chosen, the first line
// alone says 3, but the cap shows 2, and one step down asks for 1. Without the cap, the step would
// ask for 2, still the maximum, and nothing would change.
int ReturnGroupUi::bundleQuantity() const {
    if (lines.empty()) return 0;
    // A line with more bundles left than another counts no more than the
    // group can give, so one step down is one bundle fewer.
    return std::min(wholeBundles(lines.front().quantity, unitsPerBundle(lines.front())), maxBundles());
}

// Not capped by maxBundles: that limit covers what is still left, while this counts units already
// used.
int ReturnGroupUi::reversedBundles() const {
    if (lines.empty()) return 0;
    return wholeBundles(lines.front().returnedQuantity(), unitsPerBundle(lines.front()));
}

// Lines A and C of one bundle with a loose line B between them give the groups {A, C} and {B},
// with indexes {0, 2} and {1}. The lines are copies, so changing a group does not change the
// state; edits go back through the indexes.
std::vector<ReturnGroupUi> ReturnGroupUi::group(const std::vector<ReturnLineUi>& lines) {
    std::vector<ReturnGroupUi> groups;
    std::map<QString, std::size_t> bundleAt;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReturnLineUi& line = lines[i];
        const int index = static_cast<int>(i);
        if (!line.returnable.bundle) {
            groups.push_back(ReturnGroupUi{false, std::nullopt, {index}, {line}});
            continue;
        }
        const QString key = line.returnable.bundle->key();
        const auto found = bundleAt.find(key);
        if (found != bundleAt.end()) {
            groups[found->second].indexes.push_back(index);
            groups[found->second].lines.push_back(line);
            continue;
        }
        // Stores the position the new group is about to take, so this must run before the push. A
        // position stays valid when the vector grows, where a pointer or reference would not.
        bundleAt.emplace(key, groups.size());
        groups.push_back(ReturnGroupUi{true, line.item.bundleName, {index}, {line}});
    }
    return groups;
}

// The number shown is the line's order sub-id, not its position in the sheet.
QString ReturnValidationIssue::text() const { return QStringLiteral("Line %1: %2").arg(lineKey).arg(message); }

// ---- state ----

ReturnSalesOrderState ReturnSalesOrderState::initial(const ReturnSalesOrderSource& source) {
    using zt_core::SalesOrderReturnType;
    ReturnSalesOrderState state;
    state.summary = source.summary;
    state.returnType = source.returnType;
    // An invoiced return without a fulfilment covers goods that were not handed over yet, so it is
    // measured like an unfulfilled one.
    const bool undelivered = source.returnType == SalesOrderReturnType::unfulfilled ||
                             (source.returnType == SalesOrderReturnType::invoiced && !source.fulfillmentId);
    for (const zt_core::SalesOrderItem& item : source.lines) {
        ReturnLineUi line;
        line.item = item;
        // With caps, a line missing from them gets 0 rather than its full open quantity, so a
        // return of one planned delivery cannot take units from outside the plan. Without caps, an
        // unfulfilled source falls through to the plain undelivered view.
        if (source.returnType == SalesOrderReturnType::unfulfilled && !source.deliveryPlanCaps.empty()) {
            const auto cap = source.deliveryPlanCaps.find(item.orderSubID);
            line.returnable =
                zt_core::toDeliveryPlanReturnableLine(item, cap == source.deliveryPlanCaps.end() ? 0.0 : cap->second);
        } else if (undelivered) {
            line.returnable = zt_core::toFulfillableLine(item);
        } else {
            line.returnable = zt_core::toFulfilmentReturnableLine(item);
        }
        line.quantity = line.returnableQuantity();
        state.lines.push_back(std::move(line));
    }
    return state;
}

// A quantity of 0 is no issue for a loose line: it is simply left out of the request. For a
// bundle, 0 is fine only when every line of it is 0.
std::vector<ReturnValidationIssue> ReturnSalesOrderState::issues() const {
    std::vector<ReturnValidationIssue> out;
    for (const ReturnLineUi& line : lines) {
        if (line.quantity < 0) {
            out.push_back({line.item.orderSubID, QStringLiteral("Return quantity must be greater than 0")});
        } else if (line.quantity > line.returnableQuantity()) {
            out.push_back({line.item.orderSubID, QStringLiteral("Only %1 of %2 left to return")
                                                     .arg(qtyText(line.returnableQuantity()), qtyText(line.item.quantityOrdered))});
        }
    }
    for (const ReturnGroupUi& group : groups()) {
        if (!group.isBundle) continue;
        std::vector<const ReturnLineUi*> chosen;
        for (const ReturnLineUi& line : group.lines) {
            if (line.quantity > 0) chosen.push_back(&line);
        }
        if (chosen.empty()) continue;
        const qint64 key = chosen.front()->item.orderSubID;
        if (chosen.size() < group.lines.size()) {
            const QString name = group.bundleName.value_or(chosen.front()->item.productName);
            out.push_back({key, name + QStringLiteral(" is a bundle and must be returned in full")});
            continue;
        }
        // Compares each line's share of what it has left, not of what was ordered. The shares are
        // compared as text with 6 decimals so that tiny floating-point differences do not count: 1
        // of 3 and 2 of 6 are both 0.333333, while 1 of 3 and 1 of 2 differ and are reported once,
        // under the first chosen line.
        std::optional<QString> first;
        bool unequal = false;
        for (const ReturnLineUi* line : chosen) {
            const double returnable = line->returnableQuantity();
            const QString ratio = returnable <= 0 ? QStringLiteral("0") : QString::number(line->quantity / returnable, 'f', 6);
            if (!first) first = ratio;
            unequal = unequal || ratio != *first;
        }
        if (unequal) out.push_back({key, QStringLiteral("All items of a bundle must be returned in the same proportion")});
    }
    return out;
}

double ReturnSalesOrderState::totalQuantity() const {
    double sum = 0;
    for (const ReturnLineUi& line : lines) sum += line.quantity;
    return sum;
}

// The submitting status shuts out a second post while the first one waits. A failure does not, so
// the same return can be sent again.
bool ReturnSalesOrderState::canSubmit() const {
    return totalQuantity() > 0 && status != ReturnSubmitStatus::submitting && issues().empty();
}

// Reason and message are doubly optional: the outer level says whether the field is given, the
// inner one is its new value. An outer value holding an empty inner one clears the field, while an
// absent outer one leaves it alone.
ReturnSalesOrderState ReturnSalesOrderState::copyWith(Changes changes) const {
    ReturnSalesOrderState next = *this;
    if (changes.lines) next.lines = std::move(*changes.lines);
    if (changes.reason) next.reason = std::move(*changes.reason);
    if (changes.remarks) next.remarks = std::move(*changes.remarks);
    if (changes.status) next.status = *changes.status;
    if (changes.message) next.message = std::move(*changes.message);
    return next;
}

// Ids and type come from the source, the quantities from the state. Nothing is judged here; submit
// asks the request for its problems before sending it.
zt_core::ReturnSalesOrderRequest returnRequestOf(const ReturnSalesOrderState& state, const ReturnSalesOrderSource& source,
                                                 const QString& refundOrderId) {
    zt_core::ReturnSalesOrderRequest request;
    if (source.returnType != zt_core::SalesOrderReturnType::invoiced) request.salesOrderID = state.summary.salesOrderID;
    request.refundOrderID = refundOrderId;
    request.returnType = source.returnType;
    request.orderID = source.orderNumber;
    request.fulfillmentID = source.fulfillmentId;
    request.deliveryPlanID = source.deliveryPlanId;
    for (const ReturnLineUi& line : state.lines) {
        if (line.quantity > 0) request.products.push_back({line.item.orderSubID, line.quantity});
    }
    return request;
}

// ---- state holder ----

ReturnSalesOrderCubit::Services ReturnSalesOrderCubit::Services::fromLocator() {
    // The session reader is left empty on purpose; the constructor fills in the default.
    Services services;
    services.returnOrder = zt_core::CoreDependencyInjection::inject<ReturnSalesOrderUseCase>();
    services.detail = zt_core::CoreDependencyInjection::inject<GetSalesOrderDetailUseCase>();
    services.ids = zt_core::CoreDependencyInjection::inject<zt_core::IDGenerator>();
    return services;
}

// The base class is built first, so the state is read from the source before the source is moved
// into its member.
ReturnSalesOrderCubit::ReturnSalesOrderCubit(Services services, ReturnSalesOrderSource source, QObject* parent)
    : Cubit(ReturnSalesOrderState::initial(source), parent), services_(std::move(services)), source_(std::move(source)) {
    if (!services_.session) services_.session = signedInSessionMeta;
}

// Puts a failed return back to editing. The refund order id is not touched, so an edited return
// still goes out under the id already made.
void ReturnSalesOrderCubit::editLines(std::vector<ReturnLineUi> lines) {
    emitState(state().copyWith({.lines = std::move(lines), .status = ReturnSubmitStatus::editing}));
}

void ReturnSalesOrderCubit::setQuantity(int index, double quantity) {
    if (index < 0 || index >= static_cast<int>(state().lines.size())) return;
    const ReturnLineUi& line = state().lines[static_cast<std::size_t>(index)];
    // NaN would pass through the clamp below unchanged, so anything not finite becomes 0 first.
    // Infinity therefore means 0 too, not the maximum.
    const double value = std::isfinite(quantity) ? quantity : 0.0;
    if (line.returnable.bundle) {
        for (const ReturnGroupUi& group : state().groups()) {
            if (std::find(group.indexes.begin(), group.indexes.end(), index) == group.indexes.end()) continue;
            const double perBundle = unitsPerBundle(line);
            // Units typed on one line become a bundle count for all of its lines: 7 units at 4 per
            // bundle are 1.75, so 2 bundles.
            setBundleQuantity(group, perBundle <= 0 ? 0.0 : std::round(value / perBundle));
            return;
        }
        return;
    }
    std::vector<ReturnLineUi> lines = state().lines;
    ReturnLineUi& changed = lines[static_cast<std::size_t>(index)];
    // Rounded to 3 decimals, what is left (0.1 of a kilo held as just below
    // 0.1) would come out above itself and be refused; the top stays what is left.
    const double left = std::max(0.0, changed.returnableQuantity());
    // With 2.34567 left, asking for 5 clamps to 2.34567, rounds up to 2.346, and the outer minimum
    // brings it back to 2.34567. Left at 2.346, the line would be above what it can return and
    // issues() would block the post.
    changed = changed.copyWith(std::min(returnQuantityOf(std::clamp(value, 0.0, left)), left));
    editLines(std::move(lines));
}

// The index is checked here as well because the line's quantity is read before setQuantity can
// check it. Going past the top is left to the clamp there.
void ReturnSalesOrderCubit::increment(int index) {
    if (index < 0 || index >= static_cast<int>(state().lines.size())) return;
    setQuantity(index, state().lines[static_cast<std::size_t>(index)].quantity + 1);
}

void ReturnSalesOrderCubit::decrement(int index) {
    if (index < 0 || index >= static_cast<int>(state().lines.size())) return;
    setQuantity(index, state().lines[static_cast<std::size_t>(index)].quantity - 1);
}

void ReturnSalesOrderCubit::removeLine(int index) { setQuantity(index, 0); }

// The group supplies the limit and the indexes; the amounts are worked out from the state's
// current lines.
void ReturnSalesOrderCubit::setBundleQuantity(const ReturnGroupUi& group, double bundles) {
    if (group.lines.empty()) return;
    const double count =
        std::round(std::clamp(std::isfinite(bundles) ? bundles : 0.0, 0.0, static_cast<double>(group.maxBundles())));
    // The largest count gives back all that is left, as the sheet opens: the
    // lines of a bundle handed over unevenly (3 boxes of one left, 2 of the
    // other) are in the same proportion only so.
    const bool all = count > 0 && count >= group.maxBundles();
    std::vector<ReturnLineUi> lines = state().lines;
    for (int index : group.indexes) {
        if (index < 0 || index >= static_cast<int>(lines.size())) continue;
        ReturnLineUi& line = lines[static_cast<std::size_t>(index)];
        // 2.5 bundles left count as 3: the third takes what the line has left,
        // never more, so the largest count is one the back office accepts.
        const double left = std::max(0.0, line.returnableQuantity());
        // With 5 left at 2 per bundle the maximum is 3: a count of 2 takes 4 units, and a count of
        // 3 takes the 5 that are left instead of 6.
        line = line.copyWith(all ? left : std::min(returnQuantityOf(unitsPerBundle(line) * count), left));
    }
    editLines(std::move(lines));
}

// Needs no bounds check, since the count is clamped by the callee. The current count is read from
// the group's own copies, so pass a group built from the present state; an older one would repeat
// the same step.
void ReturnSalesOrderCubit::incrementBundle(const ReturnGroupUi& group) {
    setBundleQuantity(group, group.bundleQuantity() + 1);
}

void ReturnSalesOrderCubit::decrementBundle(const ReturnGroupUi& group) {
    setBundleQuantity(group, group.bundleQuantity() - 1);
}

void ReturnSalesOrderCubit::removeBundleGroup(const ReturnGroupUi& group) { setBundleQuantity(group, 0); }

void ReturnSalesOrderCubit::setReason(const zt_core::GlobalRemark& remark) {
    emitState(state().copyWith({.reason = std::optional<zt_core::GlobalRemark>(remark)}));
}

void ReturnSalesOrderCubit::setRemarks(const QString& text) { emitState(state().copyWith({.remarks = text})); }

// The counter and flags are settled before the emit, so whoever reacts to the success finds them
// up to date. With no message given, the state's old message is cleared, not kept.
void ReturnSalesOrderCubit::succeed(std::optional<QString> message) {
    services_.ids->updateLastRefundOrderId();
    sentUnanswered_ = false;
    readOrderFirst_ = false;
    emitState(state().copyWith({.status = ReturnSubmitStatus::success, .message = std::move(message)}));
}

// Three answers: true when the return is there, false when the order was read without it, and none
// when the read failed. The caller must keep `failure` alive across the wait, as it is written
// after it.
QCoro::Task<std::optional<bool>> ReturnSalesOrderCubit::orderHoldsReturn(qint64 chainId, QString* failure) {
    zt_core::GetSalesOrderDetailRequest request;
    request.chainID = chainId;
    request.salesOrderID = state().summary.salesOrderID;
    request.externalSalesOrderID = state().summary.externalSalesOrderID;
    auto asking = services_.detail->call(std::move(request));
    const zt_core::Resource<zt_core::SalesOrderDetailResponse> answer = co_await std::move(asking);
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::SalesOrderDetailResponse>>(&answer)) {
        *failure = failed->message;
        co_return std::nullopt;
    }
    const auto& detail = std::get<zt_core::Result<zt_core::SalesOrderDetailResponse>>(answer).data;
    for (const zt_core::SalesOrderReturn& kept : detail.returns) {
        if (kept.refundOrderID && refundOrderId_ && kept.refundOrderID->trimmed() == *refundOrderId_) co_return true;
    }
    co_return false;
}

QCoro::Task<void> ReturnSalesOrderCubit::submit() {
    if (!state().canSubmit()) co_return;
    // The holder may be destroyed while this coroutine waits, so after each wait below the pointer
    // is checked before any member is touched.
    QPointer<ReturnSalesOrderCubit> self(this);
    // Emitted before the first wait; from here on canSubmit turns a second call away.
    emitState(state().copyWith({.status = ReturnSubmitStatus::submitting}));

    auto reading = services_.session();
    const std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    if (!self) co_return;
    if (!meta) {
        emitState(state().copyWith(
            {.status = ReturnSubmitStatus::failure, .message = QString::fromUtf8(kReturnNoSessionMessage)}));
        co_return;
    }
    const qint64 chainId = meta->chain.chainId;

    // Set when an earlier post may have been booked. Posting again before looking would leave its
    // fate open, so the order is asked first and a return found there ends the submission without
    // a post.
    if (readOrderFirst_) {
        QString failure;
        auto asking = orderHoldsReturn(chainId, &failure);
        const std::optional<bool> holds = co_await std::move(asking);
        if (!self) co_return;
        if (!holds) {
            // Still unknown whether the last post was booked: nothing is sent.
            emitState(state().copyWith({.status = ReturnSubmitStatus::failure, .message = failure}));
            co_return;
        }
        if (*holds) {
            succeed(std::nullopt);
            co_return;
        }
        // Only this flag is cleared. sentUnanswered_ stays set, so if the lost post is booked
        // after this read, an "already exist" answer to the next one is still checked against the
        // order.
        readOrderFirst_ = false;
    }

    // Made on the first submission that gets this far and kept through failures, so a retry
    // carries the same id and the back office can recognise it.
    if (!refundOrderId_) refundOrderId_ = services_.ids->generateSORefundOrderId();
    const zt_core::ReturnSalesOrderRequest request = returnRequestOf(state(), source_, *refundOrderId_);
    const QStringList problems = request.validateIssues();
    // Nothing has been sent in this submission, so the flags stay as they are and the id is kept
    // for the next try.
    if (!problems.isEmpty()) {
        emitState(state().copyWith({.status = ReturnSubmitStatus::failure, .message = problems.join(QLatin1Char('\n'))}));
        co_return;
    }

    auto posting = services_.returnOrder->call(chainId, request);
    const zt_core::Resource<zt_core::GenericApiResponse> answer = co_await std::move(posting);
    if (!self) co_return;
    if (const auto* done = std::get_if<zt_core::Result<zt_core::GenericApiResponse>>(&answer)) {
        succeed(done->data.message);
        co_return;
    }
    const auto& failed = std::get<zt_core::Error<zt_core::GenericApiResponse>>(answer);
    if (saysIdExists(failed.message)) {
        // The same refusal has two meanings: after an unanswered post the id may be this return's
        // own, otherwise it belongs to another return.
        if (sentUnanswered_) {
            // The id is known because an earlier post of it, whose answer was
            // lost, was booked: the order shows it.
            QString failure;
            auto asking = orderHoldsReturn(chainId, &failure);
            const std::optional<bool> holds = co_await std::move(asking);
            if (!self) co_return;
            if (!holds) {
                // Whether the return was booked is still open, so the next submission must read
                // the order before it posts anything.
                readOrderFirst_ = true;
                emitState(state().copyWith({.status = ReturnSubmitStatus::failure, .message = failure}));
                co_return;
            }
            if (*holds) {
                succeed(std::nullopt);
                co_return;
            }
        }
        // Someone else's return holds the id: the counter moves past it and
        // the next submission makes a new one.
        services_.ids->updateLastRefundOrderId();
        // Goes together with moving the counter: with the id kept, each retry would meet the same
        // refusal.
        refundOrderId_.reset();
        // The flag spoke of the dropped id; a new id has not been sent yet.
        sentUnanswered_ = false;
        emitState(state().copyWith({.status = ReturnSubmitStatus::failure, .message = failed.message}));
        co_return;
    }
    // Only errors that leave open whether the return was booked set the flags. A plain refusal
    // leaves them alone, so after one lost answer and then a refusal for another reason,
    // sentUnanswered_ still holds for the same id.
    if (mayHaveBeenRecorded(failed.code)) {
        sentUnanswered_ = true;
        readOrderFirst_ = true;
    }
    emitState(state().copyWith({.status = ReturnSubmitStatus::failure, .message = failed.message}));
}

}  // namespace rodi

#include "moc_return_sales_order_cubit.cpp"
