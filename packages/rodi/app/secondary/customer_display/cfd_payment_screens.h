#pragma once

#include <vector>

// The screens that follow the customer through payment: the modes offered,
// the mode being used, the tenders of a split payment and the success. Each
// is drawn afresh from the state; none keeps anything or takes input.

#include <QFrame>
#include <QWidget>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace rodi {

// One payment mode of the payment screen: its icon above its name.
class CfdPaymentTile : public QFrame {
    Q_OBJECT
public:
    CfdPaymentTile(const CustomerPaymentMethod& method, const CfdPaymentSizes& sizes, QWidget* parent);
    QString name() const;

private:
    QLabel* name_ = nullptr;
};

class CfdPaymentScreen : public CfdSizedScreen {
    Q_OBJECT
public:
    explicit CfdPaymentScreen(QWidget* parent);
    CfdHeader* header() const { return header_; }
    QGridLayout* grid() const { return grid_; }
    QString title() const;

protected:
    void showState(const CustomerDisplayState& state) override;
    void refit(bool stateChanged) override;

private:
    CfdHeader* header_ = nullptr;
    QLabel* title_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* tiles_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int builtFor_ = -1;
};

// The card of the mode being used: violet, its icon above its name.
class CfdSelectedCard : public QWidget {
    Q_OBJECT
public:
    explicit CfdSelectedCard(QWidget* parent);
    void setMethod(const CustomerPaymentMethod& method, const CfdPaymentSelectedSizes& sizes);
    const QString& name() const { return name_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CustomerPaymentMethod method_;
    QString name_;
    CfdPaymentSelectedSizes sizes_{};
};

class CfdPaymentSelectedScreen : public CfdSizedScreen {
    Q_OBJECT
public:
    explicit CfdPaymentSelectedScreen(QWidget* parent);
    CfdSelectedCard* card() const { return card_; }
    QString amount() const;

protected:
    void showState(const CustomerDisplayState& state) override;
    void refit(bool stateChanged) override;

private:
    QLabel* payingWith_ = nullptr;
    CfdSelectedCard* card_ = nullptr;
    QLabel* dueLabel_ = nullptr;
    QLabel* amount_ = nullptr;
};

// One tender already taken: its icon, its name and its amount.
class CfdCollectedRow : public QWidget {
    Q_OBJECT
public:
    CfdCollectedRow(const CustomerCollectedPayment& tender, const QString& currencySymbol,
                    const CfdPaymentConfirmSizes& sizes, QWidget* parent);
    QString name() const;
    QString amount() const;

private:
    CfdElidedLabel* name_ = nullptr;
    QLabel* amount_ = nullptr;
};

class CfdPaymentConfirmScreen : public CfdSizedScreen {
    Q_OBJECT
public:
    explicit CfdPaymentConfirmScreen(QWidget* parent);
    CfdHeader* header() const { return header_; }
    QScrollArea* list() const { return scroll_; }
    QString total() const;
    QList<CfdCollectedRow*> rows() const;

protected:
    void showState(const CustomerDisplayState& state) override;
    void refit(bool stateChanged) override;

private:
    CfdHeader* header_ = nullptr;
    QLabel* title_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* rowsHolder_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* awaiting_ = nullptr;
    int builtFor_ = -1;
};

// The success: a check mark in a circle, "Payment Successful", what was paid.
class CfdSuccessScreen : public CfdScreenView {
    Q_OBJECT
public:
    explicit CfdSuccessScreen(QWidget* parent);
    void setState(const CustomerDisplayStatePtr& state) override;
    // The texts drawn, top to bottom.
    QStringList texts() const;
    CfdSuccessSizes sizes() const { return cfdSuccessSizesOf(qMin(width(), height())); }
    // The height of the drawn column, circle to thanks.
    int contentHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The fonts of the texts, fitted to the width, and the column's height.
    struct Column {
        QStringList lines;
        std::vector<QFont> fonts;  // one per line
        int height = 0;
    };
    Column column() const;

    CustomerDisplayStatePtr state_;
};

}  // namespace rodi
