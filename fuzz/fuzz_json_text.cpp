// Outside text read as JSON: the fast reading must give exactly what
// nlohmann's own parser gives (values, number kinds, key order, refusals).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zt_core/json/json_parse.h"
#include "zt_testing/json_keys.h"
#include "quiet_console.h"

using namespace zt_core;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceDeveloperConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool tooDeep = false;
    const Json read = parseJsonText(text, &tooDeep);
    if (tooDeep) {
        if (!read.is_discarded()) std::abort();
        return 0;
    }
    const Json expected = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (read.is_discarded() != expected.is_discarded()) std::abort();
    if (expected.is_discarded()) return 0;
    if (read.dump() != expected.dump() || zt_testing::kindsOf(read) != zt_testing::kindsOf(expected)) std::abort();
    return 0;
}
