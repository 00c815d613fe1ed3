/*
 * Writes a tax record as JSON, driven by its field list.
 */
#include "zt_core/models/sale/tax_data.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(TaxData, ZT_TAX_DATA_FIELDS)

}  // namespace zt_core
