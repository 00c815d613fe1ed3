/*
 * Generates reading and writing of the credit payment summary from its field list.
 */
#include "zt_core/models/order/answers/credit_payment_summary.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CreditPaymentSummary, ZT_CREDIT_PAYMENT_SUMMARY_FIELDS)
ZT_DEFINE_TO_JSON(CreditPaymentSummary, ZT_CREDIT_PAYMENT_SUMMARY_FIELDS)

}  // namespace zt_core
