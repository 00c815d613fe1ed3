/*
 * Writes the terminal sale request as JSON and formats the amount due as the text it carries.
 */
#include "zt_core/models/sale/world_line_transaction_request.h"

#include "zt_core/utils/number_text.h"

namespace zt_core {

QString WorldLineTransactionRequest::amountText(double amountDue) { return doubleToQString(amountDue); }

ZT_DEFINE_TO_JSON(WorldLineTransactionRequest, ZT_WORLD_LINE_TRANSACTION_REQUEST_FIELDS)

}  // namespace zt_core
