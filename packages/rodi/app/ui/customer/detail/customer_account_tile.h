#pragma once

#include <QString>
#include <QWidget>

#include "zt_core/models/customer/customer_detail.h"

namespace rodi {

// One figure of a customer's account: the title on the left, the value on
// the right, as a price when it is an amount, else as a compact number.
class CustomerAccountTile : public QWidget {
    Q_OBJECT
public:
    CustomerAccountTile(const QString& title, double value, bool isAmount, QWidget* parent = nullptr);
    QString valueText() const { return valueText_; }

private:
    QString valueText_;
};

// The account details of the customer detail view, in their least form: the
// balance card and the account figures, then the customer's Nector balances
// where the store uses Nector.
class CustomerAccountDetailWidget : public QWidget {
    Q_OBJECT
public:
    explicit CustomerAccountDetailWidget(const zt_core::CustomerDetail& customer, QWidget* parent = nullptr);
};

}  // namespace rodi
