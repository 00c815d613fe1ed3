#pragma once

#include "zt_core/models/order/answers/charge_dto.h"
#include "zt_core/models/order/answers/tax_dto.h"

namespace zt_core {

#define ZT_TAX_CHARGE_RESPONSE_FIELDS(F)              \
    F(RequiredList<TaxDTO>, taxList, "taxList")       \
    F(RequiredList<ChargeDTO>, chargeList, "chargeList")

// The tax and charge master lists. Both lists must be there: the sync empties
// the local tables before storing, so a partial answer would lose them.
struct TaxChargeResponse {
    ZT_TAX_CHARGE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static TaxChargeResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
