#pragma once

#include <QVariant>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/catalog/catalog_entry_list_page.h"

namespace rodi {

class TaxesCatalogCubit;

// The "Taxes" section: every stored tax by its name (one entry per tax,
// two of one name included), filtered as typed. An entry opens nothing.
// Owns its holder.
class TaxesCatalogPage : public CatalogEntryListPage {
    Q_OBJECT
public:
    explicit TaxesCatalogPage(TaxesCatalogCubit* cubit, QWidget* parent = nullptr);
    static TaxesCatalogPage* create(QWidget* parent = nullptr);
    static QCoro::Task<QVariant> navigate(QWidget* context);

    TaxesCatalogCubit* cubit() const { return cubit_; }

private:
    TaxesCatalogCubit* cubit_;
};

}  // namespace rodi
