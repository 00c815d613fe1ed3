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
    std::optional<QString> refused;
    try {
        const QStringList recipients = distinctRecipients(emails);
        for (const QString& address : recipients) {
            if (auto problem = recipientProblem(address)) {
                refused = problem;
                break;
            }
        }
        if (!refused && recipients.size() > kMaxDsrRecipients) refused = tooManyRecipientsMessage();
        request.storeID = storeID;
        request.fromDate = fromDate;
        request.toDate = toDate;
        request.email = recipients.join(QLatin1Char(';'));
        if (deviceID && !deviceID->trimmed().isEmpty()) request.deviceID = deviceID;
        chainId = sessionChainId();
    } catch (const std::exception& e) {
        co_return zt_core::Error<EmailReportResponse>{QString::fromUtf8(e.what()), -1};
    }
    if (refused) co_return zt_core::Error<EmailReportResponse>{*refused, -1};
    auto posting = reports_->emailReport(chainId, std::move(request));
    auto answer = zt_core::blockResource<EmailReportResponse>(std::move(posting));
    co_return co_await std::move(answer);
}

}  // namespace rodi
