#pragma once

#include <functional>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/customer/gst_details_response.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct GetGstDetailsInitial {};
struct GetGstDetailsLoading {};
struct GetGstDetailsResult {
    zt_core::GstDetailsResponse response;
};
struct GetGstDetailsError {
    QString message;
};
using GetGstDetailsState =
    std::variant<GetGstDetailsInitial, GetGstDetailsLoading, GetGstDetailsResult, GetGstDetailsError>;

// The back office's record of a GST number, for the screen that checks a
// company customer's number before keeping the customer.
class GetGstDetailsCubit : public zt_core::Cubit<GetGstDetailsState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<zt_core::GstDetailsResponse>>(zt_core::GstDetailRequest)>;
    // Without a source: the registered use case, for the session's chain.
    explicit GetGstDetailsCubit(Source source = {}, QObject* parent = nullptr);

    // Loading, then the result (whatever its status) or the error's message.
    QCoro::Task<void> getGstDetails(zt_core::GstDetailRequest request);

private:
    Source source_;
};

}  // namespace rodi
