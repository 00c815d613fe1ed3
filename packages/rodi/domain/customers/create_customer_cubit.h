#pragma once

#include <functional>
#include <optional>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct CreateCustomerInitial {};
struct CreateCustomerLoading {};
struct CreateCustomerResult {
    zt_core::CustomerDetail customer;
};
struct CreateCustomerError {
    QString message;
};
using CreateCustomerState =
    std::variant<CreateCustomerInitial, CreateCustomerLoading, CreateCustomerResult, CreateCustomerError>;

// Saves one customer of the add/edit page: always on the back office first,
// then into the local tables; there is no offline path.
class CreateCustomerCubit : public zt_core::Cubit<CreateCustomerState> {
    Q_OBJECT
public:
    using PhoneChange =
        std::function<QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>>(zt_core::UpdateCustomerPhoneRequest)>;
    using Create = std::function<QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>>(zt_core::CustomerCreateRequest)>;
    // Empty functions: the registered use cases.
    explicit CreateCustomerCubit(PhoneChange phoneChange = {}, Create create = {}, QObject* parent = nullptr);

    // Loading; with a phone request the phone change first (its failure is
    // the Error and the create request is not sent); then Result with the
    // stored customer or Error with the message. A phone change that already
    // succeeded on this page (same old and new phone) is not sent again: the
    // back office no longer knows the old phone. Ignored while a save is in
    // flight.
    QCoro::Task<void> saveCustomer(std::optional<zt_core::UpdateCustomerPhoneRequest> phoneRequest,
                                   zt_core::CustomerCreateRequest createRequest);
    // Whether this very change went through on an earlier save.
    bool phoneChangeDone(const zt_core::UpdateCustomerPhoneRequest& request) const;

private:
    PhoneChange phoneChange_;
    Create create_;
    std::optional<std::pair<QString, QString>> changedPhone_;  // old, new
};

}  // namespace rodi
