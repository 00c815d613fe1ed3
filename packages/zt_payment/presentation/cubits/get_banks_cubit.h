#pragma once

#include <memory>
#include <variant>

#include <QStringList>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/socket_engine/delay_timer.h"

namespace zt_payment {

struct GetBanksInitial {};
struct GetBanksLoading {};
struct GetBanksSuccess {
    QStringList banks;
};
using GetBanksState = std::variant<GetBanksInitial, GetBanksLoading, GetBanksSuccess>;

// The fixed bank names the tender entry sheet offers for a bank transfer in
// the sibling product's flavour, a second after they are asked for; it then
// stays in success.
class GetBanksCubit : public zt_core::Cubit<GetBanksState> {
public:
    explicit GetBanksCubit(std::shared_ptr<zt_core::DelayTimer> delay = std::make_shared<zt_core::QtDelayTimer>(),
                           QObject* parent = nullptr);
    void getPosDevices();

    static QStringList bankNames();

private:
    std::shared_ptr<zt_core::DelayTimer> delay_;
};

}  // namespace zt_payment
