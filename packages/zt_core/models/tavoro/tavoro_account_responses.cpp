#include "zt_core/models/tavoro/tavoro_account_responses.h"

#include "zt_core/utils/number_text.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GetAccountBalanceResponse, ZT_GET_ACCOUNT_BALANCE_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(GetAccountBalanceResponse, ZT_GET_ACCOUNT_BALANCE_RESPONSE_FIELDS)

QString GetAccountBalanceResponse::toString() const {
    return QStringLiteral("GetAccountBalanceResponse(accountId: %1, externalAccountId: %2, availableBalance: %3, "
                          "onHoldBalance: %4)")
        .arg(accountId, externalAccountId, doubleToQString(availableBalance), doubleToQString(onHoldBalance));
}

ZT_DEFINE_FROM_JSON(ExportTransactionHistoryResponse, ZT_EXPORT_TRANSACTION_HISTORY_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ExportTransactionHistoryResponse, ZT_EXPORT_TRANSACTION_HISTORY_RESPONSE_FIELDS)

}  // namespace zt_core
