#pragma once

// The message catalogue's text of a key for a page, its English text while
// no localisation scope encloses the page (a page built alone in a test).

#include "zt_l10n/app_localizations.h"

#define RODI_ADD_PAGE_TEXT(context, key, english)                                          \
    ([&]() -> QString {                                                                    \
        const auto texts_ = (context) ? zt_l10n::AppLocalizations::of(context) : nullptr; \
        return texts_ ? texts_->key() : QStringLiteral(english);                           \
    }())
