#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// One language the back office offers: its code and its name in English and
// in the language itself.
struct LanguageOption {
    QString code;
    QString english;
    QString native;

    static LanguageOption fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
