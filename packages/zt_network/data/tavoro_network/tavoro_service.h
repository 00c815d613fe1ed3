#pragma once

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_core/network/http_response.h"
#include "zt_core/network/response_parser.h"

namespace zt_network {

// The sibling product's merchant API. Each operation sends one request and
// gives its pending answer, which the caller hands to safeApiCall with this
// client as the source of parsers; a body is the request record's JSON form.
class TavoroService : public zt_core::ParserProviderMixin {
public:
    using Json = zt_core::Json;
    using Pending = QCoro::Task<zt_core::HttpResponse>;

    // POST "/token", form-encoded, no "Authorization".
    virtual Pending tavoroTokenRequest(Json body) = 0;
    virtual Pending registerDevice(Json body) = 0;
    virtual Pending validateDevice(Json body) = 0;
    virtual Pending getMerchantData(Json body) = 0;
    virtual Pending initiateBankTransferPayment(Json body) = 0;
    virtual Pending checkBankTransferPayment(Json body) = 0;
    virtual Pending getUssdPaymentBanks(Json body) = 0;
    virtual Pending initiateUssdPayment(Json body) = 0;
    virtual Pending checkUssdBankPayment(Json body) = 0;
    virtual Pending initiatePayWithDuro(Json body) = 0;
    virtual Pending checkPayWithDuroPayment(Json body) = 0;
    virtual Pending cancelPayment(Json body) = 0;
    virtual Pending getFeeBreakdown() = 0;
    virtual Pending getAccountBalance() = 0;
    virtual Pending getExportTransactionHistory(Json body) = 0;
};

}  // namespace zt_network
