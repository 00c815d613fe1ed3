#pragma once

#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/catalogue/sub_category.h"

namespace rodi {

struct CategoryDetailInitial {};
struct CategoryDetailLoading {};
struct CategoryDetailLoaded {
    std::vector<zt_core::Product> products;  // those shown
    std::vector<zt_core::SubCategory> subCategories;
};
struct CategoryDetailError {
    QString message;
};
using CategoryDetailState =
    std::variant<CategoryDetailInitial, CategoryDetailLoading, CategoryDetailLoaded, CategoryDetailError>;

// One category's products (by name) and sub-categories for its detail,
// read once as it opens, with a sub-category filter over what was read.
class CategoryDetailCubit : public zt_core::Cubit<CategoryDetailState> {
    Q_OBJECT
public:
    static constexpr qint64 kAllId = -1;

    explicit CategoryDetailCubit(QObject* parent = nullptr) : Cubit(CategoryDetailInitial{}, parent) {}

    // Emits Loading, reads the products, then the sub-categories; Loaded
    // with every product when both read, else Error "Failed to load detail".
    QCoro::Task<void> loadCatalog(qint64 categoryId);
    // Shows the products of one sub-category, every product for -1.
    void filterProducts(qint64 subCategoryId);

    qint64 selectedSubCategoryId() const { return selected_; }
    const std::vector<zt_core::Product>& products() const { return products_; }

private:
    std::vector<zt_core::Product> products_;
    std::vector<zt_core::SubCategory> subCategories_;
    qint64 selected_ = kAllId;
};

}  // namespace rodi
