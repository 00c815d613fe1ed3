#pragma once

#include <optional>

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace rodi {

// Where an online order came from: the food aggregator, or the own web store
// and the marketplaces behind an order-management system.
enum class OnlineOrderType { urbanPiper, zt };

// A status change sent to the back office; each value's wire key is the
// "orderStatus" text it sends (an aggregator rejection is "Cancelled" there).
enum class OnlineOrderStatus {
    ztAccepted,
    ztCancelled,
    ztDispatched,
    ztDelivered,
    urbanPiperAccepted,
    urbanPiperFoodReady,
    urbanPiperRejected,
    unicommerceRejected,
};

// The actions the online-order screens offer.
enum class OrderAction { acknowledged, cancelled, foodReady, printKOT, refresh, dispatch, delivered, unknown };

// The product add flow's answer when a product is already in the cart.
enum class CartCustomization { repeat, chooseNew };

// The aggregator's item switch; the "action" text sent is the value's name.
enum class UrbanpiperItemAction { enable, disable };

// The status keys the online-order screens colour and label, each with the
// upper-case status text it stands for. Aggregator statuses such as
// "ACKNOWLEDGED" or "FOOD READY" have none.
enum class OnlineOrderStatusKey {
    placed,
    accepted,
    rejected,
    cancelled,
    pistCancelled,
    invoiced,
    unpaid,
    paid,
    individual,
    company,
    expired,
    dispatched,
    delivered,
    pistPending,
    pistFulfilled,
};

// The key whose text equals `text` trimmed and upper-cased; none otherwise.
std::optional<OnlineOrderStatusKey> onlineOrderStatusKeyFromString(const QString& text);

// The "orderStatus" text of a status ("Acknowledged", "Food Ready" ...).
QString statusText(OnlineOrderStatus status);

}  // namespace rodi

namespace zt_core {
ZT_ENUM_NAMES(rodi::OnlineOrderType, "urbanPiper", "zt")
ZT_ENUM_NAMES_AND_KEYS(rodi::OnlineOrderStatus,
                       ("ztAccepted", "ztCancelled", "ztDispatched", "ztDelivered", "urbanPiperAccepted",
                        "urbanPiperFoodReady", "urbanPiperRejected", "unicommerceRejected"),
                       ("Accepted", "Cancelled", "Dispatched", "Delivered", "Acknowledged", "Food Ready", "Cancelled",
                        "Rejected"))
ZT_ENUM_NAMES(rodi::OrderAction, "acknowledged", "cancelled", "foodReady", "printKOT", "refresh", "dispatch",
              "delivered", "unknown")
ZT_ENUM_NAMES(rodi::CartCustomization, "repeat", "chooseNew")
ZT_ENUM_NAMES(rodi::UrbanpiperItemAction, "enable", "disable")
ZT_ENUM_NAMES_AND_KEYS(rodi::OnlineOrderStatusKey,
                       ("placed", "accepted", "rejected", "cancelled", "pistCancelled", "invoiced", "unpaid", "paid",
                        "individual", "company", "expired", "dispatched", "delivered", "pistPending", "pistFulfilled"),
                       ("PLACED", "ACCEPTED", "REJECTED", "CANCELLED", "PIST_CANCELLED", "INVOICED", "UNPAID", "PAID",
                        "INDIVIDUAL", "COMPANY", "EXPIRED", "DISPATCHED", "DELIVERED", "PIST_PENDING",
                        "PIST_FULFILLED"))
}  // namespace zt_core
