#pragma once

#include <QString>

namespace zt_core {

// The price rule that priced a product on a channel ("CUSTOM", "MARK_UP" or
// "MARK_DOWN") and the line the cashier is shown about it. Kept with the
// product record; never written to its JSON.
struct AppliedRule {
    QString rule;
    QString description;

    bool operator==(const AppliedRule&) const = default;
};

}  // namespace zt_core
