#pragma once

#include <functional>
#include <variant>

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QListView;

namespace zt_core {
class StateNotifier;
}

namespace rodi {

class CatalogSectionFrame;
class CatalogNameListModel;

// What a paged name list (categories, brands) shows of its holder's state.
struct NameListShown {
    enum Kind { Waiting, Loading, Loaded, LoadingMore, Failed };
    Kind kind = Waiting;
    QStringList names;
    int total = 0;
    QString message;
};

// The state of a PagedNameList holder as the page shows it.
template <typename Loading, typename Loaded, typename LoadingMore, typename Error, typename State>
NameListShown nameListShownOf(const State& state) {
    NameListShown shown;
    const Loaded* loaded = nullptr;
    if (const auto* more = std::get_if<LoadingMore>(&state)) {
        shown.kind = NameListShown::LoadingMore;
        loaded = more;
    } else if ((loaded = std::get_if<Loaded>(&state))) {
        shown.kind = NameListShown::Loaded;
    } else if (std::holds_alternative<Loading>(state)) {
        shown.kind = NameListShown::Loading;
    } else if (const auto* error = std::get_if<Error>(&state)) {
        shown.kind = NameListShown::Failed;
        shown.message = error->message;
    }
    if (loaded) {
        for (const auto& entry : loaded->entries) shown.names << entry.name;
        shown.total = loaded->total;
    }
    return shown;
}

// The page of a paged name list in the section frame: every change of the
// search text filters at once (as typed, no delay, no trim); a card at the
// top with the badge of shown/total and the names on white tiles between
// dotted lines, as tall as its rows up to the area, a spinner row while the
// next page is read; the next page when the list reaches its end or does
// not fill its view. A click, or Enter on the current row, opens an entry.
class CatalogNameListPage : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        zt_core::StateNotifier* holder = nullptr;  // its stateChanged() re-renders
        std::function<NameListShown()> shown;
        std::function<void()> loadFirst;
        std::function<void(const QString&)> filter;
        std::function<bool()> hasMore;
        std::function<void()> loadMore;
        // The row of the shown list; the task ends when its detail closes.
        std::function<QCoro::Task<QVariant>(int row)> open;
        QString emptyMessage;
        QString objectPrefix;  // "categories" gives "categoriesList", "categoriesBadge", ...
        int tileRadius = 0;
    };
    CatalogNameListPage(const QString& title, Hooks hooks, QWidget* parent = nullptr);
    ~CatalogNameListPage() override;

    CatalogSectionFrame* frame() const { return frame_; }
    QListView* list() const { return list_; }
    QLabel* badge() const { return badge_; }
    QStringList shownNames() const;
    // What `open` gives for a row that opens nothing.
    static QCoro::Task<QVariant> nothingOpened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void fitList();
    void openRow(int row);
    QCoro::Task<void> openUntilClosed(int row);

    Hooks hooks_;
    CatalogSectionFrame* frame_ = nullptr;
    CatalogNameListModel* model_ = nullptr;
    QWidget* loadedView_ = nullptr;  // kept across states, so paging keeps the scroll place
    QWidget* card_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* badge_ = nullptr;
    QWidget* empty_ = nullptr;
    // A detail opened from the list and not yet closed: a second click or
    // Enter in the same turn (before the sheet stands) opens no second one.
    bool detailOpen_ = false;
};

}  // namespace rodi
