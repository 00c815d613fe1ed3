#include "zt_core/models/catalogue/category_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CategoryResponse, ZT_CATEGORY_RESPONSE_FIELDS)

}  // namespace zt_core
