#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/staff/shift_cubits.h"

class QLabel;

namespace rodi {

// Asks to open a shift for the staff member signing in, opens it on the back
// office and in the local table, and answers true once both have it. A tap
// outside closes it without an answer.
class OpenShiftDialog : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<bool> navigate(QWidget* context, QString userName);

    explicit OpenShiftDialog(QString userName, QWidget* parent = nullptr);
    zt_auth::GetShiftInfoCubit& cubit() const { return *cubit_; }

protected:
    // "Yes" takes the focus, so Enter opens the shift and Tab reaches "No".
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> openShift();
    void onState();

    QString userName_;
    zt_auth::GetShiftInfoCubit* cubit_ = nullptr;
    QWidget* buttons_ = nullptr;
    QWidget* progress_ = nullptr;
    QLabel* openTime_ = nullptr;
    QWidget* yes_ = nullptr;
};

// Refuses a sign-in while another staff member's shift is open on the device;
// only "Okay" closes it.
class ShiftAlreadyOpenDialog : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget* context, QString owner);
    explicit ShiftAlreadyOpenDialog(const QString& owner, QWidget* parent = nullptr);
};

}  // namespace rodi
