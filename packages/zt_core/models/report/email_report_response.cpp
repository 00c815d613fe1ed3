/*
 * Generates reading and writing for the report figures and the reply around them, from shared
 * field lists.
 */
#include "zt_core/models/report/email_report_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(EmailReportData, ZT_EMAIL_REPORT_DATA_FIELDS)
ZT_DEFINE_TO_JSON(EmailReportData, ZT_EMAIL_REPORT_DATA_FIELDS)

ZT_DEFINE_FROM_JSON(EmailReportResponse, ZT_EMAIL_REPORT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(EmailReportResponse, ZT_EMAIL_REPORT_RESPONSE_FIELDS)

}  // namespace zt_core
