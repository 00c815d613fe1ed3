#pragma once

#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_app_shell/src/network_inspector/network_inspector_style.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace zt_app_shell {

// The visible calls of the list, one card each (painted, no widget per card).
class CallListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setCalls(std::vector<zt_core::NetworkCall> calls);
    const zt_core::NetworkCall& call(int row) const { return calls_.at(static_cast<std::size_t>(row)); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<zt_core::NetworkCall> calls_;
};

// The recorded calls, newest first: a search (method, address or status,
// run by the store when submitted), a chip per filter with its count, and a
// card per call that opens its detail page (click or Enter). Refresh reloads;
// "Clear all" asks first and empties the store. It loads when it opens and
// on those actions only; the count on the button and bubble follows new calls.
class NetworkInspectorPage : public QWidget {
    Q_OBJECT
public:
    explicit NetworkInspectorPage(QWidget* parent = nullptr);

    // Opens the page with the adaptive push (a side sheet 500 wide from 600 px).
    static void navigate(QWidget* context);

    // Reloads from the store with the current search.
    QCoro::Task<void> load();
    void setFilter(CallFilter filter);
    CallFilter filter() const { return filter_; }
    bool isLoading() const { return loading_; }
    const std::vector<zt_core::NetworkCall>& loadedCalls() const { return calls_; }
    std::vector<zt_core::NetworkCall> visibleCalls() const;
    // Asks "Clear all captured calls?"; only "Clear" empties the store.
    void confirmClear();

signals:
    // After every load, failed or not.
    void loaded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void submitSearch();
    void clearSearch();
    void openCall(const QModelIndex& index);
    void showState();
    QCoro::Task<void> clearAll();

    std::vector<zt_core::NetworkCall> calls_;
    bool loading_ = true;
    std::optional<QString> search_;
    std::optional<QString> failure_;
    CallFilter filter_ = CallFilter::all;
    int generation_ = 0;

    QToolButton* refresh_;
    QToolButton* clearAll_;
    QLineEdit* searchField_;
    QAction* searchClear_;
    std::vector<std::pair<CallFilter, QPushButton*>> chips_;
    QStackedWidget* body_;
    QLabel* message_;
    QPushButton* retry_;
    QListView* list_;
    CallListModel* model_;
};

}  // namespace zt_app_shell
