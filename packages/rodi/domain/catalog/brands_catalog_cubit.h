#pragma once

#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/catalog/catalog_name_list.h"
#include "zt_core/models/catalogue/brand.h"

namespace rodi {

struct BrandsCatalogInitial {};
struct BrandsCatalogLoading {};
// The brands shown (the filter applied) and the count of the brand table
// plus one for "Default Brand (None)".
struct BrandsCatalogLoaded {
    std::vector<zt_core::Brand> entries;
    int total = 0;
    const std::vector<zt_core::Brand>& brands() const { return entries; }
};
// The next page is read; the list shown so far stays.
struct BrandsCatalogLoadingMore : BrandsCatalogLoaded {};
// A count or page read that failed: the reads return plain values, so their
// failure arrives thrown, and without this state the spinner stayed for good.
struct BrandsCatalogError {
    QString message;
};
using BrandsCatalogState = std::variant<BrandsCatalogInitial, BrandsCatalogLoading, BrandsCatalogLoaded,
                                        BrandsCatalogLoadingMore, BrandsCatalogError>;

// The store's brands 20 a page behind "Default Brand (None)", with a name
// filter over what is loaded (the rules of PagedNameList).
class BrandsCatalogCubit
    : public catalog_name_list::PagedNameList<zt_core::Brand, BrandsCatalogInitial, BrandsCatalogLoading,
                                              BrandsCatalogLoaded, BrandsCatalogLoadingMore, BrandsCatalogError> {
    Q_OBJECT
public:
    static constexpr qint64 kNoneId = -1;

    explicit BrandsCatalogCubit(QObject* parent = nullptr) : PagedNameList(parent) {}

    QCoro::Task<void> loadBrands(int page) { return load(page); }
    void filterProducts(const QString& text) { filter(text); }

    static zt_core::Brand noneBrand() { return {kNoneId, QStringLiteral("Default Brand (None)")}; }

protected:
    QCoro::Task<int> readCount() override;
    QCoro::Task<std::vector<zt_core::Brand>> readPage(zt_core::PageRequest page) override;
    zt_core::Brand pseudoEntry() const override { return noneBrand(); }
};

}  // namespace rodi
