#pragma once

#include "rodi/app/ui/catalog/catalog_name_list_page.h"

namespace rodi {

class BrandsCatalogCubit;

// The "Brands" section: the brands 20 a page behind "Default Brand (None)",
// filtered as typed; an entry opens its brand's detail (a side sheet from
// 600 px, a page below). Owns its holder.
class BrandsCatalogPage : public CatalogNameListPage {
    Q_OBJECT
public:
    explicit BrandsCatalogPage(BrandsCatalogCubit* cubit, QWidget* parent = nullptr);
    // A new page with a new holder, for the home's pane or the router.
    static BrandsCatalogPage* create(QWidget* parent = nullptr);

    BrandsCatalogCubit* cubit() const { return cubit_; }

private:
    BrandsCatalogCubit* cubit_;
};

}  // namespace rodi
