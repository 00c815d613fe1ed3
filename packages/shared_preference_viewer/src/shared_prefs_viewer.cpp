/*
 * Shows a preference store as a page of cards that can be searched, filtered by type, copied,
 * deleted one by one or cleared together. Data runs one way: loadPrefs reads the store into all_,
 * applyFilter picks shown_ from it by search_ and typeFilter_, and rebuildList makes the cards
 * anew from shown_. A change to the search or type starts at applyFilter; a delete or clear writes
 * to the store and starts again at loadPrefs. Both of these wait in a coroutine for a confirm
 * dialog, and question_ lets only one such dialog be open at a time.
 */
#include "shared_preference_viewer/src/shared_prefs_viewer.h"
#include "zt_widgets/common/plain_text_label.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/dialog_keys.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_logging/engine/guarded_zone.h"

namespace shared_preference_viewer {

namespace {

const QString kViewerTag = QStringLiteral("SharedPrefsViewer");
const QString kNavy = QStringLiteral("#161747");
const QString kGrey = QStringLiteral("#5B6B86");

// Its own Tab stop that Enter and Space run, as a button of its own.
void keyActivated(QWidget* control, std::function<void()> action) {
    // The control's address goes into the group name, so no two living controls share a group, and
    // the arrow keys are left out.
    zt_widgets::KeyActivationOptions keys;
    keys.arrows = false;
    keys.group = QStringLiteral("prefsViewer%1").arg(reinterpret_cast<quintptr>(control));
    zt_widgets::KeyActivation::enable(control, std::move(action), keys);
}

QPushButton* iconAction(const QString& icon, const QString& tooltip, const QString& name, std::function<void()> action,
                        QWidget* parent) {
    // The button takes a copy of the action for clicks; only afterwards is the original moved into
    // the key handling. The other way round the button would get an emptied function.
    auto* button = new zt_widgets::SvgIconButton(icon, 24, action, parent);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    keyActivated(button, std::move(action));
    return button;
}

// The colour of a type's tag: texts green, whole numbers blue, reals
// purple, bools green when true and red when false, lists orange.
QColor typeColour(const zt_core::PrefValue& value) {
    // A bool is looked at first and by value, because it is the one type with two colours. The
    // grey at the end is for a value that none of the tests matches.
    if (const bool* b = std::get_if<bool>(&value)) return *b ? QColor(0xFF2E7D32u) : QColor(0xFFC62828u);
    if (std::holds_alternative<QString>(value)) return QColor(0xFF2E7D32u);
    if (std::holds_alternative<qint64>(value)) return QColor(0xFF1565C0u);
    if (std::holds_alternative<double>(value)) return QColor(0xFF7B1FA2u);
    if (std::holds_alternative<QStringList>(value)) return QColor(0xFFEF6C00u);
    return QColor(0xFF757575u);
}

// A chip of the type row: a drawn label that a click, Enter or Space chooses.
class TypeChip : public QLabel {
public:
    TypeChip(const QString& option, std::function<void()> onTap, QWidget* parent)
        : QLabel(option, parent), onTap_(std::move(onTap)) {
        setTextFormat(Qt::PlainText);
        setObjectName(QStringLiteral("prefsChip_") + option);
        // The accessible name also identifies the chip: applyFilter compares it with the current
        // type to find the chip to highlight.
        setAccessibleName(option);
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignCenter);
        keyActivated(this, onTap_);
    }
    void setCurrent(bool current) {
        setProperty("current", current);
        setStyleSheet(current ? QStringLiteral("background: #2A6AB4; color: white; border-radius: 14px; padding: 5px 14px;"
                                               " font-size: 13px; font-weight: 600;")
                              : QStringLiteral("background: #EEF2F7; color: #161747; border-radius: 14px; padding: 5px 14px;"
                                               " font-size: 13px;"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a left button let go inside the chip chooses it, so a press can still be called off
        // by dragging away.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
            const auto action = onTap_;  // choosing rebuilds the row
            action();
            return;
        }
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onTap_;
};

// The value in monospace, at most two lines, the rest cut with an ellipsis.
class ValueText : public QWidget {
public:
    // The accessible name keeps the whole text, although the drawing may cut it.
    ValueText(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(12);
        setFont(mono);
        setObjectName(QStringLiteral("prefsEntryValue"));
        setAccessibleName(text_);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    const QString& text() const { return text_; }
    // The lines as drawn at the current width.
    QStringList shownLines() const {
        QStringList lines;
        // Before the first layout the width can be zero, and line breaking needs at least one
        // pixel.
        const int width = std::max(1, contentsRect().width());
        QTextLayout layout(text_, font());
        QTextOption option;
        // Breaks between words where it can and inside a word where it must, so a long token
        // without spaces still fills both lines.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (int i = 0; i < 2; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            QString part = text_.mid(line.textStart(), line.textLength());
            // When the second line does not reach the end of the text, everything from its start
            // on is cut to one line with an ellipsis. With 100 unbroken characters and room for
            // 40, line one takes 0 to 39; line two would end at 80, short of 100, so the remaining
            // 60 are elided to the width.
            if (i == 1 && line.textStart() + line.textLength() < text_.size()) {
                part = fontMetrics().elidedText(text_.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            }
            lines.push_back(part.trimmed().isEmpty() && i == 0 ? part : part.trimmed());
        }
        layout.endLayout();
        // There is at least one line in the result, so an empty value still takes up a row.
        if (lines.isEmpty()) lines.push_back(QString());
        return lines;
    }
    QSize sizeHint() const override {
        // The height follows the lines needed at the current width: with a line spacing of 15, two
        // lines give 15 * 2 + 2 = 32.
        const int lines = text_.isEmpty() ? 1 : std::min<qsizetype>(2, shownLines().size());
        return {200, fontMetrics().lineSpacing() * static_cast<int>(lines) + 2};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return sizeHint().height(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(0xFF37474Fu));
        // drawText takes the baseline, not the top edge, so the first line starts one ascent down.
        int y = fontMetrics().ascent();
        for (const QString& line : shownLines()) {
            p.drawText(0, y, line);
            y += fontMetrics().lineSpacing();
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // A new width can turn one line into two or back, so the layout is told to ask for the
        // height again.
        updateGeometry();
    }

private:
    QString text_;
};

}  // namespace

void SharedPrefsViewer::navigate(QWidget* context) { zt_core::AppNavigator::openPush(context, new SharedPrefsViewer()); }

// Without a store the page makes a SharedPrefImpl of its own. The widgets are all built before
// loadPrefs runs at the end, because that call already fills the counters, styles the chips and
// builds the list.
SharedPrefsViewer::SharedPrefsViewer(std::shared_ptr<zt_core::AppPreference> store, QWidget* parent)
    : QWidget(parent), store_(store ? std::move(store) : std::make_shared<zt_core::SharedPrefImpl>()) {
    setObjectName(QStringLiteral("sharedPrefsViewer"));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0xFFF6F8FBu));
    setPalette(look);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The buttons, chips and search field hold this guarded pointer instead of a bare this, and do
    // nothing once the page is gone.
    QPointer<SharedPrefsViewer> self(this);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("prefsAppBar"));
    // A QLabel is a QFrame too, so the rule names the bar itself; a rule for QFrame alone would
    // give the labels inside a border as well.
    bar->setStyleSheet(QStringLiteral("QFrame#prefsAppBar { background: white; border-bottom: 1px solid #E3E7EE; }"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 8, 12, 8);
    barRow->addWidget(iconAction(QStringLiteral("back_arrow"), QStringLiteral("Back"), QStringLiteral("prefsBack"),
                                 [self] { if (self) zt_core::AppNavigator::pop(self); }, bar));
    barRow->addWidget(zt_widgets::widgetIcon(QStringLiteral("database"), 22, 22, QColor(0xFF2A6AB4u), bar));
    barRow->addWidget(zt_widgets::plainStyledLabel(QStringLiteral("SharedPrefs Viewer"),
                                 QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(kNavy), bar,
                                 QStringLiteral("prefsTitle")));
    barRow->addStretch(1);
    barRow->addWidget(iconAction(QStringLiteral("refresh"), QStringLiteral("Refresh"), QStringLiteral("prefsRefresh"),
                                 [self] { if (self) self->loadPrefs(); }, bar));
    // clearAll is a coroutine, which a click handler cannot await, so its task is handed to
    // runGuarded.
    barRow->addWidget(iconAction(QStringLiteral("delete"), QStringLiteral("Clear All"), QStringLiteral("prefsClearAll"),
                                 [self] { if (self) zt_logging::runGuarded(self->clearAll(), kViewerTag); }, bar));
    outer->addWidget(bar);

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(10);
    auto* counters = new QHBoxLayout();
    counters->setSpacing(12);
    // One name gives three object names: "prefsTotal" is the number, "prefsTotalBox" the frame and
    // "prefsTotalTitle" the caption. Only the number's label is returned, as applyFilter rewrites
    // it.
    const auto counter = [&](const QString& title, const QString& name) {
        auto* box = new QFrame(body);
        box->setObjectName(name + QStringLiteral("Box"));
        box->setStyleSheet(QStringLiteral("QFrame#%1Box { background: white; border: 1px solid #E3E7EE; border-radius: 10px; }")
                               .arg(name));
        auto* line = new QVBoxLayout(box);
        line->setContentsMargins(14, 8, 14, 8);
        line->setSpacing(0);
        line->addWidget(zt_widgets::plainStyledLabel(title, QStringLiteral("color: %1; font-size: 12px;").arg(kGrey), box,
                                   name + QStringLiteral("Title")));
        QLabel* value = zt_widgets::plainStyledLabel(QStringLiteral("0"), QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(kNavy),
                                   box, name);
        line->addWidget(value);
        counters->addWidget(box, 1);
        return value;
    };
    total_ = counter(QStringLiteral("Total"), QStringLiteral("prefsTotal"));
    showing_ = counter(QStringLiteral("Showing"), QStringLiteral("prefsShowing"));
    column->addLayout(counters);

    searchField_ = new QLineEdit(body);
    searchField_->setObjectName(QStringLiteral("prefsSearch"));
    searchField_->setPlaceholderText(QStringLiteral("Search keys or values..."));
    searchField_->setClearButtonEnabled(true);
    searchField_->setMinimumHeight(40);
    searchField_->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #CBD5E1; border-radius: 10px;"
                                               " padding: 0 12px; font-size: 14px; } QLineEdit:focus { border: 2px solid #2A6AB4; }"));
    // Each edit filters the entries already read; the store is not read again.
    connect(searchField_, &QLineEdit::textChanged, this, [self](const QString& text) {
        if (!self) return;
        self->search_ = text;
        self->applyFilter();
    });
    column->addWidget(searchField_);

    auto* chipScroll = new QScrollArea(body);
    chipScroll->setObjectName(QStringLiteral("prefsChipRow"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setFocusPolicy(Qt::NoFocus);
    auto* chipHolder = new QWidget(chipScroll);
    auto* chipRow = new QHBoxLayout(chipHolder);
    chipRow->setContentsMargins(0, 2, 0, 2);
    chipRow->setSpacing(8);
    for (const QString& option : kTypeOptions) {
        auto* chip = new TypeChip(option, [self, option] { if (self) self->chooseType(option); }, chipHolder);
        chipRow->addWidget(chip);
        // Only TypeChip objects go into this list, which the cast in applyFilter relies on.
        chips_.push_back(chip);
    }
    chipRow->addStretch(1);
    chipScroll->setWidget(chipHolder);
    chipScroll->setFixedHeight(chipHolder->sizeHint().height() + 4);
    column->addWidget(chipScroll);
    outer->addWidget(body);

    spinner_ = new QProgressBar(this);
    spinner_->setObjectName(QStringLiteral("prefsLoading"));
    // A range from 0 to 0 makes the bar a busy indicator without a percentage.
    static_cast<QProgressBar*>(spinner_)->setRange(0, 0);
    static_cast<QProgressBar*>(spinner_)->setTextVisible(false);
    spinner_->setMaximumHeight(4);
    outer->addWidget(spinner_);

    empty_ = zt_widgets::plainStyledLabel(QString(), QStringLiteral("color: %1; font-size: 15px;").arg(kGrey), this, QStringLiteral("prefsEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    // The empty message and the scroll area below have the same stretch, and rebuildList shows one
    // and hides the other, so the visible one gets the space left.
    outer->addWidget(empty_, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("prefsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    list_ = new QWidget(scroll);
    list_->setObjectName(QStringLiteral("prefsList"));
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(16, 8, 16, 16);
    listLayout_->setSpacing(8);
    scroll->setWidget(list_);
    outer->addWidget(scroll, 1);
    // setWidget has put the list under the scroll area's viewport, so its parent is not the scroll
    // area. The property lets rebuildList hide the whole area.
    list_->setProperty("scroll", QVariant::fromValue<QObject*>(scroll));

    loadPrefs();
    // The page is not on screen while it is being constructed, so the focus is set on the next
    // turn of the event loop, and only if the field is visible by then.
    QTimer::singleShot(0, searchField_, [field = QPointer<QLineEdit>(searchField_)] {
        if (field && field->isVisible()) field->setFocus(Qt::OtherFocusReason);
    });
}

// Runs at construction, on "Refresh" and after a delete or clear. The search text and the chosen
// type are left alone, so a reload keeps the user's filter.
void SharedPrefsViewer::loadPrefs() {
    loading_ = true;
    spinner_->show();
    all_ = readEntries(*store_);
    shown_ = all_;
    loading_ = false;
    spinner_->hide();
    applyFilter();
}

void SharedPrefsViewer::applyFilter() {
    shown_.clear();
    for (const PrefEntry& entry : all_) {
        if (passesFilter(entry, search_, typeFilter_)) shown_.push_back(entry);
    }
    // An empty type filter means the same as "All", so that chip is highlighted for both.
    const QString current = typeFilter_.isEmpty() ? QStringLiteral("All") : typeFilter_;
    for (QWidget* chip : chips_) static_cast<TypeChip*>(chip)->setCurrent(chip->accessibleName() == current);
    // Total counts what was read and Showing what passed: 12 entries of which 3 are whole numbers
    // read 12 and 3 under "int".
    total_->setText(QString::number(all_.size()));
    showing_->setText(QString::number(shown_.size()));
    rebuildList();
}

void SharedPrefsViewer::chooseType(const QString& option) {
    // "All" is stored as it is, since passesFilter lets every type through for it.
    typeFilter_ = option;
    applyFilter();
}

void SharedPrefsViewer::rebuildList() {
    // The focused card goes with the list: the focus waits on the search field.
    if (list_->isAncestorOf(QApplication::focusWidget())) searchField_->setFocus(Qt::OtherFocusReason);
    // Deleting a layout item does not delete its widget, so the two are released separately. The
    // card is hidden at once but freed by the event loop, as one of its own handlers may still be
    // running. The stretch at the end has no widget and only its item goes.
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    auto* scroll = qobject_cast<QWidget*>(list_->property("scroll").value<QObject*>());
    if (shown_.empty()) {
        // Tells an empty store from a filter that nothing passes.
        empty_->setText(all_.empty() ? QStringLiteral("No preferences stored") : QStringLiteral("No results found"));
        empty_->show();
        if (scroll) scroll->hide();
        return;
    }
    empty_->hide();
    if (scroll) scroll->show();
    // The index is the place among the shown entries, so it changes with the filter.
    for (int i = 0; i < static_cast<int>(shown_.size()); ++i) listLayout_->addWidget(entryCard(shown_[static_cast<size_t>(i)], i));
    // Keeps a short list at the top instead of spreading its cards over the height.
    listLayout_->addStretch(1);
}

QWidget* SharedPrefsViewer::entryCard(const PrefEntry& entry, int index) {
    auto* card = new QFrame(list_);
    card->setObjectName(QStringLiteral("prefsEntry"));
    card->setProperty("key", entry.key);
    card->setProperty("index", index);
    card->setStyleSheet(QStringLiteral("QFrame#prefsEntry { background: white; border: 1px solid #E3E7EE; border-radius: 10px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 8, 10);
    row->setSpacing(8);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* heading = new QHBoxLayout();
    heading->setSpacing(8);
    QLabel* key = zt_widgets::plainStyledLabel(entry.key, QString(), card, QStringLiteral("prefsEntryKey"));
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(13);
    mono.setBold(true);
    key->setFont(mono);
    // The sheet sets the colour only, so the bold monospace font given above stays in force.
    key->setStyleSheet(QStringLiteral("color: %1;").arg(kNavy));
    key->setWordWrap(true);
    key->setTextInteractionFlags(Qt::TextSelectableByMouse);
    heading->addWidget(key, 1);
    const QColor colour = typeColour(entry.value);
    QLabel* tag = zt_widgets::plainStyledLabel(typeName(entry.value),
                             QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px; font-size: 11px;"
                                            " font-weight: 700;")
                                 .arg(zt_widgets::cssColor(colour), zt_widgets::cssColor(zt_widgets::withOpacity(colour, 0.12))),
                             card, QStringLiteral("prefsEntryType"));
    // Keeps the tag's colour readable as text, for example "#1565c0" for a whole number.
    tag->setProperty("colour", colour.name());
    heading->addWidget(tag, 0, Qt::AlignTop);
    texts->addLayout(heading);
    texts->addWidget(new ValueText(shownValue(entry), card));
    row->addLayout(texts, 1);
    // The handlers below copy the entry or its key. The reference points into shown_, which the
    // next filter run empties while an old card may still wait to be freed.
    QPointer<SharedPrefsViewer> self(this);
    row->addWidget(iconAction(QStringLiteral("copy"), QStringLiteral("Copy value"), QStringLiteral("prefsCopy"),
                              [self, entry] { if (self) self->copyValue(entry); }, card));
    // A kept key gets no delete button at all; deleteKey refuses such a key once more by itself.
    if (!isKeptKey(entry.key)) {
        row->addWidget(iconAction(QStringLiteral("delete"), QStringLiteral("Delete"), QStringLiteral("prefsDelete"),
                                  [self, key = entry.key] { if (self) zt_logging::runGuarded(self->deleteKey(key), kViewerTag); }, card));
    }
    return card;
}

void SharedPrefsViewer::snack(const QString& message) {
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::success;
    zt_core::showSnackBar(this, message, options);
}

void SharedPrefsViewer::copyValue(const PrefEntry& entry) {
    // The clipboard gets the value in full even where the card cuts it, but "***" for a masked
    // key. The message names the key and not the value.
    QGuiApplication::clipboard()->setText(shownValue(entry));
    snack(QLatin1Char('"') + entry.key + QStringLiteral("\" copied to clipboard"));
}

namespace {
// The viewer's question: true only for its "yes" button. The focus starts on
// "Cancel"; Enter presses the focused button, Escape cancels.
QCoro::Task<bool> askViewer(QWidget* context, QString title, QString message, QString yes, QPointer<QWidget>* shown) {
    // Starts as no, and only the confirm button changes it, so closing the dialog in another way
    // counts as no. The dialog's callback and this coroutine share the flag, so it lives as long
    // as either needs it.
    auto answered = std::make_shared<bool>(false);
    zt_widgets::ConfirmDialog::Labels labels;
    labels.cancel = QStringLiteral("Cancel");
    labels.confirm = yes;
    QWidget* view = zt_widgets::ConfirmDialog::open(context, title, message, [answered] { *answered = true; }, labels);
    *shown = view;
    // The message names a key, which any writer of the store chose.
    if (auto* text = view->findChild<QLabel*>(QStringLiteral("confirmMessage"))) text->setTextFormat(Qt::PlainText);
    // No action is given for Enter here; Escape pops the dialog, which leaves the answer at no.
    zt_widgets::DialogKeys::install(view, {}, [view] { zt_core::AppNavigator::pop(view); });
    if (QWidget* cancel = view->findChild<QWidget*>(QStringLiteral("confirmCancel"))) {
        // The focus waits one turn of the event loop for the dialog to be shown. The timer belongs
        // to the button, so it lapses if the button is destroyed first.
        QTimer::singleShot(0, cancel, [cancel] {
            if (cancel->isVisible()) cancel->setFocus(Qt::OtherFocusReason);
        });
    }
    zt_core::Navigator* navigator = zt_core::Navigator::of(view);
    // The answer is read only after the dialog's route has given its result, whichever way it was
    // closed.
    co_await zt_core::Navigator::result(navigator ? navigator->routeOf(view) : nullptr);
    co_return *answered;
}
}  // namespace

// The key is taken by value because the card that started the delete can be rebuilt and freed
// while the question is open.
QCoro::Task<void> SharedPrefsViewer::deleteKey(QString key) {
    // The access codes stay: a deleted developer hash is the built-in code again.
    if (isKeptKey(key) || (question_ && question_->isVisible())) co_return;
    QPointer<SharedPrefsViewer> self(this);
    // A QCoro task starts running at once, so askViewer has opened the dialog and set question_
    // before this coroutine waits. A second press then meets the check above and asks nothing.
    auto asking = askViewer(this, QStringLiteral("Delete Key"),
                            QStringLiteral("Are you sure you want to delete \"") + key + QStringLiteral("\"?"),
                            QStringLiteral("Delete"), &question_);
    const bool yes = co_await std::move(asking);
    // The page may have been closed during the wait, so from here on members are reached through
    // self after this test.
    if (!yes || !self) co_return;
    self->store_->removeKey(key);
    // The cards are made again from the store, so the list shows what it really holds after the
    // removal.
    self->loadPrefs();
    if (self->isVisible()) self->snack(QLatin1Char('"') + key + QStringLiteral("\" deleted"));
}

QCoro::Task<void> SharedPrefsViewer::clearAll() {
    // question_ is shared with deleteKey, so an open delete question blocks this one too, and the
    // reverse.
    if (question_ && question_->isVisible()) co_return;
    QPointer<SharedPrefsViewer> self(this);
    auto asking = askViewer(this, QStringLiteral("Clear All"),
                            QStringLiteral("This will permanently delete all stored preferences. The access codes "
                                           "(keys ending in \"_access_code_hash\") are kept."),
                            QStringLiteral("Clear All"), &question_);
    const bool yes = co_await std::move(asking);
    if (!yes || !self) co_return;
    // One write: a stop between a clear and a rewrite of the hashes would
    // leave the developer gate on its built-in code.
    QStringList kept;
    // The keys are collected after the answer, so one stored while the dialog was open counts as
    // well. From "theme", "dev_access_code_hash" and "language" only the second goes into kept.
    for (const QString& key : self->store_->keys()) {
        if (isKeptKey(key)) kept.push_back(key);
    }
    self->store_->clearExcept(kept);
    // The kept keys stay listed with their masked values; if there were none, the page says that
    // no preferences are stored.
    self->loadPrefs();
}

}  // namespace shared_preference_viewer

#include "moc_shared_prefs_viewer.cpp"
