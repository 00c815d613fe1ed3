#pragma once

// One suggestion of the billing search: its kind, its title and subtitle,
// and the catalogue entry it stands for. Made only through the four named
// constructors.

#include <optional>
#include <variant>

#include <QString>

#include "zt_core/models/catalogue/brand.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/catalogue/sub_category.h"
#include "zt_core/utils/enum_names.h"

namespace rodi {

enum class BillingSearchResultType { product, category, subCategory, brand };
// The kinds a search visits; it visits them as category, subCategory,
// brand, product whatever their declaration order.
enum class BillingSearchScope { product, category, subCategory, brand };

class BillingSearchResult {
public:
    static BillingSearchResult category(zt_core::Category category);
    // `categoryName`: the name of its category when known.
    static BillingSearchResult subCategory(zt_core::SubCategory subCategory, std::optional<QString> categoryName);
    static BillingSearchResult brand(zt_core::Brand brand);
    // The price as currency text in `currencyCode` ("INR" when empty).
    static BillingSearchResult product(zt_core::Product product, const QString& currencyCode);

    BillingSearchResultType type() const { return type_; }
    const QString& title() const { return title_; }
    const std::optional<QString>& subtitle() const { return subtitle_; }

    const zt_core::Product* productEntry() const { return std::get_if<zt_core::Product>(&entry_); }
    const zt_core::Category* categoryEntry() const { return std::get_if<zt_core::Category>(&entry_); }
    const zt_core::SubCategory* subCategoryEntry() const { return std::get_if<zt_core::SubCategory>(&entry_); }
    const zt_core::Brand* brandEntry() const { return std::get_if<zt_core::Brand>(&entry_); }

private:
    using Entry =
        std::variant<std::monostate, zt_core::Product, zt_core::Category, zt_core::SubCategory, zt_core::Brand>;
    BillingSearchResult(BillingSearchResultType type, QString title, std::optional<QString> subtitle, Entry entry)
        : type_(type), title_(std::move(title)), subtitle_(std::move(subtitle)), entry_(std::move(entry)) {}

    BillingSearchResultType type_;
    QString title_;
    std::optional<QString> subtitle_;
    Entry entry_;
};

}  // namespace rodi

namespace zt_core {
ZT_ENUM_NAMES(rodi::BillingSearchResultType, "product", "category", "subCategory", "brand")
ZT_ENUM_NAMES(rodi::BillingSearchScope, "product", "category", "subCategory", "brand")
}  // namespace zt_core

namespace rodi {

// "BillingSearchResultType.subCategory".
inline QString toString(BillingSearchResultType type) {
    return zt_core::enumText(type);
}
inline QString toString(BillingSearchScope scope) {
    return zt_core::enumText(scope);
}

}  // namespace rodi
