/*
 * Defines LanguageOption's JSON reader and writer from the header's field list.
 */
#include "zt_core/locale/language_option.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(LanguageOption, ZT_LANGUAGE_OPTION_FIELDS)
ZT_DEFINE_TO_JSON(LanguageOption, ZT_LANGUAGE_OPTION_FIELDS)

}  // namespace zt_core
