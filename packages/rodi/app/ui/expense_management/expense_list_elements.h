#pragma once

// The small parts of the expense list: the dialog that picks the category
// whose expenses are listed, and one expense order's row.

#include <functional>
#include <optional>
#include <vector>

#include <QFrame>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/inventory/expense_responses.h"

class QComboBox;

namespace rodi {

// "Filter by Category", 400 wide: "All" ("-1") first, then the categories in
// the given order. Save (or a fresh Enter, never its repeats) closes with the
// chosen id text, also when unchanged; Cancel (or Escape) closes with nothing.
// An id no longer listed opens on "All".
class CategoryFilterDialog : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<std::optional<QString>> show(QWidget* context, std::vector<zt_core::ExpenseCategoryDto> categories,
                                                    QString selected);

    CategoryFilterDialog(const std::vector<zt_core::ExpenseCategoryDto>& categories, const QString& selected,
                         QWidget* parent = nullptr);

    QComboBox* categoryBox() const { return box_; }
    const QString& selected() const { return selected_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void save();

    QComboBox* box_ = nullptr;
    QString selected_;
};

// One expense order: the category's account name over its date and time,
// the amount in the session's currency over its item count. The whole card
// is one tap target, by mouse, Enter or Space.
class ExpenseOrderTile : public QFrame {
    Q_OBJECT
public:
    ExpenseOrderTile(const zt_core::ExpenseOrderSummaryDto& order, std::function<void()> onTap,
                     QWidget* parent = nullptr);

    // "orderDate orderTime" with the blanks around it trimmed.
    static QString whenText(const zt_core::ExpenseOrderSummaryDto& order);
    // The currency code, a blank, the amount with two decimals in Indian grouping.
    static QString amountText(double amount);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onTap_;
};

}  // namespace rodi
