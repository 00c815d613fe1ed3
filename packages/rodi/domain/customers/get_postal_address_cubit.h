#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/customer/postal_address_response.h"
#include "zt_core/network/resource.h"

namespace rodi {

// The post offices of an Indian PIN code from the postal service, whose
// address is a setting.
struct GetPostalAddressInitial {};
struct GetPostalAddressLoading {};
using GetPostalAddressState = std::variant<GetPostalAddressInitial, GetPostalAddressLoading>;

class GetPostalAddressCubit : public zt_core::Cubit<GetPostalAddressState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::PostalAddress>>>(QString)>;
    explicit GetPostalAddressCubit(Source source = {}, QObject* parent = nullptr);

    // The post offices of the PIN code; an empty list when the lookup fails.
    // The holder stays Loading afterwards: the list goes to the caller only.
    QCoro::Task<std::vector<zt_core::PostalAddress>> getInstantPostalAddress(QString pinCode);

private:
    Source source_;
};

}  // namespace rodi
