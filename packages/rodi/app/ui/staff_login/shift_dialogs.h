#pragma once

#include <optional>

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/staff/shift_cubits.h"

class QLabel;
class QLineEdit;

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

// The cash counted when a shift closes (or, with isBankModule, money added to
// or taken from the till); a tap outside does not close it. None when
// cancelled.
class CashDeclarationDialog : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<std::optional<zt_auth::CashDeclarationResult>> navigate(zt_core::StoreShiftRequest shift,
                                                                              QWidget* context, bool closing,
                                                                              bool isBankModule = false);
    CashDeclarationDialog(const zt_core::StoreShiftRequest& shift, bool closing, QWidget* parent = nullptr);

private:
    void refreshVariance();

    double expected_ = 0;
    bool closing_ = true;
    QLineEdit* amount_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QLabel* variance_ = nullptr;
};

}  // namespace rodi
