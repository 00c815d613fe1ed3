#pragma once

#include <QDateTime>
#include <QFrame>
#include <QHash>
#include <QStyledItemDelegate>

#include "zt_app_shell/src/sync_report/sync_task_rules.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zt_app_shell {

class SyncTaskListModel;

// What a card shows of its row: the task, its switches and the payload text.
struct SyncTaskCardData {
    zt_database::SyncOutboxRecord task;
    bool payloadShown = false;
    bool errorExpanded = false;
    QString payloadText;  // read only while shown
};

// One task as a card: the status dot, type, badge and the actions "Copy
// payload", "Retry now" (not for a synced task, nor for one refused for
// good) and "Delete"; the key; the facts; the error folded at 110
// characters with "Show more"/"Show less" (its whole text the tooltip), but
// whole for a task refused for good; "View payload" with the payload
// in a box at most 240 high. Every part's height comes from heightFor, so
// the list lays its rows out without building a card per row.
class SyncTaskCard : public QFrame {
    Q_OBJECT
public:
    explicit SyncTaskCard(QWidget* parent = nullptr);

    void fill(const SyncTaskCardData& data, const QDateTime& now, int width);
    const QString& idempotencyKey() const { return key_; }
    // Clicks the enabled button at `pos` (card coordinates); false when none.
    bool clickAt(const QPoint& pos);

    // The card's height for the data at that width.
    static int heightFor(const SyncTaskCardData& data, int width, const QFont& font);

    QToolButton* copyButton() const { return copy_; }
    QToolButton* retryButton() const { return retry_; }
    QToolButton* deleteButton() const { return delete_; }

signals:
    void copyRequested(QString key);
    void retryRequested(QString key);
    void deleteRequested(QString key);
    void errorExpandToggled(QString key);
    void payloadToggled(QString key);

private:
    QString key_;
    QLabel* dot_ = nullptr;
    QLabel* type_ = nullptr;
    QLabel* badge_ = nullptr;
    QToolButton* copy_ = nullptr;
    QToolButton* retry_ = nullptr;
    QToolButton* delete_ = nullptr;
    QLabel* keyLabel_ = nullptr;
    QLabel* facts_ = nullptr;
    QFrame* errorBox_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* more_ = nullptr;
    QPushButton* payloadLink_ = nullptr;
    QPlainTextEdit* payload_ = nullptr;
};

// Paints every card through one card that is never shown, and puts a live
// card (the editor) on the current row, so its buttons take the keyboard.
// Heights are kept per task until its row changes.
class SyncTaskDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SyncTaskDelegate(SyncTaskListModel* model, QObject* parent = nullptr);
    ~SyncTaskDelegate() override;

    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }
    QDateTime now() const { return now_(); }
    SyncTaskCardData dataOf(int row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The live card is a page of its own: Tab, Enter and Escape are its
    // buttons', not the editing keys of a cell.
    bool eventFilter(QObject* object, QEvent* event) override;

    // The row's height may have changed (its task or its switches).
    void rowChanged(int row);
    // The cards' width: the list's, less its margins.
    void setCardWidth(int width) {
        if (width == width_) return;
        width_ = width;
        heights_.clear();
    }
    int cardWidth() const { return width_; }

signals:
    void cardCreated(SyncTaskCard* card) const;

private:
    SyncTaskListModel* model_;
    std::function<QDateTime()> now_;
    SyncTaskCard* painter_ = nullptr;
    int width_ = 0;
    mutable QHash<QString, QPair<int, int>> heights_;  // key -> (width, height)
};

inline constexpr int kSyncCardSpacing = 8;

}  // namespace zt_app_shell
