/*
 * Turns a yes/no setting into an Enabled or Disabled state, staying Initial until the first check.
 */
#include "rodi/domain/orders/get_enable_kot_getting_cubit.h"

#include "zt_core/preference/setting_helper.h"

namespace rodi {

GetEnableKotGettingCubit::GetEnableKotGettingCubit(std::function<bool()> kotPrintEnabled, QObject* parent)
    : Cubit(GetEnableKotGettingInitial{}, parent), kotPrintEnabled_(std::move(kotPrintEnabled)) {
    // The setting is read inside the lambda, so each check sees its current value, not the one at
    // construction.
    if (!kotPrintEnabled_) kotPrintEnabled_ = [] { return zt_core::SettingHelper::isKotPrintEnabled(); };
}

void GetEnableKotGettingCubit::checkIsKotPrintEnabled() {
    if (kotPrintEnabled_()) {
        emitState(GetEnableKotGettingEnabled{});
    } else {
        emitState(GetEnableKotGettingDisabled{});
    }
}

}  // namespace rodi

#include "moc_get_enable_kot_getting_cubit.cpp"
