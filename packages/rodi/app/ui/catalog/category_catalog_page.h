#pragma once

#include "rodi/app/ui/catalog/catalog_name_list_page.h"

namespace rodi {

class CategoryCatalogCubit;

// The "Categories" section: the active categories 20 a page behind
// "Default Category (None)", filtered as typed; an entry opens its
// category's detail (a side sheet from 600 px, a page below). Owns its holder.
class CategoryCatalogPage : public CatalogNameListPage {
    Q_OBJECT
public:
    explicit CategoryCatalogPage(CategoryCatalogCubit* cubit, QWidget* parent = nullptr);
    // A new page with a new holder, for the home's pane or the router.
    static CategoryCatalogPage* create(QWidget* parent = nullptr);

    CategoryCatalogCubit* cubit() const { return cubit_; }

private:
    CategoryCatalogCubit* cubit_;
};

}  // namespace rodi
