#pragma once

#include <functional>
#include <variant>

#include "zt_core/cubits/state_holder.h"

namespace rodi {

struct GetEnableKotGettingInitial {};
struct GetEnableKotGettingEnabled {};
struct GetEnableKotGettingDisabled {};
using GetEnableKotGettingState =
    std::variant<GetEnableKotGettingInitial, GetEnableKotGettingEnabled, GetEnableKotGettingDisabled>;

// Whether kitchen tickets may be printed again from the order screens.
class GetEnableKotGettingCubit : public zt_core::Cubit<GetEnableKotGettingState> {
    Q_OBJECT
public:
    // The setting read defaults to the store's "enableKotPrint".
    explicit GetEnableKotGettingCubit(std::function<bool()> kotPrintEnabled = {}, QObject* parent = nullptr);
    // Enabled or Disabled by the setting as it is now.
    void checkIsKotPrintEnabled();
    bool isEnabled() const { return std::holds_alternative<GetEnableKotGettingEnabled>(state()); }

private:
    std::function<bool()> kotPrintEnabled_;
};

}  // namespace rodi
