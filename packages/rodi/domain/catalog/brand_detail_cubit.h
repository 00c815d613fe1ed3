#pragma once

#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/product_detail.h"

namespace rodi {

struct BrandDetailInitial {};
struct BrandDetailLoading {};
struct BrandDetailLoaded {
    std::vector<zt_core::ProductDetail> products;  // those shown
};
struct BrandDetailError {
    QString message;
};
using BrandDetailState = std::variant<BrandDetailInitial, BrandDetailLoading, BrandDetailLoaded, BrandDetailError>;

// A category of a brand's products, as its chip names it.
struct BrandCategory {
    qint64 id = 0;
    QString name;
};

// One brand's products for its detail, read once as it opens, with a
// category and name filter over what was read.
class BrandDetailCubit : public zt_core::Cubit<BrandDetailState> {
    Q_OBJECT
public:
    static constexpr qint64 kAllId = -1;

    explicit BrandDetailCubit(QObject* parent = nullptr) : Cubit(BrandDetailInitial{}, parent) {}

    // Emits Loading, then Loaded with every product of the brand, or Error
    // "Failed to load detail".
    QCoro::Task<void> loadDetail(qint64 brandId);
    // A given category id becomes the selected one (-1: all); shows the
    // stored products of the selected category whose name holds the query,
    // case ignored (an empty query keeps all).
    void filterProducts(std::optional<qint64> categoryId, const QString& query = QString());
    // The categories of every stored product (not only those shown), once
    // each by id in the order met; a product without a category id, or whose
    // category name is empty or "none" in any case, adds none.
    std::vector<BrandCategory> getCategories() const;

    qint64 selectedCategoryId() const { return selected_; }

private:
    std::vector<zt_core::ProductDetail> products_;
    qint64 selected_ = kAllId;
};

}  // namespace rodi
