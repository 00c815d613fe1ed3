#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/catalogue/product_detail.h"
#include "zt_core/network/resource.h"

namespace rodi {

// What the catalogue list shows: the whole catalogue, a search text, or one
// category's products. Each is read 50 at a time with a total counted by the
// same condition.
struct ProductsCatalogQuery {
    QString text;             // not empty: a search
    qint64 categoryId = -1;   // -1: every category

    bool isWholeCatalogue() const { return text.isEmpty() && categoryId == -1; }
};

struct ProductsCatalogInitial {};
struct ProductsCatalogLoading {};
// The products of a state are the first `count` of a list the holder only
// appends to while the same condition is shown; a new condition starts
// another list, so states share it instead of copying 100,000 rows.
struct ProductsCatalogLoaded {
    std::shared_ptr<const std::vector<zt_core::ProductDetail>> list;
    std::size_t count = 0;
    std::shared_ptr<const std::vector<zt_core::Category>> categoryList;
    int totalCount = 0;

    std::span<const zt_core::ProductDetail> products() const {
        return list ? std::span<const zt_core::ProductDetail>(list->data(), count)
                    : std::span<const zt_core::ProductDetail>();
    }
    std::span<const zt_core::Category> categories() const {
        return categoryList ? std::span<const zt_core::Category>(*categoryList) : std::span<const zt_core::Category>();
    }
};
// The next page is read; the list shown so far stays.
struct ProductsCatalogLoadingMore : ProductsCatalogLoaded {};
struct ProductsCatalogError {
    QString message;
};
using ProductsCatalogState = std::variant<ProductsCatalogInitial, ProductsCatalogLoading, ProductsCatalogLoaded,
                                          ProductsCatalogLoadingMore, ProductsCatalogError>;

// The local catalogue page by page, with a category filter and a text
// search, read-only. Every load (first page, search, category) starts a
// generation; an answer of an older one, a next page still running when a
// search answered, is dropped, so a list never mixes two conditions.
class ProductsCatalogCubit : public zt_core::Cubit<ProductsCatalogState> {
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;
    static constexpr qint64 kAllProductsId = -1;

    struct Sources {
        std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>>()> categories;
        // A plain count; a throw is the list's error.
        std::function<QCoro::Task<int>(ProductsCatalogQuery)> count;
        std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>>(ProductsCatalogQuery,
                                                                                            zt_core::PageRequest)>
            page;
    };
    // Empty sources read through the program's products and categories use cases.
    explicit ProductsCatalogCubit(Sources sources = {}, QObject* parent = nullptr);

    // Page 1: emits Loading, reads the categories ("All Products" first; a
    // failed read keeps the list as it was), the count and the first page of
    // the whole catalogue. A later page appends to the whole catalogue.
    QCoro::Task<void> loadProducts(int page);
    // The first page of the products whose name, category name, barcode or
    // SKU contains the text; no loading state. A failure keeps the list behind
    // the error.
    QCoro::Task<void> searchProducts(QString query);
    // The first page of one category's products, by name; no loading state.
    QCoro::Task<void> loadProductsByCategory(qint64 categoryId);
    // The next page of what is shown, when the list is loaded, its current
    // page is below the total's page count, the last page was whole and none
    // is being read.
    void loadMore();
    bool hasMore() const;

    int totalCount() const { return totalCount_; }
    int currentPage() const { return currentPage_; }
    const ProductsCatalogQuery& query() const { return query_; }

    static zt_core::Category allProducts();

private:
    QCoro::Task<void> start(ProductsCatalogQuery query, bool withCategories);
    QCoro::Task<void> next(int page);
    ProductsCatalogLoaded shown() const;

    Sources sources_;
    ProductsCatalogQuery query_;
    std::shared_ptr<const std::vector<zt_core::Category>> categories_ =
        std::make_shared<const std::vector<zt_core::Category>>();
    int totalCount_ = 0;
    int currentPage_ = 1;
    bool lastPageShort_ = false;
    quint64 generation_ = 0;
    // Appended to in place while the same condition is shown; replaced by a new load.
    std::shared_ptr<std::vector<zt_core::ProductDetail>> products_ =
        std::make_shared<std::vector<zt_core::ProductDetail>>();
};

}  // namespace rodi
