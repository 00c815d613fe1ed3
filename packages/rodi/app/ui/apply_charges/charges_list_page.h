#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/apply_charges/charges_cubit.h"
#include "rodi/domain/apply_charges/charges_rules.h"
#include "zt_core/cubits/selection_cubits.h"

class QPushButton;
class QVBoxLayout;

namespace rodi {

// Chooses the store's additional charges for the sale in progress. The
// order-level charges are all offered; product-level ones only when the
// cart's lines (or an earlier manual choice) carry them. "Apply Charges" is
// on once the choice differs from what the page started from.
class ChargesListPage : public QWidget {
    Q_OBJECT
public:
    // The chosen charges after "Apply Charges" (possibly none), or nothing.
    static QCoro::Task<std::optional<std::vector<zt_core::ApplyCharge>>> navigate(
        QWidget* context, std::vector<zt_core::CartItem> lines, bool chargeAppliedManually,
        std::vector<zt_core::ApplyCharge> appliedCharges);

    ChargesListPage(std::vector<zt_core::CartItem> lines, bool chargeAppliedManually,
                    std::vector<zt_core::ApplyCharge> appliedCharges, ChargesCubit* cubit,
                    zt_core::MultipleSelectionCubit<zt_core::ChargeData>* selection, QWidget* parent = nullptr);

    const std::set<qint64>& initialSelectedChargeIds() const { return initialIds_; }
    bool applyEnabled() const;
    // Closes the page with the selected charges.
    void apply();

private:
    void render();
    void renderButton();

    std::set<qint64> initialIds_;
    bool initialised_ = false;
    ChargesCubit* cubit_;
    zt_core::MultipleSelectionCubit<zt_core::ChargeData>* selection_;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace rodi
