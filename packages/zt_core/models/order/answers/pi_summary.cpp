/*
 * Expands the summary's field table into its JSON reader and writer.
 */
#include "zt_core/models/order/answers/pi_summary.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PISummary, ZT_PI_SUMMARY_FIELDS)
ZT_DEFINE_TO_JSON(PISummary, ZT_PI_SUMMARY_FIELDS)

}  // namespace zt_core
