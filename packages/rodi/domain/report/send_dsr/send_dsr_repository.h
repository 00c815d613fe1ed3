#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/report/email_report_response.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class EmailReportRepository;
}

namespace rodi {

// Asks the back office to e-mail the sales report of a period, posting to
// "v1/merchant/<session chain id>/mailRTP".
class SendDsrRepositoryImpl {
public:
    explicit SendDsrRepositoryImpl(std::shared_ptr<zt_data_source::EmailReportRepository> reports);
    virtual ~SendDsrRepositoryImpl() = default;

    // The addresses trimmed, empty ones and repeats ignoring case dropped,
    // joined by ";"; a blank device id is none (the report of all devices).
    // Every address is checked first (recipientProblem, at most 50): a refused
    // one is an Error with its message and nothing is posted. A failure of the
    // back office is an Error with its message and code, a reply that does not
    // say "status": true an Error with unconfirmedSendMessage(), any other one an
    // Error with its text and -1. Neither the body nor the addresses are logged.
    virtual QCoro::Task<zt_core::Resource<zt_core::EmailReportResponse>> send(std::optional<QString> deviceID,
                                                                             QStringList emails, QString fromDate,
                                                                             QString storeID, QString toDate);

private:
    std::shared_ptr<zt_data_source::EmailReportRepository> reports_;
};

}  // namespace rodi
