#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/locale/language_option.h"

namespace zt_core {

#define ZT_LANGUAGES_RESPONSE_FIELDS(F) \
    F(RawFlag, status, "status")        \
    F(ListOrEmpty<LanguageOption>, languages, "languages")

// The languages the back office offers for the user interface. "status" must
// be a flag when present; a missing list is empty.
struct LanguagesResponse {
    ZT_LANGUAGES_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static LanguagesResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
