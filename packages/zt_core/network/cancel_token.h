#pragma once

#include <QObject>
#include <QString>

namespace zt_core {

// Shared by the caller and the request it hands it to: cancelling aborts the
// request in flight, or makes a request not yet sent fail at once.
class CancelToken : public QObject {
    Q_OBJECT
public:
    explicit CancelToken(QObject* parent = nullptr) : QObject(parent) {}

    void cancel(const QString& reason = QStringLiteral("Request has been cancelled")) {
        if (cancelled_) return;
        cancelled_ = true;
        reason_ = reason;
        emit cancelled();
    }
    bool isCancelled() const { return cancelled_; }
    QString reason() const { return reason_; }

signals:
    void cancelled();

private:
    bool cancelled_ = false;
    QString reason_;
};

}  // namespace zt_core
