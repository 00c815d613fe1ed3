#pragma once

#include <variant>
#include <vector>

#include <QString>

#include "rodi/domain/catalog/catalog_master_list.h"
#include "zt_core/models/sale/tax_data.h"

namespace rodi {

struct TaxesCatalogInitial {};
struct TaxesCatalogLoading {};
// Two taxes of one name (CGST at 2.5 and at 6.0) are two entries.
struct TaxesCatalogLoaded {
    std::vector<zt_core::TaxData> entries;
};
struct TaxesCatalogError {
    QString message;
};
using TaxesCatalogState = std::variant<TaxesCatalogInitial, TaxesCatalogLoading, TaxesCatalogLoaded, TaxesCatalogError>;

// The store's taxes, read once and filtered by name as typed.
class TaxesCatalogCubit
    : public catalog_master_list::MasterList<zt_core::TaxData, TaxesCatalogInitial, TaxesCatalogLoading,
                                             TaxesCatalogLoaded, TaxesCatalogError> {
    Q_OBJECT
public:
    explicit TaxesCatalogCubit(QObject* parent = nullptr) : MasterList(parent) {}

    QCoro::Task<void> loadTaxes() { return load(); }
    void filterProducts(const QString& text) { filter(text); }

protected:
    QCoro::Task<zt_core::Resource<std::vector<zt_core::TaxData>>> read() override;
    QString unansweredMessage() const override { return QStringLiteral("Failed to load taxes"); }
};

}  // namespace rodi
