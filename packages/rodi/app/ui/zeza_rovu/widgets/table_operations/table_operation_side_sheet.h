#pragma once

// Setting up a table operation beside the floor's grid on wide windows, and
// the small elements the mobile operation page shares: the picked table's
// tile and chip and the picture of an empty pick. The sheet reads the
// screen's selection and removes from it; picks come from the screen's grid
// and the confirmed operation goes back through the callbacks.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QWidget>

#include "rodi/domain/enums/table_enums.h"
#include "rodi/domain/models/dining_models.h"
#include "zt_core/cubits/selection_cubits.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace rodi {

using TableSelectionCubit = zt_core::MultipleSelectionCubit<TablesData>;

// What a confirmed operation hands back to the floor screen.
struct TableOperationCallbacks {
    std::function<void()> onCancel;
    std::function<void()> onMerge;
    std::function<void(QString name, qint64 seats)> onSplit;
    std::function<void(TablesData from, TablesData to, QString comment)> onTransfer;
    std::function<void(std::vector<TablesData> tables, QString reason)> onEmpty;
};

// The seats a split's new table may take, as the pad writes them: a whole
// number below the picked table's seats.
bool isSplitCapacityAllowed(const QString& text, qint64 tableSeats);
// "Capacity should be less than selected table capacity (N)."
QString splitCapacityLimitMessage(qint64 tableSeats);
// A split is ready with a table, a name that is not blank and seats above 0
// and below the table's.
bool isSplitReady(const std::vector<TablesData>& selected, const QString& name, std::optional<qint64> seats);
// The confirm rule of each operation on the picked tables and the inputs.
bool isOperationConfirmEnabled(TableOperations operation, const std::vector<TablesData>& selected,
                               const QString& name, std::optional<qint64> seats, const QString& reason,
                               const QString& comment);
// The picked tables in pick order.
std::vector<TablesData> selectedTablesOf(const TableSelectionCubit& selection);

// The label, if any, over a white card: the table's own name, "Capacity "
// and its seats, and a red close button.
class SelectedTile : public QWidget {
    Q_OBJECT
public:
    SelectedTile(const TablesData& table, std::optional<QString> label, std::function<void()> onRemove,
                 QWidget* parent = nullptr);
    QPushButton* removeButton() const { return remove_; }

private:
    QPushButton* remove_ = nullptr;
};

// "Table No. " and the table's own name, with a small red close mark.
class SelectedTableChip : public QWidget {
    Q_OBJECT
public:
    SelectedTableChip(const TablesData& table, std::function<void()> onRemove, QWidget* parent = nullptr);
    QPushButton* removeButton() const { return remove_; }

private:
    QPushButton* remove_ = nullptr;
};

// The picture of an empty pick and "No tables selected".
class NoTablesSelectedWidget : public QWidget {
    Q_OBJECT
public:
    explicit NoTablesSelectedWidget(QWidget* parent = nullptr);
};

// The text inputs of an operation and the values that follow them; the
// seats are none while their text is not a whole number.
class TableOperationInputs : public QObject {
    Q_OBJECT
public:
    explicit TableOperationInputs(QObject* parent = nullptr);
    ~TableOperationInputs() override;

    // The inputs go back to their hidden home, so rebuilding the content
    // around them keeps their texts.
    void park();

    QLineEdit* tableName() const { return name_; }
    QLineEdit* splitNumbers() const { return seats_; }
    QLineEdit* reason() const { return reason_; }
    QLineEdit* transferComment() const { return comment_; }

    QString nameValue() const { return nameValue_; }
    std::optional<qint64> seatsValue() const { return seatsValue_; }
    QString reasonValue() const { return reasonValue_; }
    QString commentValue() const { return commentValue_; }

signals:
    void valuesChanged();

private:
    std::unique_ptr<QWidget> home_;
    QLineEdit* name_;
    QLineEdit* seats_;
    QLineEdit* reason_;
    QLineEdit* comment_;
    QString nameValue_;
    std::optional<qint64> seatsValue_;
    QString reasonValue_;
    QString commentValue_;
};

class TableOperationSideSheet : public QWidget {
    Q_OBJECT
public:
    TableOperationSideSheet(TableOperations operation, TableSelectionCubit* selection, TableOperationCallbacks callbacks,
                            QWidget* parent = nullptr);
    ~TableOperationSideSheet() override;

    TableOperations operation() const { return operation_; }
    TableOperationInputs& inputs() const { return *inputs_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* titleLabel() const { return title_; }
    // The shown content (rebuilt on every change of the selection).
    QWidget* content() const { return content_; }

    // The confirm step: each operation's callback with what it needs.
    void handleButtonOperation();
    // Removes the table from the selection (nothing when it is not there).
    void clearSelection(const TablesData& table);

    static QString titleOf(TableOperations operation);
    static QString confirmTextOf(TableOperations operation);

private:
    void buildContent();
    void refreshActions();
    bool isConfirmEnabled() const;
    QWidget* buildSplitCard(const TablesData& table);

    TableOperations operation_;
    TableSelectionCubit* selection_;
    TableOperationCallbacks callbacks_;
    std::unique_ptr<TableOperationInputs> inputs_;
    QLabel* title_ = nullptr;
    QVBoxLayout* contentSlot_ = nullptr;
    QWidget* content_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

}  // namespace rodi
