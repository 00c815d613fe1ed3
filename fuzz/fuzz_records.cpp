// Outside JSON through the parse and a few top-level answers: the realtime
// frame, an order answer, an order detail answer, a product, the last-order
// answer and a sales-order configuration.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/order/answers/order_detail_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/last_order_response.h"
#include "zt_core/models/order/answers/realtime_update_dto.h"
#include "zt_core/models/sales_order/sales_order_config_dto.h"
#include "quiet_console.h"

using namespace zt_core;

namespace {

template <typename F>
void readTolerating(F&& read) {
    try {
        read();
    } catch (const JsonReadError&) {
        // The reader's rule for input of the wrong shape: a failed read.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceDeveloperConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Json json = parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (json.is_discarded()) return 0;
    (void)jsonTextForm(json);
    if (!json.is_object()) return 0;
    readTolerating([&] { (void)RealtimeUpdateDto::fromJson(json); });
    readTolerating([&] { (void)OrderResponse::fromJson(json); });
    readTolerating([&] { (void)OrderDetailResponse::fromJson(json); });
    readTolerating([&] { (void)ProductDTO::fromJson(json); });
    readTolerating([&] { (void)LastOrderResponse::fromJson(json); });
    readTolerating([&] { (void)SalesOrderConfigDTO::fromJson(json); });
    readTolerating([&] {
        for (const auto& [key, value] : json.items()) {
            (void)MapParse::parseString(json, key);
            (void)MapParse::parseInt(json, key);
            (void)MapParse::parseDouble(json, key);
            (void)MapParse::parseBundleId(json, key);
            (void)toIntSafe(value);
            (void)MapParse::optionalNumberAsInt(json, key);
        }
    });
    return 0;
}
