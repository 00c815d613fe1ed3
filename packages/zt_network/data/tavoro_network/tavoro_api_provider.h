#pragma once

#include <memory>

#include "zt_core/network/http_client_config_mixin.h"
#include "zt_network/data/network/token_refresh_callback.h"
#include "zt_network/data/tavoro_network/tavoro_config.h"
#include "zt_network/data/tavoro_network/tavoro_service.h"

namespace zt_network {

class SessionSecrets;

// The sibling product's client. Its request hook sends "/token" as a form
// without "Authorization" and every other request as JSON with the stored
// sibling token, read at the moment of the request (none before one is
// stored). Its error hook answers a 401 (never a 403) by awaiting the sibling
// token refresh and sending the request once more; a 401 whose body has
// "responseCode" 1009 is the call's answer as it came, and a refused "/token"
// request is never refreshed.
class TavoroApiProvider : public TavoroService, public zt_core::HttpClientConfigMixin {
public:
    TavoroApiProvider(TavoroConfig config, std::shared_ptr<const SessionSecrets> secrets,
                      TokenRefreshCallback refreshTavoroToken);

    Pending tavoroTokenRequest(Json body) override;
    Pending registerDevice(Json body) override;
    Pending validateDevice(Json body) override;
    Pending getMerchantData(Json body) override;
    Pending initiateBankTransferPayment(Json body) override;
    Pending checkBankTransferPayment(Json body) override;
    Pending getUssdPaymentBanks(Json body) override;
    Pending initiateUssdPayment(Json body) override;
    Pending checkUssdBankPayment(Json body) override;
    Pending initiatePayWithDuro(Json body) override;
    Pending checkPayWithDuroPayment(Json body) override;
    Pending cancelPayment(Json body) override;
    Pending getFeeBreakdown() override;
    Pending getAccountBalance() override;
    Pending getExportTransactionHistory(Json body) override;

    const TavoroConfig& config() const { return config_; }

protected:
    std::shared_ptr<const zt_core::ParserTable> parserTable() const override;

private:
    Pending post(const QString& path, zt_core::HttpBody body = {});

    TavoroConfig config_;
};

}  // namespace zt_network
