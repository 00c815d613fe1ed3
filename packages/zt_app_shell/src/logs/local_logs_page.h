#pragma once

#include <set>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_app_shell/src/logs/log_management_cubit.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace zt_app_shell {

// The chooser of the snapshot's tables: a search that narrows the rows,
// "Select All (n selected)" acting on every table, and "Export Data", which
// is off while nothing is ticked. Closes with the chosen names.
class SnapshotTablesDialog : public QWidget {
    Q_OBJECT
public:
    SnapshotTablesDialog(QStringList tables, QWidget* parent = nullptr);
    QStringList selected() const;
    void setSearch(const QString& text);

signals:
    void exportRequested(QStringList tables);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    QStringList tables_;
    std::set<QString> chosen_;
    QLineEdit* search_ = nullptr;
    QCheckBox* all_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    std::vector<QCheckBox*> boxes_;
    QPushButton* export_ = nullptr;
};

// "Local Logs & Diagnostics": the log files with a tick each, a snapshot of
// chosen tables first in the list once made, and "Upload (n)" sending the
// ticked files one request each with its progress. A snapshot never sent is
// removed when the page closes (its holder goes with it).
class LocalLogsPage : public QWidget {
    Q_OBJECT
public:
    static void navigate(QWidget* context);

    explicit LocalLogsPage(QWidget* parent = nullptr);

    LogManagementCubit* cubit() const { return cubit_; }
    const std::set<QString>& selection() const { return selection_; }
    void toggle(const QString& path);
    // The progress dialog, then the chooser (or "No tables found.").
    void showTableSelectionDialog();
    // The confirmation for the ticked files still listed; none, no dialog.
    void confirmUpload();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void showFiles(const std::vector<LogFileEntry>& files);
    void placeUploadButton();

    LogManagementCubit* cubit_ = nullptr;
    std::set<QString> selection_;
    QStackedWidget* stack_ = nullptr;
    QLabel* progressCount_ = nullptr;
    QLabel* progressName_ = nullptr;
    QWidget* listColumn_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    QLabel* noFiles_ = nullptr;
    QPushButton* upload_ = nullptr;
    std::vector<QCheckBox*> boxes_;
};

}  // namespace zt_app_shell
