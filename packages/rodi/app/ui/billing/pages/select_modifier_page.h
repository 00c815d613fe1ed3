#pragma once

// The add-ons of one product by modifier group, within each group's
// minimum and maximum, with the batch variant of a product group. Confirm
// closes it with a ModifierSelectionResult; any other closing gives none
// and leaves an edited line as it was. While open, the customer display
// shows the choice.

#include <optional>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/add_flow/add_page_models.h"
#include "rodi/domain/billing/add_flow/modifier_rules.h"
#include "rodi/domain/models/use_case_params.h"
#include "zt_core/cubits/selection_cubits.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace rodi {

class BillingBatchVariantCubit;
class GetModifiersCubit;

enum class ModifierViewType { grid, list };

class SelectModifierPage : public QWidget {
    Q_OBJECT
public:
    explicit SelectModifierPage(ModifierParamModel param, GetModifiersCubit* modifiers = nullptr,
                                BillingBatchVariantCubit* variants = nullptr, QWidget* parent = nullptr);
    // Takes the customer display back from the add-on choice.
    ~SelectModifierPage() override;

    static QCoro::Task<std::optional<ModifierSelectionResult>> navigate(QWidget* context, ModifierParamModel param);

    // Taps an add-on of a group as the rows do.
    void tapModifier(qint64 groupId, qint64 modifierId);
    void selectBatchVariant(const zt_core::BatchVariant& variant);
    // Runs the confirm: the result, or none when a check keeps the page.
    std::optional<ModifierSelectionResult> confirm();
    QString errorText() const;
    QString confirmCaption() const;
    const add_flow::ModifierSelection& selection() const;
    ModifierViewType viewType() const { return view_; }
    void toggleView();

private:
    void rebuildAddOns();
    void rebuildChips();
    void updateConfirm();
    void setError(const std::optional<QString>& text);
    // Mirrors the choice on the customer display once the add-ons are loaded.
    void pushToDisplay();
    add_flow::ModifierGroups shownGroups() const;

    ModifierParamModel param_;
    GetModifiersCubit* modifiers_ = nullptr;
    BillingBatchVariantCubit* variants_ = nullptr;
    zt_core::MultipleSelectionCubit<zt_core::SelectedModifier>* selection_ = nullptr;
    std::optional<zt_core::BatchVariant> batchVariant_;
    ModifierViewType view_ = ModifierViewType::list;
    QWidget* chips_ = nullptr;
    QWidget* addOns_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* toggle_ = nullptr;
};

}  // namespace rodi
