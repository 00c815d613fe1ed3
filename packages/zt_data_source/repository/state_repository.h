#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/customer/postal_address_response.h"
#include "zt_core/models/customer/state_data.h"
#include "zt_core/models/customer/state_response.h"

namespace zt_data_source {

// The states of the address forms, and the public postal directory.
class StateRepository {
public:
    virtual ~StateRepository() = default;

    virtual QCoro::Task<zt_core::StateResponse> fetchFromNetwork(qint64 chainId) = 0;
    // Upserted; nothing is cleared first.
    virtual QCoro::Task<qint64> insertStates(std::vector<zt_core::StateDTO> states) = 0;
    // The states of that country (exactly), or every state without one.
    virtual QCoro::Task<std::vector<zt_core::StateData>> getStates(std::optional<QString> country) = 0;
    // The post offices of a PIN code; an answer whose "Status" is not
    // "Success" fails with its "Message" (an ErrorResponse).
    virtual QCoro::Task<std::vector<zt_core::PostalAddress>> getPostalAddress(QString pinCode) = 0;
};

}  // namespace zt_data_source
