#pragma once

// The weighing page of one product line: the unit among the product's
// units, the quantity by hand, keypad or a connected scale, and the unit
// price where the product allows it; in quantity-driven mode an amount of
// money gives the quantity. "Add Product" closes it with a WeighResult; any
// other closing gives none. It never disconnects the till's scale.

#include <optional>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/add_flow/weighing_rules.h"
#include "rodi/domain/models/use_case_params.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QPushButton;

namespace zt_core {
template <typename T>
class SingleSelectionCubit;
}

namespace rodi {

class GetMeasurementUnitCubit;
class WeighingScaleSessionCubit;

class WeighScalePage : public QWidget {
    Q_OBJECT
public:
    // The holders are made here unless given (tests hand their own).
    explicit WeighScalePage(WeighScaleParam param, GetMeasurementUnitCubit* units = nullptr,
                            WeighingScaleSessionCubit* scale = nullptr, QWidget* parent = nullptr);
    ~WeighScalePage() override;

    static QCoro::Task<std::optional<add_flow::WeighResult>> navigate(QWidget* context, WeighScaleParam param);

    // Runs "Add Product": the result, or none when the page stays open.
    std::optional<add_flow::WeighResult> add();
    QLineEdit* qtyField() const { return qty_; }
    QLineEdit* priceField() const { return price_; }
    QLineEdit* totalField() const { return total_; }
    QString errorText() const;
    bool quantityDriven() const { return qtyDriven_; }
    std::optional<zt_core::MeasurementUnit> selectedUnit() const;
    void selectUnit(const zt_core::MeasurementUnit& unit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onUnitsChanged();
    void onScaleChanged();
    void rebuildUnitArea();
    void rebuildScaleCard();
    void rebuildKeypad();
    void setTarget(QLineEdit* field);
    void recomputeTotalFromQty();
    void recomputeQtyFromTotal();
    void setError(const QString& text);
    void applyDecimalRule();

    WeighScaleParam param_;
    GetMeasurementUnitCubit* units_ = nullptr;
    WeighingScaleSessionCubit* scale_ = nullptr;
    std::vector<zt_core::MeasurementUnit> unitList_;
    std::optional<zt_core::MeasurementUnit> baseUnit_;
    std::optional<zt_core::MeasurementUnit> selected_;
    QString unitsError_;
    bool unitsLoaded_ = false;
    bool qtyDriven_ = false;
    bool updating_ = false;
    add_flow::ScaleReadingFollower follower_;
    bool scaleFilledQty_ = false;  // the quantity shown came from the scale
    QLineEdit* qty_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLineEdit* target_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* unitError_ = nullptr;
    QWidget* unitArea_ = nullptr;
    QWidget* scaleCard_ = nullptr;
    QWidget* keypadHost_ = nullptr;
    QWidget* qtyCard_ = nullptr;
    QWidget* priceCard_ = nullptr;
};

}  // namespace rodi
