#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/apply_discount/discount_rules.h"
#include "zt_core/models/sale/cart_item.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace rodi {

// A one-off discount for the sale in progress: named, an amount or a
// percentage, on the selling price or the MRP, for chosen cart lines or the
// whole order. Saving closes the route that holds the page (its own, or the
// discount list page it is embedded in) with a list of that one discount.
class AddDiscountPage : public QWidget {
    Q_OBJECT
public:
    // The one discount, or nothing when left without saving.
    static QCoro::Task<std::optional<std::vector<zt_core::DiscountPtr>>> navigate(QWidget* context,
                                                                                  std::vector<zt_core::CartItem> lines);

    AddDiscountPage(std::vector<zt_core::CartItem> lines, bool ownPage, QWidget* parent = nullptr);

    void setScope(zt_core::AdjustmentScope scope);
    void setType(zt_core::AdjustmentType type);
    void toggleProduct(int line);
    void setSelectAll(bool checked);
    const QList<qint64>& productIds() const { return productIds_; }
    bool save();

private:
    void renderProducts();
    void validateValue();
    void installValueRules();

    std::vector<zt_core::CartItem> lines_;
    zt_core::AdjustmentScope scope_ = zt_core::AdjustmentScope::product;
    zt_core::AdjustmentType type_ = zt_core::AdjustmentType::absolute;
    QList<qint64> productIds_;
    QString search_;

    QLineEdit* name_ = nullptr;
    QLabel* nameError_ = nullptr;
    QLineEdit* value_ = nullptr;
    QLabel* valueError_ = nullptr;
    QRadioButton* products_ = nullptr;
    QRadioButton* order_ = nullptr;
    QRadioButton* amount_ = nullptr;
    QRadioButton* percentage_ = nullptr;
    QCheckBox* onMrp_ = nullptr;
    QWidget* appliedOn_ = nullptr;
    QPushButton* appliedOnHeader_ = nullptr;
    QWidget* appliedOnContent_ = nullptr;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
};

}  // namespace rodi
