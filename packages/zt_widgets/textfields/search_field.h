#pragma once

#include <functional>
#include <optional>

#include <QListWidget>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/utils/validation/text_input_formatter.h"

class QAction;
class QLineEdit;

namespace zt_core {
class Debouncer;
}

namespace zt_widgets {

class ObservableText;

// Suggestions as the field asks for them once typing pauses (300 ms unless
// the caller gives another pause).
struct TypeAheadParam {
    // The query as typed (untrimmed); the suggestions later.
    std::function<QCoro::Task<QVariantList>(QString)> suggestionsCallback;
    std::function<void(const QVariant&)> onSelected;
    std::function<QWidget*(const QVariant&)> itemBuilder;  // none: the value's text
    std::function<QWidget*()> emptyBuilder;                // shown for no result unless hideOnEmpty
    zt_core::Debouncer* debouncer = nullptr;               // the caller's; it neither delays nor drops
    bool hideOnEmpty = true;
    int minQueryLength = 1;
    int pauseMs = 300;  // how long typing rests before the suggestions are asked
    // Each row's widget is made as the row comes into view (shown, scrolled
    // to, moved to by the keys) instead of every row's at once: for a long
    // page of costly rows, of which the list shows a few. The first row's
    // size stands for every row's height; the list widens to a wider row
    // made later.
    bool rowsMadeInView = false;
};

struct SearchFieldOptions {
    bool showFilter = false;
    bool showScan = false;
    bool showClear = false;
    std::optional<TypeAheadParam> typeAhead;
    std::function<void()> onFilter;
    std::function<void()> onScan;
    QString hint;  // empty: the catalogue's "Search"
    std::optional<int> maxLength;
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onSubmitted;
    zt_core::InputFormatters formatters;  // after the length limit
    bool plainLook = false;               // the caller styles the field: no icon, no clear button
    ObservableText* controller = nullptr;  // the caller's text; none: the field keeps its own
};

// The search field of list pages, pickers and billing: search icon, an
// optional clear button that follows the text, filter and scan buttons, and
// optional type-ahead suggestions.
class SearchField : public QWidget {
    Q_OBJECT
public:
    static constexpr int typeAheadPauseMs = 300;

    explicit SearchField(SearchFieldOptions options, QWidget* parent = nullptr);
    ~SearchField() override;

    QLineEdit* lineEdit() const { return field_; }
    QAction* clearAction() const { return clear_; }
    QListWidget* suggestionBox() const { return suggestions_; }

    // The text the field edits: the caller's, or the field's own.
    ObservableText* controller() const { return controller_; }
    // A rebuild with the caller's (new) text: the field follows it from now
    // on and drops its own; none keeps the current one. A caller's text is
    // never deleted by the field.
    void setController(ObservableText* controller);

protected:
    // The suggestions from the keyboard: Down goes into them, Enter takes
    // the current one, Escape closes them; Enter in the field closes them too.
    // A press anywhere but on the field or the list closes them and goes on
    // to where it was aimed.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The list sits on the window, above every page: it goes with the field
    // when the field's page is covered or left.
    void hideEvent(QHideEvent* event) override;

private:
    void choose(QListWidgetItem* item);
    void linkController();
    void onTextEdited(const QString& text);
    void requestSuggestions(const QString& query);
    void showSuggestions(const QVariantList& values);
    void hideSuggestions();
    // The list's place under the field, as wide as the field or its widest
    // made row, kept inside the window.
    void placeSuggestions();
    // The rows in view that have no widget yet get theirs (rowsMadeInView).
    void makeRowsInView();
    // A row's widget from the item builder, left out of the focus chain.
    QWidget* makeRow(const QVariant& value);
    bool watchesPresses_ = false;

    SearchFieldOptions options_;
    QLineEdit* field_ = nullptr;
    QAction* clear_ = nullptr;
    QPointer<QListWidget> suggestions_;
    int pauseGeneration_ = 0;
    int requestGeneration_ = 0;
    ObservableText* controller_ = nullptr;
    bool ownsController_ = false;
    QMetaObject::Connection controllerLink_;
};

}  // namespace zt_widgets
