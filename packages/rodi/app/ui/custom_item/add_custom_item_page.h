#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/custom_item/custom_item.h"
#include "zt_core/models/sale/tax_data.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rodi::cart {
class CartBloc;
}

namespace rodi {

// The entry form of an item sold without a catalogue entry: name, unit,
// taxes, price (with or without tax) and MRP. It takes the product id from
// the cart it sells into and loads the store's units and taxes itself; after
// an add it is ready for the next item.
class AddCustomItemForm : public QWidget {
    Q_OBJECT
public:
    using OnAdd = std::function<void(const zt_core::Product&, const zt_core::MeasurementUnit&)>;
    AddCustomItemForm(cart::CartBloc* cart, OnAdd onAdd, QWidget* parent = nullptr);

    bool isValid() const { return valid_; }
    const std::vector<zt_core::MeasurementUnit>& units() const { return units_; }
    const std::optional<zt_core::MeasurementUnit>& selectedUnit() const { return unit_; }
    const QList<qint64>& selectedTaxIds() const { return taxIds_; }
    bool loaded() const { return unitsLoaded_ && taxesLoaded_; }
    void selectUnit(const zt_core::MeasurementUnit& unit);
    void toggleTax(qint64 id);
    void add();

private:
    QCoro::Task<void> loadUnits();
    QCoro::Task<void> loadTaxes();
    void validate();
    void renderUnits();
    void renderTaxes();
    void reset();

    QPointer<cart::CartBloc> cart_;
    OnAdd onAdd_;
    std::vector<zt_core::MeasurementUnit> units_;
    std::optional<zt_core::MeasurementUnit> unit_;
    std::vector<zt_core::TaxData> taxes_;
    QList<qint64> taxIds_;
    bool valid_ = false;
    bool unitsLoaded_ = false;
    bool taxesLoaded_ = false;

    QLineEdit* name_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* mrp_ = nullptr;
    QCheckBox* includesTax_ = nullptr;
    QLabel* priceLabel_ = nullptr;
    QWidget* unitChips_ = nullptr;
    QWidget* taxChips_ = nullptr;
    QPushButton* addButton_ = nullptr;
};

// The custom item page: the form under the title "Custom Item Sale"; an add
// closes it with the product and its unit.
class AddCustomItemPage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<std::optional<std::pair<zt_core::Product, zt_core::MeasurementUnit>>> navigate(
        QWidget* context, cart::CartBloc* cart);

    explicit AddCustomItemPage(cart::CartBloc* cart, QWidget* parent = nullptr);
    AddCustomItemForm* form() const { return form_; }

private:
    AddCustomItemForm* form_ = nullptr;
};

}  // namespace rodi
