#include "zt_core/models/settings/app_setting_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CommonPrintNameSetting, ZT_COMMON_PRINT_NAME_SETTING_FIELDS)
ZT_DEFINE_TO_JSON(CommonPrintNameSetting, ZT_COMMON_PRINT_NAME_SETTING_FIELDS)

namespace store_settings {
ZT_DEFINE_FROM_JSON(ModuleList, ZT_MODULE_LIST_FIELDS)
ZT_DEFINE_TO_JSON(ModuleList, ZT_MODULE_LIST_FIELDS)
}  // namespace store_settings

ZT_DEFINE_FROM_JSON(AppSettingDto, ZT_APP_SETTING_DTO_FIELDS)
ZT_DEFINE_TO_JSON(AppSettingDto, ZT_APP_SETTING_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(AppSettingResponse, ZT_APP_SETTING_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(AppSettingResponse, ZT_APP_SETTING_RESPONSE_FIELDS)

}  // namespace zt_core
