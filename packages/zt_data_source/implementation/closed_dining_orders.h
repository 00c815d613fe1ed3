#pragma once

#include <QString>

namespace zt_data_source {

// The dining orders this till closed (settled, or its table emptied) since it
// started. A table's details asked before the close can be answered after
// it: such an answer still lists the order, and writing it back would put a
// paid bill on the table again to be charged a second time. Ids are never
// reused, so an order once closed here is never taken from a table's details
// again; a restart asks the store afresh, whose answer no longer holds it.
void rememberClosedDiningOrder(const QString& orderId);
bool diningOrderClosedHere(const QString& orderId);

}  // namespace zt_data_source
