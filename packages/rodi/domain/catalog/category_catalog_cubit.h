#pragma once

#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/catalog/catalog_name_list.h"
#include "zt_core/models/catalogue/category.h"

namespace rodi {

struct CategoryCatalogInitial {};
struct CategoryCatalogLoading {};
// The categories shown (the filter applied) and the count of the active
// categories plus one for "Default Category (None)".
struct CategoryCatalogLoaded {
    std::vector<zt_core::Category> entries;
    int total = 0;
    const std::vector<zt_core::Category>& categories() const { return entries; }
};
// The next page is read; the list shown so far stays.
struct CategoryCatalogLoadingMore : CategoryCatalogLoaded {};
struct CategoryCatalogError {
    QString message;
};
using CategoryCatalogState = std::variant<CategoryCatalogInitial, CategoryCatalogLoading, CategoryCatalogLoaded,
                                          CategoryCatalogLoadingMore, CategoryCatalogError>;

// The store's active categories 20 a page behind "Default Category (None)",
// with a name filter over what is loaded (the rules of PagedNameList). The
// count is of the active rows, what the pages can return.
class CategoryCatalogCubit
    : public catalog_name_list::PagedNameList<zt_core::Category, CategoryCatalogInitial, CategoryCatalogLoading,
                                              CategoryCatalogLoaded, CategoryCatalogLoadingMore, CategoryCatalogError> {
    Q_OBJECT
public:
    static constexpr qint64 kNoneId = -1;

    explicit CategoryCatalogCubit(QObject* parent = nullptr) : PagedNameList(parent) {}

    QCoro::Task<void> loadCategories(int page) { return load(page); }
    void filterProducts(const QString& text) { filter(text); }

    static zt_core::Category noneCategory();

protected:
    QCoro::Task<int> readCount() override;
    QCoro::Task<std::vector<zt_core::Category>> readPage(zt_core::PageRequest page) override;
    zt_core::Category pseudoEntry() const override { return noneCategory(); }
};

}  // namespace rodi
