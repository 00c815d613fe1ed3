#pragma once

#include <QPointer>
#include <QWidget>

#include "rodi/domain/apply_discount/coupon_validation_cubit.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace rodi {

// The dialog in which a coupon code is typed. It checks the code through the
// discount list page's coupon state holder and closes with the coupon's
// discount once the back office accepted it and the discount was found; a
// refusal shows its message under the field and keeps the dialog open.
class CouponDialog : public QWidget {
    Q_OBJECT
public:
    explicit CouponDialog(CouponValidationCubit* cubit, QWidget* parent = nullptr);

    QLineEdit* codeField() const { return code_; }
    QString errorText() const;
    // Checks the form and, when it passes, sends the trimmed code.
    bool submit();

private:
    void onState();
    void renderLoading();
    void setError(const QString& message);

    QPointer<CouponValidationCubit> cubit_;
    QLineEdit* code_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* apply_ = nullptr;
    QWidget* progress_ = nullptr;
};

}  // namespace rodi
