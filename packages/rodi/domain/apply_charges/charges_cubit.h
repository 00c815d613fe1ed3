#pragma once

// The store's additional charges: all of them for the charges list page, the
// product-level ones for the billing screen's pricing.

#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sale/charge_data.h"

namespace rodi {

struct ChargesInitial {};
struct ChargesLoading {};
struct ChargesResult {
    std::vector<zt_core::ChargeData> charges;
};
struct ChargesError {
    QString message;
};
using ChargesState = std::variant<ChargesInitial, ChargesLoading, ChargesResult, ChargesError>;

class ChargesCubit : public zt_core::Cubit<ChargesState> {
    Q_OBJECT
public:
    explicit ChargesCubit(QObject* parent = nullptr) : Cubit(ChargesInitial{}, parent) {}

    // Every active charge without a type; with any type the product-level ones.
    QCoro::Task<void> getChargeList(std::optional<QString> type = std::nullopt);
};

}  // namespace rodi
