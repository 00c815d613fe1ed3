#pragma once

// The state of the running order behind one fine-dining billing screen and
// the rules of its void selection. The state holder that loads and follows
// the order builds on these; they are plain values, so the rules are tested
// without a database.

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/restaurant/table_pax_info.h"
#include "zt_core/models/restaurant/void_kot_sync_data.h"
#include "zt_core/models/sale/cart_item.h"

namespace zt_core {
struct OrderDTO;
}

namespace rodi {

struct TableOrderState {
    bool isVoidMode = false;
    std::vector<zt_core::KotDTO> kots;
    std::vector<zt_core::CartItem> items;  // all sent to the kitchen
    std::vector<zt_core::VoidKotItemDTO> voidItems;
    std::optional<QString> orderId;
    std::optional<QString> orderRefId;
    std::optional<qint64> tableId;  // -1 for take-away and quick service
    std::optional<qint64> channelId;
    std::optional<QString> error;
    std::optional<zt_core::SelectedCustomer> selectedCustomer;
    std::optional<zt_core::TablePaxInfo> tablePaxInfo;
    zt_core::TableStatus status = zt_core::TableStatus::empty;
    // What the stored order's discount and charge details hold.
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;

    bool isEmpty() const { return items.empty() && kots.empty(); }
    bool hasItems() const { return !isEmpty(); }
    bool hasBillableItems() const { return !items.empty(); }
    bool hasVoidItems() const { return !voidItems.empty(); }

    // The state with the void list replaced and the error cleared: every
    // selection step starts from a state without the last failure.
    TableOrderState withVoidItems(std::vector<zt_core::VoidKotItemDTO> next) const;
};

// The entry of a line in the void list: same product, ticket, position (1
// when the line has none) and batch variant; a line on no ticket has none.
std::optional<std::size_t> findVoidIndex(const std::vector<zt_core::VoidKotItemDTO>& voidItems,
                                         const zt_core::CartItem& line);

// The selection steps. Each gives the next void list, or none when nothing
// changes (and the holder emits nothing).
//  - add: the whole quantity, unless the line is selected already;
//  - set: q above 0 capped at the line's quantity (5 on 3 gives 3); 0 or
//    less removes the entry;
//  - increase: unselected selects the whole quantity; otherwise one more,
//    capped at the line's quantity (2.0 on 2.5 gives 2.5, never a void
//    larger than the line); at the quantity already, nothing;
//  - decrease: above 1 one less (2.5 gives 1.5); otherwise removed.
struct VoidSelection {
    const TableOrderState& state;
    std::optional<std::vector<zt_core::VoidKotItemDTO>> add(const zt_core::CartItem& line) const;
    std::optional<std::vector<zt_core::VoidKotItemDTO>> set(const zt_core::CartItem& line, double qty) const;
    std::optional<std::vector<zt_core::VoidKotItemDTO>> increase(const zt_core::CartItem& line) const;
    std::optional<std::vector<zt_core::VoidKotItemDTO>> decrease(const zt_core::CartItem& line) const;

private:
    zt_core::VoidKotItemDTO entryOf(const zt_core::CartItem& line, double qty) const;
};

// What the other terminals are told of a void: one record per ticket, in the
// order the tickets first appear in the list; a bundle line names each of
// its positions. Nothing without an order id or a table id.
std::vector<zt_core::VoidKotSyncData> buildVoidKotSyncData(const TableOrderState& state,
                                                           const std::vector<zt_core::VoidKotItemDTO>& voidItems,
                                                           const std::optional<QString>& orderRefId);

// Pax size and server of a stored order: none when it has neither pax size
// nor billing user; the pax text "0" when a server is set without a size.
std::optional<zt_core::TablePaxInfo> tablePaxInfoFromOrder(const zt_core::OrderDTO& order);

}  // namespace rodi
