#pragma once

// The store's discount definitions as the sale screens (engine objects) and
// the read-only catalogue (display rows) need them. One instance per screen.

#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/promotion_engine/discount_detail.h"
#include "zt_core/promotion_engine/discount_item.h"

namespace rodi {

// The display rows of a list of engine discounts, one per discount in order.
std::vector<zt_core::DiscountItem> discountItemsOf(const std::vector<zt_core::DiscountPtr>& discounts);

struct DiscountsInitial {};
struct DiscountsLoading {};
// The rows are made once, with the state.
struct DiscountResultNew {
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::DiscountItem> items;
    explicit DiscountResultNew(std::vector<zt_core::DiscountPtr> list)
        : discounts(std::move(list)), items(discountItemsOf(discounts)) {}
};
struct PossibleToCartDiscount {
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::DiscountItem> items;
    explicit PossibleToCartDiscount(std::vector<zt_core::DiscountPtr> list)
        : discounts(std::move(list)), items(discountItemsOf(discounts)) {}
};
struct DiscountsResult {
    std::vector<zt_core::DiscountItem> items;
};
struct DiscountsError {
    QString message;
};
using DiscountsState =
    std::variant<DiscountsInitial, DiscountsLoading, DiscountResultNew, PossibleToCartDiscount, DiscountsResult, DiscountsError>;

class DiscountsCubit : public zt_core::Cubit<DiscountsState> {
    Q_OBJECT
public:
    explicit DiscountsCubit(QObject* parent = nullptr) : Cubit(DiscountsInitial{}, parent) {}

    // For the discount engine; a failure keeps the current rows.
    QCoro::Task<void> getDiscounts2();
    // For the catalogue.
    QCoro::Task<void> getDiscounts();
    // The current rows whose name holds `text` in any case; the rows stay.
    void filterProducts(const QString& text);
    // Nothing on an error or when the discount is not there. Publishes nothing.
    QCoro::Task<std::optional<zt_core::DiscountDetail>> getDiscountDetail(qint64 id);
    void setApplicableDiscount(std::vector<zt_core::DiscountPtr> discounts);

    // The engine discounts of the current state, when it carries them.
    std::optional<std::vector<zt_core::DiscountPtr>> loadedDiscounts() const;

private:
    std::vector<zt_core::DiscountItem> items_;
};

}  // namespace rodi
