/*
 * Binds the generic MasterList to charges by naming its four states and supplying the read and the
 * fallback error text. loadCharges fills the kept list, and filterProducts narrows it by name,
 * emitting Loaded whatever the state was, so it belongs after a finished load.
 */
#pragma once

#include <variant>
#include <vector>

#include <QString>

#include "rodi/domain/catalog/catalog_master_list.h"
#include "zt_core/models/sale/charge_data.h"

namespace rodi {

struct ChargesCatalogInitial {};
struct ChargesCatalogLoading {};
// MasterList builds this state as Loaded{list}, so it must stay constructible from the entries
// alone; a member placed before them would break that.
struct ChargesCatalogLoaded {
    std::vector<zt_core::ChargeData> entries;
};
struct ChargesCatalogError {
    QString message;
};
using ChargesCatalogState =
    std::variant<ChargesCatalogInitial, ChargesCatalogLoading, ChargesCatalogLoaded, ChargesCatalogError>;

// The store's additional charges, all of them (GetChargesUseCase without a
// type), read once and filtered by name as typed.
class ChargesCatalogCubit
    : public catalog_master_list::MasterList<zt_core::ChargeData, ChargesCatalogInitial, ChargesCatalogLoading,
                                             ChargesCatalogLoaded, ChargesCatalogError> {
    Q_OBJECT
public:
    explicit ChargesCatalogCubit(QObject* parent = nullptr) : MasterList(parent) {}

    QCoro::Task<void> loadCharges() { return load(); }
    void filterProducts(const QString& text) { filter(text); }

protected:
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ChargeData>>> read() override;
    QString unansweredMessage() const override { return QStringLiteral("Failed to load charges"); }
};

}  // namespace rodi
