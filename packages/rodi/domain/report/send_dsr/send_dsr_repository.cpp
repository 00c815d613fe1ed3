/*
 * Turns a send into one posted request, or into an error with code -1 when an address or the
 * number of recipients is refused beforehand. The preparation sits in a try block, so a standard
 * exception there also comes back as an error value. The awaited answer is passed on as it is,
 * except for a reply whose status is false.
 */
#include "rodi/domain/report/send_dsr/send_dsr_repository.h"

#include "rodi/domain/report/send_dsr/send_dsr_rules.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_data_source/repository/report_repository.h"

namespace rodi {

using zt_core::EmailReportResponse;

SendDsrRepositoryImpl::SendDsrRepositoryImpl(std::shared_ptr<zt_data_source::EmailReportRepository> reports)
    : reports_(std::move(reports)) {}

QCoro::Task<zt_core::Resource<EmailReportResponse>> SendDsrRepositoryImpl::send(std::optional<QString> deviceID,
                                                                               QStringList emails, QString fromDate,
                                                                               QString storeID, QString toDate) {
    zt_core::EmailReportRequest request;
    qint64 chainId = 0;
    // Set by the first address with a problem, which ends the loop; its message goes before the
    // one about too many recipients.
    std::optional<QString> refused;
    try {
        const QStringList recipients = distinctRecipients(emails);
        for (const QString& address : recipients) {
            if (auto problem = recipientProblem(address)) {
                refused = problem;
                break;
            }
        }
        // Counted after repeats are dropped: 51 addresses, two of them equal ignoring case, make
        // 50 and pass.
        if (!refused && recipients.size() > kMaxDsrRecipients) refused = tooManyRecipientsMessage();
        request.storeID = storeID;
        request.fromDate = fromDate;
        request.toDate = toDate;
        request.email = recipients.join(QLatin1Char(';'));
        // Trimming serves the blank test only; the id itself is sent as given.
        if (deviceID && !deviceID->trimmed().isEmpty()) request.deviceID = deviceID;
        chainId = sessionChainId();
    } catch (const std::exception& e) {
        co_return zt_core::Error<EmailReportResponse>{QString::fromUtf8(e.what()), -1};
    }
    if (refused) co_return zt_core::Error<EmailReportResponse>{*refused, -1};
    auto posting = reports_->emailReport(chainId, std::move(request));
    auto answering = zt_core::blockResource<EmailReportResponse>(std::move(posting));
    zt_core::Resource<EmailReportResponse> answer = co_await std::move(answering);
    // The transport takes any 200 that does not say "status": false; a reply
    // that does not say "status": true never confirmed the mail went out, and
    // the user must not be told it did.
    if (const auto* replied = std::get_if<zt_core::Result<EmailReportResponse>>(&answer); replied && !replied->data.status) {
        co_return zt_core::Error<EmailReportResponse>{unconfirmedSendMessage(), -1};
    }
    co_return answer;
}

}  // namespace rodi
