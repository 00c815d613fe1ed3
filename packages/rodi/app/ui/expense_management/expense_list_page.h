#pragma once

// The store's expense orders of a date range and category, searched on the
// till by category name or id, with the count and total of what is listed.
// "New" and a row open the expense editor; the list loads again only when
// the editor says it saved. Each step after an await first checks that the
// page is still shown, and a second tap while one opening is out does nothing.

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/expense_management/expense_list_cubits.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

class ExpenseListPage : public QWidget {
    Q_OBJECT
public:
    // Opens the editor for a new expense (no id) or a listed one; true when
    // it saved.
    using EditorOpener = std::function<QCoro::Task<bool>(QWidget* context, std::vector<zt_core::ExpenseCategoryDto>,
                                                         std::optional<qint64> expenseOrderId)>;

    // The list as a page of its own. `gatePassed`: the entry's permission
    // gate already answered yes (possibly by another employee's
    // authorisation), which the list honours; without it the signed-in
    // employee is asked, and a refusal shows "You don't have permission".
    static QCoro::Task<void> navigate(QWidget* context, bool gatePassed = false);

    // Given holders are adopted; missing ones are made. Both start loading.
    explicit ExpenseListPage(GetExpenseOrdersCubit* orders = nullptr, GetExpenseCategoriesCubit* categories = nullptr,
                             QWidget* parent = nullptr);

    GetExpenseOrdersCubit* orders() const { return orders_; }
    GetExpenseCategoriesCubit* categories() const { return categories_; }
    // The expense editor unless a test puts its own.
    void setEditorOpener(EditorOpener opener) { editor_ = std::move(opener); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void renderChips();
    QCoro::Task<void> openEditor(std::optional<qint64> expenseOrderId);
    QCoro::Task<void> chooseCategory();
    QCoro::Task<void> chooseDateRange();
    bool shown() const;

    GetExpenseOrdersCubit* orders_ = nullptr;
    GetExpenseCategoriesCubit* categories_ = nullptr;
    EditorOpener editor_;
    bool busy_ = false;

    QPushButton* newButton_ = nullptr;
    QPushButton* dateChip_ = nullptr;
    QPushButton* categoryChip_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QStackedWidget* area_ = nullptr;
    QWidget* progress_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptyHeading_ = nullptr;
    QLabel* emptyHint_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowsColumn_ = nullptr;
    QWidget* totalBar_ = nullptr;
    QLabel* totalCount_ = nullptr;
    QLabel* totalAmount_ = nullptr;
};

}  // namespace rodi
