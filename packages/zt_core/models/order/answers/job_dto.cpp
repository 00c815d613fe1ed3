/*
 * Reads and writes a queued job from one field list.
 */
#include "zt_core/models/order/answers/job_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(JobDTO, ZT_JOB_DTO_FIELDS)
ZT_DEFINE_TO_JSON(JobDTO, ZT_JOB_DTO_FIELDS)

}  // namespace zt_core
