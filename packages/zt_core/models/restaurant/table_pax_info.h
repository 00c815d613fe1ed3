#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/models/user/user_info.h"

namespace zt_core {

// The number of guests at a table and the staff member serving it.
struct TablePaxInfo {
    std::optional<QString> selectedPaxSize;
    // Shared, because the table screens pass one chosen server around and
    // ask whether it is still that one: two servers built apart, even with
    // the same id and name, are different choices.
    std::shared_ptr<const UserInfo> tableServer;

    Json toJson() const;
    // "TablePaxInfoModel(selectedPaxSize: 4, tableServer: null)".
    QString toString() const;

    // The same guest count text and the very same server record (or none on
    // both sides).
    bool operator==(const TablePaxInfo& other) const {
        return selectedPaxSize == other.selectedPaxSize && tableServer == other.tableServer;
    }
};

}  // namespace zt_core
