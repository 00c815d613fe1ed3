#pragma once

#include <QString>

namespace zt_core {

// An entry of a billing screen's option menu: the action key ("hold_order",
// "void_order", "split_bill", ...), the shown title and whether it can be chosen.
struct MenuOption {
    QString key;
    QString title;
    bool enabled = true;

    bool operator==(const MenuOption&) const = default;
};

}  // namespace zt_core
