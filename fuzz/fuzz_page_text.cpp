// The download pages read straight from their text against the tree reading
// (fromJson over parseJsonText): where the straight reading gives a page it
// must be the tree's page, dumped alike; where the tree fails, it gives none.
// The parsers are kept for the whole run, as a download keeps them over its
// pages: each input is read with the parser the inputs before it left (grown,
// refused, cut short or thrown out of mid-walk).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/kept_text_parsers.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/inventory/batch_variant_response.h"
#include "quiet_console.h"

using namespace zt_core;

namespace {

std::string dumpPage(const ProductResponse& page) { return page.toJson().dump(); }
std::string dumpPage(const BatchVariantResponse& page) { return page.toJson().dump(); }
std::string dumpPage(const CustomerInfoResponse& page) {
    Json out = {{"custCount", page.custCount}, {"dataCount", page.dataCount}};
    for (const CustomerMainDto& c : page.customers) {
        Json addresses = Json::array();
        for (const Address& a : c.addresses) addresses.push_back(a.toJson());
        out["customers"].push_back({{"custID", c.custID}, {"firstName", c.firstName}, {"phone", c.phone},
                                    {"purchase", c.purchase}, {"balance", c.balance}, {"address", c.address},
                                    {"customerGroupName", c.customerGroupName}, {"orderCount", c.orderCount},
                                    {"addresses", addresses}});
    }
    return out.dump();
}

template <typename Page>
void compareReads(std::string_view text) {
    std::optional<std::string> tree;
    try {
        tree = dumpPage(Page::fromJson(parseJsonText(text)));
    } catch (const JsonReadError&) {
    }
    const std::optional<Page> straight = Page::fromPageText(text);
    if (!straight) return;  // left to the tree reading, whatever it gives
    if (!tree || dumpPage(*straight) != *tree) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceDeveloperConsole();
    static const KeptTextParsers keep;  // to the end of the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    compareReads<ProductResponse>(text);
    compareReads<BatchVariantResponse>(text);
    compareReads<CustomerInfoResponse>(text);
    return 0;
}
