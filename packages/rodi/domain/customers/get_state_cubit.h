#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/customer/state_data.h"

namespace rodi {

// The states of a country from the local state table, for the address forms.
struct GetStateInitial {};
struct GetStateLoading {};
struct GetStateResult {
    std::vector<zt_core::StateData> states;
};
struct GetStateError {};
using GetStateState = std::variant<GetStateInitial, GetStateLoading, GetStateResult, GetStateError>;

class GetStateCubit : public zt_core::Cubit<GetStateState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<std::vector<zt_core::StateData>>(std::optional<QString>)>;
    explicit GetStateCubit(Source source = {}, QObject* parent = nullptr);

    // Loading, then the rows of the country (compared exactly) or of every
    // country without one; any failure is the Error.
    QCoro::Task<void> getStates(std::optional<QString> country = std::nullopt);

private:
    Source source_;
};

}  // namespace rodi
