#pragma once

#include <qcoro/qcorotask.h>

#include "zt_database/database/app_database.h"

namespace zt_database {

// Whether order_information_entity (the older synchronisation's orders,
// never written by this system) holds an order of the business day: a row
// whose pos_date equals the text exactly, spaces included. A text that is
// blank after trimming is no orders, without a query. A failing query
// reaches the caller, which counts it as no orders.
QCoro::Task<bool> legacyOrdersExistOnPosDate(AppDatabase& database, QString posDate);

}  // namespace zt_database
