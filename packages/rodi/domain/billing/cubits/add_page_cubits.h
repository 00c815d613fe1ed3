#pragma once

// The loading state holders of the bundle, modifier and weighing pages, and
// the bundle page's member search. Each is call-driven; states carry no
// equality.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/bundle_config.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/modifier_product_group.h"

namespace rodi {

class GetBundle;
class GetModifiers;
class GetMeasurementUnit;

struct GetBundleInitial {};
struct GetBundleLoading {};
struct GetBundleResult {
    zt_core::Bundle bundle;
};
struct GetBundleError {
    QString message;
};
using GetBundleState = std::variant<GetBundleInitial, GetBundleLoading, GetBundleResult, GetBundleError>;

class GetBundleCubit : public zt_core::Cubit<GetBundleState> {
    Q_OBJECT
public:
    explicit GetBundleCubit(std::shared_ptr<GetBundle> bundles = nullptr, QObject* parent = nullptr);
    // Loading, then the bundle of that product or "Bundle not found: <id>".
    QCoro::Task<void> getBundle(qint64 productId);

private:
    std::shared_ptr<GetBundle> bundles_;
};

struct SearchBundleProductInitial {};
struct SearchBundleProductResult {
    zt_core::BundleGroup group;
    std::vector<zt_core::BundleProduct> products;  // never empty
};
struct SearchBundleProductEmpty {
    zt_core::BundleGroup group;
};
using SearchBundleProductState =
    std::variant<SearchBundleProductInitial, SearchBundleProductResult, SearchBundleProductEmpty>;

// The members of the selected group that the query finds. The query stays
// when the group changes, so the same text filters the next group.
class SearchBundleProductCubit : public zt_core::Cubit<SearchBundleProductState> {
    Q_OBJECT
public:
    explicit SearchBundleProductCubit(QObject* parent = nullptr) : Cubit(SearchBundleProductInitial{}, parent) {}
    void filter(const QString& text);
    void selectGroup(const zt_core::BundleGroup& group);
    const QString& query() const { return query_; }

private:
    void emitFilteredProducts();
    std::optional<zt_core::BundleGroup> selectedGroup_;
    QString query_;
};

struct GetModifiersInitial {};
struct GetModifiersLoading {};
struct GetModifiersResult {
    std::vector<zt_core::ModifierProductGroup> groups;  // never empty
};
struct GetModifiersEmpty {};
struct GetModifiersError {
    QString message;
};
using GetModifiersState =
    std::variant<GetModifiersInitial, GetModifiersLoading, GetModifiersResult, GetModifiersEmpty, GetModifiersError>;

class GetModifiersCubit : public zt_core::Cubit<GetModifiersState> {
    Q_OBJECT
public:
    explicit GetModifiersCubit(std::shared_ptr<GetModifiers> modifiers = nullptr, QObject* parent = nullptr);
    QCoro::Task<void> getModifiers(qint64 productId);

private:
    std::shared_ptr<GetModifiers> modifiers_;
};

struct GetMeasurementUnitInitial {};
struct GetMeasurementUnitLoading {};
struct GetMeasurementUnitResult {
    std::vector<zt_core::MeasurementUnit> units;
};
struct GetMeasurementUnitError {
    QString message;
};
using GetMeasurementUnitState = std::variant<GetMeasurementUnitInitial, GetMeasurementUnitLoading,
                                             GetMeasurementUnitResult, GetMeasurementUnitError>;

class GetMeasurementUnitCubit : public zt_core::Cubit<GetMeasurementUnitState> {
    Q_OBJECT
public:
    explicit GetMeasurementUnitCubit(std::shared_ptr<GetMeasurementUnit> units = nullptr, QObject* parent = nullptr);
    // The units based on that unit.
    QCoro::Task<void> getMeasurementUnitByBaseUnit(qint64 unitId);

private:
    std::shared_ptr<GetMeasurementUnit> units_;
};

}  // namespace rodi
