#include "zt_core/models/sale/bundle_info.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(BundleInfo, ZT_BUNDLE_INFO_FIELDS)
ZT_DEFINE_TO_JSON(BundleInfo, ZT_BUNDLE_INFO_FIELDS)

}  // namespace zt_core
