#pragma once

#include <QWidget>

#include "rodi/domain/tavoro/merchant_transactions.h"

class QLabel;

namespace rodi {

// The merchant's available and on-hold balance on the sibling product's
// rails, loaded once per card; zeros until it arrives and after a failure.
class AccountBalanceInfoWidget : public QWidget {
    Q_OBJECT
public:
    // The card with its own state holder.
    static AccountBalanceInfoWidget* withBlocProvider(QWidget* parent = nullptr);
    explicit AccountBalanceInfoWidget(tavoro::AccountBalanceCubit* cubit, QWidget* parent = nullptr);

    tavoro::AccountBalanceCubit* cubit() const { return cubit_; }
    QString availableText() const;
    QString onHoldText() const;
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);

private:
    void onState();

    tavoro::AccountBalanceCubit* cubit_ = nullptr;
    QLabel* available_ = nullptr;
    QLabel* onHold_ = nullptr;
    QWidget* onHoldRow_ = nullptr;
    QLabel* arrow_ = nullptr;
    bool expanded_ = false;
    bool started_ = false;
};

// "Bank - Duro | Account No. - <number or ->" on the drawer's secondary colour.
class AccountInformationWidget : public QWidget {
    Q_OBJECT
public:
    explicit AccountInformationWidget(QWidget* parent = nullptr);
    QString plainText() const;

private:
    QLabel* line_ = nullptr;
};

// A grey dashed line 1 wide down the middle of its height.
class DashedVerticalDivider : public QWidget {
    Q_OBJECT
public:
    explicit DashedVerticalDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rodi
