#pragma once

// The side page behind the grid's filter button: the order of product lists
// and, where the store offers it, hiding products without stock. It loads no
// products; its opener reloads after Apply, reading the stored choices.

#include <memory>
#include <optional>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/page/product_sort_choice.h"
#include "zt_core/models/catalogue/billing_product_filter.h"

class QCheckBox;
class QVBoxLayout;

namespace rodi {

class ProductSortItemPage : public QWidget {
    Q_OBJECT
public:
    // As a side sheet 500 wide on medium and wider windows; the chosen
    // option after Apply, none when closed any other way.
    static QCoro::Task<std::optional<zt_core::BillingProductFilter>> navigate(QWidget* context);

    explicit ProductSortItemPage(std::unique_ptr<ProductSortChoice> choice = nullptr, QWidget* parent = nullptr);
    ~ProductSortItemPage() override;

    ProductSortChoice& choice() const { return *choice_; }

private:
    void refreshRows();

    std::unique_ptr<ProductSortChoice> choice_;
    QVBoxLayout* rows_ = nullptr;
    QCheckBox* hideZeroStock_ = nullptr;
};

}  // namespace rodi
