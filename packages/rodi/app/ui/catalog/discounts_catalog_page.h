#pragma once

#include <QVariant>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/catalog/catalog_entry_list_page.h"

namespace rodi {

class DiscountsCubit;

// The "Discounts" section: every stored discount with its type, value and
// level, filtered as typed; an entry (a click, or Enter on it) opens its
// DiscountDetailsSheet over the same holder, one at a time. Owns its holder.
class DiscountsCatalogPage : public CatalogEntryListPage {
    Q_OBJECT
public:
    explicit DiscountsCatalogPage(DiscountsCubit* cubit, QWidget* parent = nullptr);
    // A new page with a new holder, for the home's pane or the router.
    static DiscountsCatalogPage* create(QWidget* parent = nullptr);
    static QCoro::Task<QVariant> navigate(QWidget* context);

    DiscountsCubit* cubit() const { return cubit_; }

private:
    DiscountsCubit* cubit_;
};

}  // namespace rodi
