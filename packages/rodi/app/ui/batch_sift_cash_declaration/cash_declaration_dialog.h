#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/models/day/store_shift_request.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rodi {

// The cash counted at a shift's opening or closing, or (isBankModule) money
// put into or taken out of the till. It checks the amount against the counted
// notes, compares it with what the system expects, asks a reason for a
// variance and a confirmation, and answers the declaration; none on Cancel.
// Saving, posting and printing are the callers'. A tap outside does not close
// it, and while the result is being built (a back-office call) Cancel is gone.
class CashDeclarationDialog : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<std::optional<zt_auth::CashDeclarationResult>> navigate(
        std::optional<zt_core::StoreShiftRequest> shift, QWidget* context, bool closing, bool isBankModule = false);

    using Answer = std::shared_ptr<std::optional<zt_auth::CashDeclarationResult>>;
    CashDeclarationDialog(std::optional<zt_core::StoreShiftRequest> shift, bool closing, bool isBankModule, Answer answer,
                          QWidget* parent = nullptr);

    static constexpr qint64 kDenominations[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 2000};

private:
    QCoro::Task<void> submit();
    QCoro::Task<zt_auth::CashDeclarationResult> buildResult(double declared);
    void updateDenominationQuantity(qint64 denomination, const QString& text);
    void clearDenomination(qint64 denomination);
    void resetDenominations();
    void setError(const QString& message);
    void setSubmitting(bool submitting);
    void refreshTotals();
    double denominationTotal() const;
    bool hasAnyDenomination() const;

    std::optional<zt_core::StoreShiftRequest> shift_;
    bool closing_ = false;
    bool isBankModule_ = false;
    bool tenderDeclaration_ = false;
    Answer answer_;
    std::map<qint64, qint64> denominations_;
    std::map<qint64, QLineEdit*> quantityControllers_;
    std::map<qint64, QPushButton*> clearButtons_;
    std::optional<zt_auth::CashDeclarationBankingType> bankingType_;
    bool submitting_ = false;
    // The confirmation is open or has just closed and its answer is not yet
    // read: an Enter in the amount meanwhile asks for no second one.
    bool confirming_ = false;
    QLineEdit* amount_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* buttons_ = nullptr;
    QWidget* progress_ = nullptr;
    QPushButton* reset_ = nullptr;
    QRadioButton* addMoney_ = nullptr;
    QRadioButton* withdrawMoney_ = nullptr;
};

}  // namespace rodi
