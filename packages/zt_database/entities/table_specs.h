#pragma once

#include <vector>

#include <QString>

#include "zt_database/entities/table_info.h"

namespace zt_database {

// The declarations of the 70 tables at the current schema version, in
// registry order.
const std::vector<TableSpec>& allTableSpecs();
// The declaration of a table by its SQL name; null when it is none of ours.
const TableSpec* tableSpecByName(const QString& sqlName);

}  // namespace zt_database
