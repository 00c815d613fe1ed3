// Number texts: the tolerant integer and real grammars, and the texts made
// back from what they read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

using namespace zt_core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)parseIntegerText(text);
    if (const auto finite = parseFiniteRealText(text); finite && !std::isfinite(*finite)) std::abort();
    if (const auto value = parseRealText(text)) {
        const std::string shortest = doubleToText(*value);
        // The shortest form must read back to the same value.
        const auto back = parseRealText(shortest);
        if (!back || (!std::isnan(*value) && *back != *value)) std::abort();
        if (std::isfinite(*value)) {
            (void)toStringAsFixed(*value, 2);
            (void)NumberFormatter::qty(*value);
            (void)NumberFormatter::formatNumber(*value);
            (void)Rounding2::rounding2(*value);
        }
    }
    return 0;
}
