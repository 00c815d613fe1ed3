#include "zt_core/models/sale/bundle_detail_dto.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(BundleDetailDto, ZT_BUNDLE_DETAIL_DTO_FIELDS)

}  // namespace zt_core
