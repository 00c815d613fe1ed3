#pragma once

// The online-order status actions as pure rules: which buttons an order
// shows by its source and status, what an action name means, which status
// an action sends, and the item tracker entries of a partial acceptance.

#include <optional>
#include <vector>

#include <QString>

#include "rodi/domain/enums/online_order_enums.h"
#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/json/json.h"

namespace rodi {

// What a button starts.
enum class OnlineOrderButtonAction {
    actByName,        // the host's act-by-name with `actionName`
    acceptThenKot,    // act by name "Acknowledged", then "Print KOT"
    accept,           // the accept flow
    reject,           // the reject flow
    dispatchConfirm,  // the aggregator's dispatch confirmation, then the bill
    processOrder,     // the order into a bill
    tracker,          // the marketplace tracker
    trackerForInvoice,  // the tracker; its true enables "Create Invoice"
};

// How a button looks.
enum class OnlineOrderButtonKind { forward, back, information, disabled };

struct OnlineOrderButtonSpec {
    QString key;    // the catalogue key of the label
    QString label;  // its English text
    OnlineOrderButtonAction action = OnlineOrderButtonAction::actByName;
    QString actionName;
    OnlineOrderButtonKind kind = OnlineOrderButtonKind::forward;
    bool enabled = true;

    bool operator==(const OnlineOrderButtonSpec&) const = default;
};

// The marketplace set applies: a marketplace channel with Unicommerce or
// EasyEcom on.
bool onlineOrderMarketplaceHandling(const OnlineOrderUiModel& order, bool unicommerceOn, bool easyEcomOn);

// The buttons, left to right; none for a cancelled or rejected order.
std::vector<OnlineOrderButtonSpec> onlineOrderButtons(const OnlineOrderUiModel& order, OnlineOrderType source,
                                                      bool marketplaceHandling, bool trackerConfirmed);

// An action name trimmed and in lower case; an unknown name is `unknown`.
OrderAction parseOrderAction(const QString& name);
// The status an action sends for a source; none for print, refresh, unknown
// and the aggregator's dispatch and delivered.
std::optional<OnlineOrderStatus> onlineOrderStatusForAction(OrderAction action, OnlineOrderType source,
                                                            const QString& channel);
// The status without an action: accepted or rejected by source and channel.
OnlineOrderStatus onlineOrderStatusByAcceptance(bool accepted, OnlineOrderType source, const QString& channel);
// Whether an action counts as accepting (true), rejecting (false) or leaves it.
std::optional<bool> onlineOrderActionAccepts(OrderAction action);

// One entry per line as received (a merged line gives one for each of its
// parts, the accepted units filling them in order): "PISubID", "productID",
// "sku" (text), the ordered (accepted + rejected), accepted and rejected
// quantities as reals, and "rejectReason" ("" without one) only when
// something was rejected.
zt_core::Json onlineItemTrackerEntries(const std::vector<OnlineOrderItemUi>& lines);

// The inner status of a change's answer is a refusal: "error" trimmed, in any case.
bool onlineStatusAnswerIsError(const QString& innerStatus);

}  // namespace rodi
