#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each name is read from its upper-case key or, when that is absent or null,
// from the lower-case one; a value that is not a text fails the read. Written
// under the upper-case keys, so the stored list reads back the same.
#define ZT_LANGUAGE_OPTION_FIELDS(F)                \
    F(RawTextOrKey<"code">, code, "Code")         \
    F(RawTextOrKey<"english">, english, "English") \
    F(RawTextOrKey<"nativeName">, nativeName, "Native")

// One language the back office offers: its code and its name in English and
// in the language itself.
struct LanguageOption {
    ZT_LANGUAGE_OPTION_FIELDS(ZT_FIELD_DECLARE)

    static LanguageOption fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
