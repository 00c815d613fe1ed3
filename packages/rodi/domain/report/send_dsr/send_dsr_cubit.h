#pragma once

#include <memory>
#include <optional>
#include <variant>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"

namespace rodi {

class EmailHistory;
class SendDsrRepositoryImpl;

struct SendDsrInitial {};
struct SendDsrLoading {};
struct SendDsrSuccess {};
struct SendDsrError {
    QString message;
};
using SendDsrState = std::variant<SendDsrInitial, SendDsrLoading, SendDsrSuccess, SendDsrError>;

// The send of the sales report by e-mail. Starts in SendDsrInitial.
class SendDsrCubit : public zt_core::Cubit<SendDsrState> {
    Q_OBJECT
public:
    // The history over the app preferences from the service locator.
    explicit SendDsrCubit(std::shared_ptr<SendDsrRepositoryImpl> repository, QObject* parent = nullptr);
    SendDsrCubit(std::shared_ptr<SendDsrRepositoryImpl> repository, std::shared_ptr<EmailHistory> history,
                 QObject* parent = nullptr);

    const std::shared_ptr<EmailHistory>& history() const { return history_; }

    // Emits SendDsrLoading, then SendDsrSuccess once the back office accepted
    // the request, or SendDsrError with the failure's message. Success alone
    // remembers the addresses, also when this holder is gone by then (the
    // sheet closed while sending): the send was made.
    QCoro::Task<void> send(std::optional<QString> deviceID, QStringList emails, QString fromDate, QString storeID,
                           QString toDate);

private:
    std::shared_ptr<SendDsrRepositoryImpl> repository_;
    std::shared_ptr<EmailHistory> history_;
};

}  // namespace rodi
