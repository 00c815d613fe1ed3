/*
 * Generates both JSON directions of a global type, its nested values included, from one field
 * list.
 */
#include "zt_core/models/catalogue/global_type_information_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GlobalTypeInformationDTO, ZT_GLOBAL_TYPE_INFORMATION_DTO_FIELDS)
ZT_DEFINE_TO_JSON(GlobalTypeInformationDTO, ZT_GLOBAL_TYPE_INFORMATION_DTO_FIELDS)

}  // namespace zt_core
