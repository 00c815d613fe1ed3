/*
 * Expands the tax's field table into its JSON reader and writer.
 */
#include "zt_core/models/order/answers/tax_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(TaxDTO, ZT_TAX_DTO_FIELDS)
ZT_DEFINE_TO_JSON(TaxDTO, ZT_TAX_DTO_FIELDS)

}  // namespace zt_core
