#pragma once

#include <QVariant>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/catalog/catalog_entry_list_page.h"

namespace rodi {

class ChargesCatalogCubit;

// The "Charges" section: every stored charge with the level it applies on,
// its type and its value, filtered as typed. An entry opens nothing. Owns
// its holder.
class ChargesCatalogPage : public CatalogEntryListPage {
    Q_OBJECT
public:
    explicit ChargesCatalogPage(ChargesCatalogCubit* cubit, QWidget* parent = nullptr);
    // A new page with a new holder, for the home's pane or the router.
    static ChargesCatalogPage* create(QWidget* parent = nullptr);
    // The page pushed as a page of its own.
    static QCoro::Task<QVariant> navigate(QWidget* context);

    ChargesCatalogCubit* cubit() const { return cubit_; }

private:
    ChargesCatalogCubit* cubit_;
};

}  // namespace rodi
