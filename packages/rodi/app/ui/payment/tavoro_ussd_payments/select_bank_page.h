#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "rodi/domain/payment/rail_page_rules.h"

class QLineEdit;
class QVBoxLayout;

namespace rodi {

// The banks a USSD payment can be paid from, searched by name; a tapped
// bank goes to onBankSelected and the page closes. Closing it otherwise
// starts nothing.
class SelectBankPage : public QWidget {
    Q_OBJECT
public:
    using BankSelected = std::function<void(const QString& bankPublicId, const QString& bankName)>;
    // Pushed; the caller does not wait.
    static void navigate(QWidget* context, BankSelected onBankSelected);
    static SelectBankPage* withBlocProvider(BankSelected onBankSelected, QWidget* parent = nullptr);
    SelectBankPage(BankSelected onBankSelected, QWidget* parent = nullptr);

    payment::GetUssdPaymentsBanksCubit* cubit() const { return cubit_; }
    const std::vector<zt_core::Bank>& shownBanks() const { return shown_; }
    void search(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onState();
    void redrawList();

    BankSelected onBankSelected_;
    payment::GetUssdPaymentsBanksCubit* cubit_ = nullptr;
    std::vector<zt_core::Bank> all_;
    std::vector<zt_core::Bank> shown_;
    QLineEdit* field_ = nullptr;
    QWidget* box_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    bool requested_ = false;
};

}  // namespace rodi
