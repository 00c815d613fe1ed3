#pragma once

#include <functional>
#include <variant>
#include <vector>

#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QListWidget;

namespace zt_core {
class StateNotifier;
}

namespace rodi {

class CatalogSectionFrame;

// What a whole-list section (taxes, charges, discounts) shows of its holder.
struct EntryListShown {
    enum Kind { Waiting, Loading, Loaded, Failed };
    struct Entry {
        QString title;
        QStringList lines;  // grey, under the title
    };
    Kind kind = Waiting;
    std::vector<Entry> entries;
    QString message;
};

// What a whole list's holder (Loading, Loaded with `entries`, Error with
// `message`) shows, its entries written by `entryOf`.
template <typename Loading, typename Loaded, typename Error, typename State, typename EntryOf>
EntryListShown masterListShown(const State& state, EntryOf entryOf) {
    EntryListShown shown;
    if (const auto* loaded = std::get_if<Loaded>(&state)) {
        shown.kind = EntryListShown::Loaded;
        for (const auto& entry : loaded->entries) shown.entries.push_back(entryOf(entry));
    } else if (std::holds_alternative<Loading>(state)) {
        shown.kind = EntryListShown::Loading;
    } else if (const auto* error = std::get_if<Error>(&state)) {
        shown.kind = EntryListShown::Failed;
        shown.message = error->message;
    }
    return shown;
}

// A section page over a list read whole: the frame's search filters at
// every change of its text (as typed, no delay, no trim); the entries on
// white tiles between dotted lines in a card at the top, as tall as its
// tiles up to the area; the empty view when none is left. Tab goes from the
// field to the list, the arrows move in it; a click, or Enter on the current
// entry, opens it when the section opens anything (one at a time).
class CatalogEntryListPage : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        zt_core::StateNotifier* holder = nullptr;  // its stateChanged() re-renders
        std::function<EntryListShown()> shown;
        std::function<QCoro::Task<void>()> load;  // ends when the read has answered
        std::function<void(const QString&)> filter;
        // The row of the shown list; the task ends when what it opened closes.
        std::function<QCoro::Task<QVariant>(int row)> open;
        QString emptyMessage;
        QString objectPrefix;  // "taxes" gives "taxesList", "taxesEmpty", ...
        int linesGap = 4;      // from the title to the first grey line
    };
    CatalogEntryListPage(const QString& title, Hooks hooks, QWidget* parent = nullptr);
    ~CatalogEntryListPage() override;

    CatalogSectionFrame* frame() const { return frame_; }
    QListWidget* list() const { return list_; }
    QStringList shownTitles() const;
    // The tile of a shown row (its labels are the title and the lines).
    QWidget* tile(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void openRow(int row);
    QCoro::Task<void> openUntilClosed(int row);
    QCoro::Task<void> loadAsTyped();
    void markCurrent();
    void fitTileHeights();

    Hooks hooks_;
    CatalogSectionFrame* frame_ = nullptr;
    QWidget* loadedView_ = nullptr;  // kept across states
    QWidget* card_ = nullptr;
    QListWidget* list_ = nullptr;
    QWidget* empty_ = nullptr;
    QStringList titles_;
    bool opening_ = false;
};

}  // namespace rodi
