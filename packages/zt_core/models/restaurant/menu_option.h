#pragma once

#include <QString>

namespace zt_core {

// An entry of a billing screen's option menu: the action key ("hold_order",
// "void_order", "split_bill", ...), the shown title, whether it can be chosen
// and the SVG icon name the more-options sheet draws it with.
struct MenuOption {
    QString key;
    QString title;
    bool enabled = true;
    QString icon;

    bool operator==(const MenuOption&) const = default;
};

}  // namespace zt_core
