#pragma once

#include <optional>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/tavoro/merchant_transactions.h"

class QLabel;
class QVBoxLayout;
class QHBoxLayout;

namespace rodi {

// The history's filter: a date range, a category and its transaction types.
// Apply answers the choice; any other way out answers nothing.
class TransactionFilterWidget : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<std::optional<tavoro::TransactionFilterData>> navigate(
        QWidget* context, std::optional<tavoro::TransactionFilterData> filter);
    explicit TransactionFilterWidget(std::optional<tavoro::TransactionFilterData> filter, QWidget* parent = nullptr);

    const tavoro::TransactionFilterChoice& choice() const { return choice_; }
    void tapCategory(const QString& category);
    void setOptionChecked(const QString& label, bool checked);
    void setDates(std::optional<QDate> start, std::optional<QDate> end);
    void apply();
    void clearAll();

private:
    QCoro::Task<void> pickDate(bool start);
    void redraw();

    tavoro::TransactionFilterChoice choice_;
    QLabel* start_ = nullptr;
    QLabel* end_ = nullptr;
    QHBoxLayout* chips_ = nullptr;
    QVBoxLayout* options_ = nullptr;
};

}  // namespace rodi
