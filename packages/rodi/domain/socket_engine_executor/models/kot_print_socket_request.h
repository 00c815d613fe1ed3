#pragma once

// The payload of a ticket sent to the other devices ("KOT_PRINT", and with
// table -1 "TAKE_AWAY_AND_QSR_ORDER"): the order, every plain and bundle
// child line numbered 1, 2, 3 in line order, and the bundle parents apart.

#include <functional>
#include <vector>

#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/create_kot_command.h"

namespace rodi {

// One order line as payload lines: its parent object first, then one object
// per chosen bundle item (each numbered by `nextChildSubId`). Throws when
// the line's bundle text cannot be read.
class KotPrintItemMapper {
public:
    std::vector<zt_core::Json> map(const zt_core::OrderItemDTO& line,
                                   const std::function<qint64()>& nextChildSubId) const;
};

class KotPrintSocketRequest {
public:
    // Throws as the item mapper does.
    zt_core::Json map(const zt_core::CreateKotCommand& command) const;

private:
    KotPrintItemMapper items_;
};

}  // namespace rodi
