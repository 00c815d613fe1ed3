/*
 * Decides which buttons an order offers and which status a chosen action stands for. The action
 * names put on the buttons are spellings that parseOrderAction knows; the action it returns can go
 * to onlineOrderStatusForAction for the status and to onlineOrderActionAccepts for the accept or
 * reject side. onlineOrderStatusByAcceptance gets to a status from a plain yes or no instead. No
 * state is kept between calls, so the results depend on the arguments alone.
 */
#include "rodi/domain/orders/online_order_status_rules.h"

#include <algorithm>

namespace rodi {

namespace {

// Leaves enabled at its default of true, so a button that must not be used needs the flag cleared
// by the caller as well as the disabled kind.
OnlineOrderButtonSpec statusButton(const char* key, const char* label, OnlineOrderButtonAction action,
                                   OnlineOrderButtonKind kind, const char* actionName = "") {
    OnlineOrderButtonSpec spec;
    spec.key = QString::fromLatin1(key);
    spec.label = QString::fromLatin1(label);
    spec.action = action;
    spec.actionName = QString::fromLatin1(actionName);
    spec.kind = kind;
    return spec;
}

// Trims and ignores case, so " EasyEcom " matches. It decides which refusal status is sent for an
// order that is not from the aggregator.
bool statusChannelIsMarketplace(const QString& channel) {
    const QString c = channel.trimmed().toUpper();
    return c == u"UNICOMMERCE" || c == u"EASYECOM";
}

}  // namespace

// Either switch is enough: an order that passes the channel test qualifies with just one of the
// two on.
bool onlineOrderMarketplaceHandling(const OnlineOrderUiModel& order, bool unicommerceOn, bool easyEcomOn) {
    return order.isUnicommerceChannel() && (unicommerceOn || easyEcomOn);
}

// The first test that matches wins, so the order of the checks is part of the rule. Cancelled and
// rejected orders leave first, then the marketplace set applies whatever the source is, then the
// zt set, and what remains gets the aggregator set.
std::vector<OnlineOrderButtonSpec> onlineOrderButtons(const OnlineOrderUiModel& order, OnlineOrderType source,
                                                      bool marketplaceHandling, bool trackerConfirmed) {
    using A = OnlineOrderButtonAction;
    using K = OnlineOrderButtonKind;
    if (order.isCancelled() || order.isRejected()) return {};
    if (marketplaceHandling) {
        // The marketplace stages are tested from the latest back to the earliest, so an order that
        // answers to several shows the buttons of the furthest one.
        if (order.isDispatched() || order.isDelivered()) {
            return {statusButton("track_online_order", "Track Online Order", A::tracker, K::information)};
        }
        if (order.isInvoiced()) {
            return {statusButton("dispatch", "Dispatch", A::actByName, K::forward, "Dispatched"),
                    statusButton("track_order", "Track Order", A::tracker, K::information)};
        }
        if (order.isAccepted()) {
            OnlineOrderButtonSpec invoice = statusButton("create_invoice", "Create Invoice", A::processOrder,
                                                         trackerConfirmed ? K::forward : K::disabled);
            // Has to follow the same flag as the kind above: the kind sets the look, this flag the
            // state. Until the tracker is confirmed, the order shows a disabled "Create Invoice"
            // beside a working "Track Order".
            invoice.enabled = trackerConfirmed;
            return {invoice, statusButton("track_order", "Track Order", A::trackerForInvoice, K::information)};
        }
        // The fallback of the marketplace set. There is no isPlaced test here, unlike in the other
        // two sets, so any stage not matched above offers this pair.
        return {statusButton("accept", "Accept", A::accept, K::forward),
                statusButton("reject", "Reject", A::reject, K::back)};
    }
    if (source == OnlineOrderType::zt) {
        if (order.isAccepted()) {
            return {statusButton("create_invoice", "Create Invoice", A::processOrder, K::forward),
                    statusButton("reject", "Reject", A::reject, K::back)};
        }
        if (order.isInvoiced()) return {statusButton("dispatch", "Dispatch", A::actByName, K::forward, "Dispatched")};
        if (order.isDispatched()) {
            return {statusButton("delivered", "Delivered", A::actByName, K::forward, "Delivered")};
        }
        if (order.isPlaced()) {
            return {statusButton("accept", "Accept", A::accept, K::forward),
                    statusButton("cancel", "Cancel", A::reject, K::back)};
        }
        return {};
    }
    // Assigned and food ready come before accepted, so the later stage decides when more than one
    // of them holds.
    if (order.isAssigned()) return {statusButton("dispatch", "Dispatch", A::dispatchConfirm, K::forward)};
    if (order.isFoodReady()) return {statusButton("refresh", "Refresh", A::actByName, K::information, "Refresh")};
    if (order.isAccepted()) {
        return {statusButton("food_ready", "Food Ready", A::actByName, K::forward, "Food Ready"),
                statusButton("print_kot", "Print KOT", A::actByName, K::back, "Print KOT")};
    }
    if (order.isPlaced()) {
        // The action name matters here: "Acknowledged" parses to acknowledged, which becomes
        // urbanPiperAccepted for an aggregator order.
        return {statusButton("accept", "Accept", A::acceptThenKot, K::forward, "Acknowledged"),
                statusButton("cancel", "Cancel", A::reject, K::back)};
    }
    return {};
}

// The name is lowered before it is compared, so the literals must stay in lower case. " Print_KOT
// " becomes "print_kot" and gives printKOT. Inner spaces are not collapsed: "food  ready" with two
// spaces is unknown.
OrderAction parseOrderAction(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == u"acknowledged") return OrderAction::acknowledged;
    if (n == u"cancelled" || n == u"canceled") return OrderAction::cancelled;
    if (n == u"food ready" || n == u"food_ready" || n == u"foodready") return OrderAction::foodReady;
    if (n == u"print kot" || n == u"print_kot" || n == u"printkot") return OrderAction::printKOT;
    if (n == u"refresh") return OrderAction::refresh;
    if (n == u"dispatch" || n == u"dispatched") return OrderAction::dispatch;
    if (n == u"delivered") return OrderAction::delivered;
    return OrderAction::unknown;
}

std::optional<OnlineOrderStatus> onlineOrderStatusForAction(OrderAction action, OnlineOrderType source,
                                                            const QString& channel) {
    const bool aggregator = source == OnlineOrderType::urbanPiper;
    switch (action) {
        case OrderAction::acknowledged:
            return aggregator ? OnlineOrderStatus::urbanPiperAccepted : OnlineOrderStatus::ztAccepted;
        case OrderAction::cancelled:
            if (aggregator) return OnlineOrderStatus::urbanPiperRejected;
            // The channel matters only for a refusal outside the aggregator. Both marketplace
            // channels share one status, so an EASYECOM order also sends unicommerceRejected.
            return statusChannelIsMarketplace(channel) ? OnlineOrderStatus::unicommerceRejected
                                                       : OnlineOrderStatus::ztCancelled;
        case OrderAction::foodReady:
            // Outside the aggregator, food ready sends the same status as acknowledged.
            return aggregator ? OnlineOrderStatus::urbanPiperFoodReady : OnlineOrderStatus::ztAccepted;
        case OrderAction::dispatch:
            if (aggregator) return std::nullopt;
            return OnlineOrderStatus::ztDispatched;
        case OrderAction::delivered:
            if (aggregator) return std::nullopt;
            return OnlineOrderStatus::ztDelivered;
        default: return std::nullopt;
    }
}

// Gives the same statuses as onlineOrderStatusForAction does for acknowledged and cancelled, for
// each source and channel. A change to one mapping has to be made in the other too, or the two
// routes send different statuses for the same decision.
OnlineOrderStatus onlineOrderStatusByAcceptance(bool accepted, OnlineOrderType source, const QString& channel) {
    if (source == OnlineOrderType::urbanPiper) {
        return accepted ? OnlineOrderStatus::urbanPiperAccepted : OnlineOrderStatus::urbanPiperRejected;
    }
    if (accepted) return OnlineOrderStatus::ztAccepted;
    return statusChannelIsMarketplace(channel) ? OnlineOrderStatus::unicommerceRejected : OnlineOrderStatus::ztCancelled;
}

// Test the result with has_value before reading it: an optional used as a condition is true for a
// stored false as well, so cancelled would pass as accepting.
std::optional<bool> onlineOrderActionAccepts(OrderAction action) {
    switch (action) {
        case OrderAction::acknowledged:
        case OrderAction::foodReady:
        case OrderAction::dispatch:
        case OrderAction::delivered: return true;
        case OrderAction::cancelled: return false;
        default: return std::nullopt;
    }
}

zt_core::Json onlineItemTrackerEntries(const std::vector<OnlineOrderItemUi>& lines) {
    zt_core::Json entries = zt_core::Json::array();
    // The ordered quantity is rebuilt from the two others, so the three figures of an entry add up
    // even when the line's own ordered count differs.
    const auto add = [&entries](const OnlineOrderItemUi& line, qint64 piSubId, qint64 acceptedUnits,
                                qint64 rejectedUnits) {
        const double accepted = static_cast<double>(acceptedUnits);
        const double rejected = static_cast<double>(rejectedUnits);
        zt_core::Json entry = {{"PISubID", piSubId},
                               {"productID", line.productId},
                               {"sku", QString::number(line.sku).toStdString()},
                               {"quantityOrdered", accepted + rejected},
                               {"quantityAccepted", accepted},
                               {"quantityRejected", rejected}};
        if (rejected > 0) entry["rejectReason"] = line.rejectionReason.value_or(QString()).toStdString();
        entries.push_back(std::move(entry));
    };
    for (const OnlineOrderItemUi& line : lines) {
        // A line with no parts or a single one was not merged, so its own piSubId and quantities
        // are reported as they stand.
        if (line.parts.size() < 2) {
            add(line, line.piSubId, line.quantityAccepted, line.quantityRejected);
            continue;
        }
        // A merged line: each received line gets its own entry, the accepted
        // units filling the lines in order and the rest of each rejected.
        qint64 accepting = line.quantityAccepted;
        for (const OnlineOrderLinePart& part : line.parts) {
            // With 5 accepted and parts of 3 and 4 ordered, the first part takes 3 and leaves 2;
            // the second takes 2 and has 2 rejected. The inner max treats a negative ordered count
            // as 0, which also keeps the upper bound from falling below the lower one, as
            // std::clamp requires.
            const qint64 accepted = std::clamp<qint64>(accepting, 0, std::max<qint64>(part.quantityOrdered, 0));
            accepting -= accepted;
            add(line, part.piSubId, accepted, std::max<qint64>(part.quantityOrdered, 0) - accepted);
        }
    }
    return entries;
}

bool onlineStatusAnswerIsError(const QString& innerStatus) {
    return innerStatus.trimmed().compare(QLatin1String("error"), Qt::CaseInsensitive) == 0;
}

}  // namespace rodi
