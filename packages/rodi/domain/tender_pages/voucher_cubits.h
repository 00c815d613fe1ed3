#pragma once

// The state holders of the gift-voucher tender: the back office validates a
// code (and so holds the voucher for this sale) and releases it again.

#include <optional>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"

namespace rodi {

struct ValidateVoucherInitial {};
struct ValidateVoucherLoading {};
struct ValidateVoucherSuccess {
    zt_core::ValidateVoucherResponse response;
};
struct ValidateVoucherError {
    QString message;
};
using ValidateVoucherState =
    std::variant<ValidateVoucherInitial, ValidateVoucherLoading, ValidateVoucherSuccess, ValidateVoucherError>;

class ValidateVoucherCubit : public zt_core::Cubit<ValidateVoucherState> {
    Q_OBJECT
public:
    explicit ValidateVoucherCubit(QObject* parent = nullptr) : Cubit(ValidateVoucherInitial{}, parent) {}
    QCoro::Task<void> validateVoucher(std::optional<QString> phone, QString voucherCode, double amount);
};

struct UnblockVoucherInitial {};
struct UnblockVoucherLoading {};
struct UnblockVoucherSuccess {};
struct UnblockVoucherError {
    QString message;
};
using UnblockVoucherState =
    std::variant<UnblockVoucherInitial, UnblockVoucherLoading, UnblockVoucherSuccess, UnblockVoucherError>;

class UnblockVoucherCubit : public zt_core::Cubit<UnblockVoucherState> {
    Q_OBJECT
public:
    explicit UnblockVoucherCubit(QObject* parent = nullptr) : Cubit(UnblockVoucherInitial{}, parent) {}
    QCoro::Task<void> unblockVoucher(zt_core::UnblockVoucherRequest request);
};

struct VoucherRules {
    // "Accept 150.0": the amount as a plain real number.
    static QString acceptLabel(const QString& accept, double amount);
};

}  // namespace rodi
