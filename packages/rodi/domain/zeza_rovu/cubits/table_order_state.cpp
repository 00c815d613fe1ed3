/*
 * Works out the next void selection from a table order's state, and the records that tell the
 * other terminals of a void, as functions over plain values. The selection steps find a line's
 * entry through findVoidIndex, build a fresh one through entryOf, and return a changed copy of the
 * list, or nullopt when nothing changes. withVoidItems puts such a list into a new state, and
 * buildVoidKotSyncData groups the entries by ticket. The given state is not written to, so a
 * caller has to store the result itself.
 */
#include "rodi/domain/zeza_rovu/cubits/table_order_state.h"

#include <algorithm>
#include <memory>

#include "zt_core/models/order/stored/order_dto.h"

namespace rodi {

TableOrderState TableOrderState::withVoidItems(std::vector<zt_core::VoidKotItemDTO> next) const {
    TableOrderState out = *this;
    out.voidItems = std::move(next);
    out.error.reset();
    return out;
}

std::optional<std::size_t> findVoidIndex(const std::vector<zt_core::VoidKotItemDTO>& voidItems,
                                         const zt_core::CartItem& line) {
    if (!line.kotId) return std::nullopt;
    const qint64 sub = line.kotSubId.value_or(1);
    for (std::size_t i = 0; i < voidItems.size(); ++i) {
        const zt_core::VoidKotItemDTO& e = voidItems[i];
        // Two lines of one product on the same ticket stay separate entries when their position or
        // batch variant differs.
        if (e.productId == line.productId && e.kotID == *line.kotId && e.kotSubId == sub &&
            e.batchVariantId == line.batchVariantId) {
            return i;
        }
    }
    return std::nullopt;
}

zt_core::VoidKotItemDTO VoidSelection::entryOf(const zt_core::CartItem& line, double qty) const {
    return zt_core::VoidKotItemDTO::fromCartLine(line, qty, state.orderId, state.orderRefId);
}

std::optional<std::vector<zt_core::VoidKotItemDTO>> VoidSelection::add(const zt_core::CartItem& line) const {
    if (findVoidIndex(state.voidItems, line)) return std::nullopt;
    auto next = state.voidItems;
    next.push_back(entryOf(line, line.qty));
    return next;
}

std::optional<std::vector<zt_core::VoidKotItemDTO>> VoidSelection::set(const zt_core::CartItem& line,
                                                                        double qty) const {
    const auto at = findVoidIndex(state.voidItems, line);
    auto next = state.voidItems;
    if (qty <= 0) {
        if (!at) return std::nullopt;
        next.erase(next.begin() + static_cast<std::ptrdiff_t>(*at));
        return next;
    }
    const zt_core::VoidKotItemDTO entry = entryOf(line, std::min(qty, line.qty));
    if (at) {
        // The entry is rebuilt whole instead of having its qty patched, so its other fields follow
        // the line and the order's current ids.
        next[*at] = entry;
    } else {
        next.push_back(entry);
    }
    return next;
}

std::optional<std::vector<zt_core::VoidKotItemDTO>> VoidSelection::increase(const zt_core::CartItem& line) const {
    const auto at = findVoidIndex(state.voidItems, line);
    if (!at) return add(line);
    const double current = state.voidItems[*at].qty;
    // Greater counts too: if the line has shrunk to 2 while 3 are selected, nothing changes here.
    if (current >= line.qty) return std::nullopt;
    auto next = state.voidItems;
    // Capped like set: voiding more than the line holds would post a void
    // the kitchen never had and drive the stored line below zero.
    next[*at] = entryOf(line, std::min(current + 1, line.qty));
    return next;
}

std::optional<std::vector<zt_core::VoidKotItemDTO>> VoidSelection::decrease(const zt_core::CartItem& line) const {
    const auto at = findVoidIndex(state.voidItems, line);
    if (!at) return std::nullopt;
    auto next = state.voidItems;
    const double current = next[*at].qty;
    // A step that would reach zero or less removes the entry: 2.5 gives 1.5, then 0.5, and the
    // next step drops it.
    if (current > 1) {
        next[*at] = entryOf(line, current - 1);
    } else {
        next.erase(next.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    return next;
}

std::vector<zt_core::VoidKotSyncData> buildVoidKotSyncData(const TableOrderState& state,
                                                           const std::vector<zt_core::VoidKotItemDTO>& voidItems,
                                                           const std::optional<QString>& orderRefId) {
    std::vector<zt_core::VoidKotSyncData> out;
    if (!state.orderId || !state.tableId) return out;
    for (const zt_core::VoidKotItemDTO& entry : voidItems) {
        // Searching the records built so far keeps them in first-seen order: entries on tickets 2,
        // 1, 2 give the records 2 and 1, the first with two products.
        auto group = std::find_if(out.begin(), out.end(),
                                  [&entry](const zt_core::VoidKotSyncData& d) { return d.kotNumber == entry.kotID; });
        if (group == out.end()) {
            out.push_back(zt_core::VoidKotSyncData{entry.kotID, *state.orderId, orderRefId, *state.tableId, {}});
            // push_back may move the vector's storage, so the iterator is taken again from the
            // end.
            group = out.end() - 1;
        }
        if (entry.bundleKotSubIds && !entry.bundleKotSubIds->empty()) {
            // Each position gets the entry's full quantity and not a share: quantity 2 on
            // positions 3 and 4 gives two products of 2.
            for (const qint64 sub : *entry.bundleKotSubIds) {
                group->productsList.push_back({sub, entry.qty, std::nullopt, entry.productId});
            }
        } else {
            group->productsList.push_back({entry.kotSubId, entry.qty, std::nullopt, entry.productId});
        }
    }
    return out;
}

std::optional<zt_core::TablePaxInfo> tablePaxInfoFromOrder(const zt_core::OrderDTO& order) {
    // A name without an id is enough for a server; its userId then stays -1.
    const bool hasServer = order.billingUserId != -1 || !order.billingUserName.isEmpty();
    if (!order.paxSize && !hasServer) return std::nullopt;
    zt_core::TablePaxInfo info;
    info.selectedPaxSize = QString::number(order.paxSize.value_or(0));
    if (hasServer) {
        zt_core::UserInfo server;
        server.userId = order.billingUserId;
        server.userName = order.billingUserName;
        info.tableServer = std::make_shared<const zt_core::UserInfo>(std::move(server));
    }
    return info;
}

}  // namespace rodi
