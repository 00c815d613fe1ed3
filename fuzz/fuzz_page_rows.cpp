// A product page read straight into the staged write's bound values against
// the record path (the straight record read, then the mapper's row of each
// record): both take the same pages, and where they do, every row's values
// are the mapper's, column for column and kind for kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "zt_core/json/kept_text_parsers.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_database/daos/product_page_rows.h"
#include "zt_database/entities/product_entity_mapper.h"
#include "quiet_console.h"

namespace {

bool sameValue(const zt_database::SqlValue& a, const zt_database::SqlValue& b) {
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull) return aNull == bNull;
    return a.typeId() == b.typeId() && a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceDeveloperConsole();
    static const zt_core::KeptTextParsers keep;  // to the end of the run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<zt_core::ProductResponse> records = zt_core::ProductResponse::fromPageText(text);
    const auto rows = zt_database::ProductPageRows::read(QByteArray(text.data(), qsizetype(text.size())));
    if (bool(records) != bool(rows)) std::abort();
    if (!rows) return 0;
    if (rows->size() != records->productList.size()) std::abort();
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const zt_database::RowSource source = rows->source(i);
        const std::vector<zt_database::SqlValue> straight = source.values(source.row);
        const std::vector<zt_database::SqlValue> mapped =
            zt_database::ProductEntityMapper::toEntity(records->productList[i]).values();
        if (straight.size() != mapped.size()) std::abort();
        for (std::size_t c = 0; c < mapped.size(); ++c) {
            if (!sameValue(straight[c], mapped[c])) std::abort();
        }
        if (rows->productId(i) != records->productList[i].productID) std::abort();
    }
    return 0;
}
