#pragma once

#include <QtGlobal>

namespace zt_core {

// Moving the order of one table to another.
struct TransferTablesData {
    qint64 fromTableId = 0;
    qint64 toTableId = 0;

    bool operator==(const TransferTablesData&) const = default;
};

}  // namespace zt_core
