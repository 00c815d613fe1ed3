/*
 * Defines how LanguagesResponse is read and written, from its field list.
 */
#include "zt_core/locale/languages_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(LanguagesResponse, ZT_LANGUAGES_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(LanguagesResponse, ZT_LANGUAGES_RESPONSE_FIELDS)

}  // namespace zt_core
