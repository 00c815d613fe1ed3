#include "zt_core/models/session/merchant_data.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(MerchantDataAccount, ZT_MERCHANT_DATA_ACCOUNT_FIELDS)

MerchantData MerchantData::fromJson(const Json& json) {
    MerchantData record;
    ZT_MERCHANT_DATA_FIELDS(ZT_FIELD_READ)
    const Json* autoWithdrawal = MapParse::lookup(json, "configuredForDailyAutoWithdrawal");
    if (autoWithdrawal && !autoWithdrawal->is_boolean()) {
        throw JsonReadError("Expected a flag under key : configuredForDailyAutoWithdrawal");
    }
    return record;
}

}  // namespace zt_core
