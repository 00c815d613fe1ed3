/*
 * Builds the card for one sync task and lets a list show it in two ways. For plain rows the
 * delegate refills a single off-screen card and renders it into the view's painter; for an open
 * row it creates a live card as the editor. Both go the same way: dataOf gathers the row's state
 * from the model, and fill writes it into the widgets. Row heights come from heightFor, which does
 * the arithmetic without laying out a widget, so it has to agree with what the constructor and
 * fill set up. Clicks leave the card as signals that carry the task's key.
 */
#include "zt_app_shell/src/sync_report/sync_task_card.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "zt_app_shell/src/network_inspector/inspector_painting.h"
#include "zt_app_shell/src/sync_report/sync_task_list_model.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_widgets/common/plain_text_label.h"

namespace zt_app_shell {

namespace ip = inspector_painting;

namespace {

// These sizes are used twice: the constructor and payloadHeight fix widgets to them, and heightFor
// adds them up. A widget that gets another height without its constant changing makes the rows too
// short or too tall.
constexpr int kPad = 12;
constexpr int kGap = 6;
constexpr int kHeaderHeight = 28;
constexpr int kKeyHeight = 16;
constexpr int kFactsHeight = 18;
constexpr int kErrorPad = 8;
constexpr int kMoreHeight = 20;
constexpr int kLinkHeight = 22;
constexpr int kPayloadMax = 240;
constexpr int kPayloadPad = 12;
constexpr int kButtonSize = 28;

QColor statusColour(SyncTaskStatus status) {
    switch (status) {
        case SyncTaskStatus::pending: return QColor(0xF5, 0x9E, 0x0B);
        case SyncTaskStatus::failed: return QColor(0xDC, 0x26, 0x26);
        case SyncTaskStatus::synced: return QColor(0x16, 0xA3, 0x4A);
    }
    // Reached only by a value outside the three enumerators; the switch has no default, so a
    // compiler can warn when a new status is added.
    return ip::kGreyText;
}

QFont sized(QFont font, int pixels, QFont::Weight weight = QFont::Normal) {
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QFont monoFont(int pixels) {
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(pixels);
    return mono;
}

// The card's border takes a pixel a side, and a little slack keeps a
// wrapped line from falling one short.
int errorWidth(int width) { return width - 2 * kPad - 2 * kErrorPad - 6; }

// A word wider than the error's room (a token, a URL, a compact JSON body)
// would run out of the card: it gets break chances (zero-width spaces) where
// a line fills. Words that fit are left as they are.
QString breakableError(const QString& text, int width, const QFont& font) {
    // Size 12 has to match the font the constructor gives error_, or the breaks would be placed
    // for another text width.
    const QFontMetrics metrics(sized(font, 12));
    // One "W" is held back because the loop adds up the advances of single characters, which can
    // differ a little from the width of the shaped line. At a card width of 400 the room is 354
    // less that "W"; very narrow cards are treated as having 40.
    const int room = std::max(40, errorWidth(width)) - metrics.horizontalAdvance(u'W');
    if (metrics.horizontalAdvance(text) <= room) return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const QStringList words = text.split(u' ');
    for (qsizetype w = 0; w < words.size(); ++w) {
        if (w > 0) out += u' ';
        const QString& word = words[w];
        if (metrics.horizontalAdvance(word) <= room) {
            out += word;
            continue;
        }
        int lineWidth = 0;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // A surrogate pair is moved as one chunk, since a break between its halves would
            // destroy the character.
            const qsizetype n = (word[i].isHighSurrogate() && i + 1 < word.size()) ? 2 : 1;
            const QString chunk = word.mid(i, n);
            const int advance = metrics.horizontalAdvance(chunk);
            // With a room of 300 and characters 7 wide, 42 of them make 294 and the 43rd would
            // make 301, so the break goes in before it. The test for a non-empty line keeps a
            // break from landing ahead of the word's first character.
            if (lineWidth > 0 && lineWidth + advance > room) {
                out += QChar(0x200B);
                lineWidth = 0;
            }
            out += chunk;
            lineWidth += advance;
            // The loop's own step covers one code unit, so this skips the second half of a pair.
            i += n - 1;
        }
    }
    return out;
}

int errorTextHeight(const QString& text, int width, const QFont& font) {
    const QFontMetrics metrics(sized(font, 12));
    // The rectangle is far taller than any expected text, so only its width shapes the wrapping.
    // It uses the same floor of 40 as breakableError, and callers pass text that already went
    // through that function.
    return metrics.boundingRect(QRect(0, 0, std::max(40, errorWidth(width)), 100000), Qt::TextWordWrap, text)
               .height() +
           2;
}

// Counting newlines is enough because the payload box does not wrap. Empty text still counts as
// one line. With a line spacing of 14, 5 lines need 82 pixels, while 20 lines would need 292 and
// are held at 240, where the box scrolls.
int payloadHeight(const QString& text) {
    const QFontMetrics metrics(monoFont(11));
    const int lines = static_cast<int>(text.count(u'\n')) + 1;
    return std::min(kPayloadMax, lines * metrics.lineSpacing() + kPayloadPad);
}

QToolButton* iconButton(const QString& name, const QString& icon, const QString& tip, const QColor& tint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    // The button shows only an icon, so a screen reader needs the tip as its name.
    button->setAccessibleName(tip);
    button->setIcon(QIcon(ip::tintedIcon(icon, 18, tint)));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QPushButton* linkButton(const QString& name, QWidget* parent) {
    auto* link = new QPushButton(parent);
    link->setObjectName(name);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFocusPolicy(Qt::StrongFocus);
    link->setStyleSheet(QStringLiteral("QPushButton{color:#2563EB;border:none;text-align:left;padding:0 2px;font-size:12px;}"
                                       "QPushButton:focus{text-decoration:underline;background:#EFF6FF;}"));
    return link;
}

QLabel* plain(QWidget* parent, const QString& name) { return zt_widgets::plainStyledLabel(QString(), QString(), parent, name); }

}  // namespace

// Builds the widgets once and leaves the task's texts to fill. The column's order, gaps and fixed
// heights are the ones heightFor assumes.
SyncTaskCard::SyncTaskCard(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("syncTaskCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#syncTaskCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"
                                 "QToolButton:focus{background:#E0E7FF;border-radius:6px;}"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPad, kPad, kPad, kPad);
    column->setSpacing(kGap);

    auto* header = new QWidget(this);
    header->setFixedHeight(kHeaderHeight);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    dot_ = new QLabel(header);
    dot_->setFixedSize(10, 10);
    row->addWidget(dot_);
    type_ = plain(header, QStringLiteral("syncTaskType"));
    type_->setFont(sized(font(), 14, QFont::Bold));
    type_->setStyleSheet(QStringLiteral("color:#1F2937;"));
    row->addWidget(type_, 1);
    badge_ = plain(header, QStringLiteral("syncTaskBadge"));
    badge_->setFont(sized(font(), 10, QFont::Bold));
    row->addWidget(badge_);
    copy_ = iconButton(QStringLiteral("syncTaskCopy"), QStringLiteral("copy"), QStringLiteral("Copy payload"), ip::kGreyText, header);
    retry_ = iconButton(QStringLiteral("syncTaskRetry"), QStringLiteral("refresh"), QStringLiteral("Retry now"),
                        QColor(0x25, 0x63, 0xEB), header);
    delete_ = iconButton(QStringLiteral("syncTaskDelete"), QStringLiteral("delete"), QStringLiteral("Delete"),
                         QColor(0xDC, 0x26, 0x26), header);
    row->addWidget(copy_);
    row->addWidget(retry_);
    row->addWidget(delete_);
    column->addWidget(header);

    keyLabel_ = plain(this, QStringLiteral("syncTaskKey"));
    keyLabel_->setFont(monoFont(11));
    keyLabel_->setStyleSheet(QStringLiteral("color:#6B7280;"));
    keyLabel_->setFixedHeight(kKeyHeight);
    column->addWidget(keyLabel_);
    facts_ = plain(this, QStringLiteral("syncTaskFacts"));
    facts_->setFont(sized(font(), 12));
    facts_->setStyleSheet(QStringLiteral("color:#4B5563;"));
    facts_->setFixedHeight(kFactsHeight);
    column->addWidget(facts_);

    errorBox_ = new QFrame(this);
    errorBox_->setObjectName(QStringLiteral("syncTaskErrorBox"));
    errorBox_->setStyleSheet(QStringLiteral("#syncTaskErrorBox{background:#FEF2F2;border-radius:6px;}"));
    auto* errorColumn = new QVBoxLayout(errorBox_);
    errorColumn->setContentsMargins(kErrorPad, kErrorPad, kErrorPad, kErrorPad);
    errorColumn->setSpacing(0);
    error_ = plain(errorBox_, QStringLiteral("syncTaskError"));
    error_->setFont(sized(font(), 12));
    error_->setStyleSheet(QStringLiteral("color:#B91C1C;"));
    error_->setWordWrap(true);
    errorColumn->addWidget(error_);
    more_ = linkButton(QStringLiteral("syncTaskShowMore"), errorBox_);
    more_->setFixedHeight(kMoreHeight);
    errorColumn->addWidget(more_, 0, Qt::AlignLeft);
    column->addWidget(errorBox_);

    payloadLink_ = linkButton(QStringLiteral("syncTaskPayloadLink"), this);
    payloadLink_->setFixedHeight(kLinkHeight);
    column->addWidget(payloadLink_, 0, Qt::AlignLeft);
    payload_ = new QPlainTextEdit(this);
    payload_->setObjectName(QStringLiteral("syncTaskPayload"));
    payload_->setReadOnly(true);
    payload_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    payload_->setFont(monoFont(11));
    payload_->setLineWrapMode(QPlainTextEdit::NoWrap);
    payload_->setStyleSheet(QStringLiteral("QPlainTextEdit{background:#F9FAFB;border:1px solid #E5E7EB;border-radius:6px;}"));
    column->addWidget(payload_);
    // Takes up spare height at the bottom, so the parts above keep their places.
    column->addStretch(1);

    // The key is read when the click comes, not when the connection is made, so this wiring stays
    // right after fill puts another task on the card. The card changes no task state itself.
    connect(copy_, &QToolButton::clicked, this, [this] { emit copyRequested(key_); });
    connect(retry_, &QToolButton::clicked, this, [this] { emit retryRequested(key_); });
    connect(delete_, &QToolButton::clicked, this, [this] { emit deleteRequested(key_); });
    connect(more_, &QPushButton::clicked, this, [this] { emit errorExpandToggled(key_); });
    connect(payloadLink_, &QPushButton::clicked, this, [this] { emit payloadToggled(key_); });
}

namespace {

// A stopped task's reason says what the cashier must do, often ending in the
// order it concerns ("give back the payment taken for <id>"): it is shown
// whole, never folded behind "Show more"; so it has no link either.
struct ErrorShown {
    SyncErrorShown fold;
    bool link = false;    // "Show more" / "Show less"
    bool folded = false;  // cut, so its whole text is the tooltip
};
ErrorShown errorShown(const SyncTaskCardData& data, const QString& errorText) {
    const bool stopped = isSyncTaskRefusedForGood(data.task);
    // A stopped task is folded as if it were expanded, which yields the whole reason. For a cut
    // text of any other task the link is on, and the tooltip is needed only while it is not
    // expanded.
    ErrorShown shown{foldSyncError(errorText, data.errorExpanded || stopped)};
    shown.link = shown.fold.cut && !stopped;
    shown.folded = shown.fold.cut && !stopped && !data.errorExpanded;
    return shown;
}

}  // namespace

// Must set or hide every part that depends on the task, because the delegate's one painting card
// goes from row to row and would otherwise show leftovers of the row before. The width is passed
// in since the card may not have its final size yet.
void SyncTaskCard::fill(const SyncTaskCardData& data, const QDateTime& now, int width) {
    const auto& task = data.task;
    key_ = task.idempotencyKey;
    const SyncTaskStatus status = syncTaskStatusOf(task);
    const QColor colour = statusColour(status);
    dot_->setStyleSheet(QStringLiteral("background:%1;border-radius:5px;").arg(colour.name()));
    badge_->setText(syncTaskBadge(status));
    badge_->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:4px;padding:2px 6px;")
                              .arg(colour.name(), QColor(colour.red(), colour.green(), colour.blue(), 31).name(QColor::HexArgb)));
    // The style sheet pads the badge by 6 on each side, so 20 leaves 8 pixels to spare.
    const int badgeWidth = QFontMetrics(badge_->font()).horizontalAdvance(badge_->text()) + 20;
    badge_->setFixedWidth(badgeWidth);
    // Subtracts the other things in the header: margins, the dot of 10, the badge, three buttons
    // and the five gaps of 8 between six items. For a width of 400 and a badge of 60 that leaves
    // 400 - 24 - 10 - 60 - 84 - 40 = 182.
    const int typeRoom = std::max(20, width - 2 * kPad - 10 - badgeWidth - 3 * kButtonSize - 5 * 8);
    type_->setText(QFontMetrics(type_->font()).elidedText(task.taskType, Qt::ElideRight, typeRoom));
    type_->setToolTip(task.taskType);
    // A task the back office refused for good is not sent again by itself,
    // but the refusal may be mended there (a product enabled, the store
    // opened): "Retry now" sends it once more under its own key, and a
    // refusal that still holds stops it again.
    retry_->setEnabled(status != SyncTaskStatus::synced);
    keyLabel_->setText(QFontMetrics(keyLabel_->font()).elidedText(task.idempotencyKey, Qt::ElideRight, width - 2 * kPad));
    facts_->setText(syncTaskFacts(task, now));

    // No error and an error whose text comes out empty are treated alike: the box is hidden, and
    // heightFor adds nothing for it.
    const QString errorText = task.lastError ? syncErrorText(*task.lastError) : QString();
    errorBox_->setVisible(!errorText.isEmpty());
    if (!errorText.isEmpty()) {
        const ErrorShown shown = errorShown(data, errorText);
        const QString breakable = breakableError(shown.fold.text, width, font());
        error_->setText(breakable);
        // A tooltip renders what looks like markup; the back office's text is
        // shown as the plain text it is.
        error_->setToolTip(shown.folded ? Qt::convertFromPlainText(errorText, Qt::WhiteSpaceNormal) : QString());
        error_->setFixedHeight(errorTextHeight(breakable, width, font()));
        more_->setVisible(shown.link);
        more_->setText(data.errorExpanded ? QStringLiteral("Show less") : QStringLiteral("Show more"));
    }
    payloadLink_->setText(data.payloadShown ? QStringLiteral("Hide payload") : QStringLiteral("View payload"));
    payload_->setVisible(data.payloadShown);
    if (data.payloadShown) {
        // Setting the text again would drop the reader's selection and scroll position, and a live
        // card is refilled while it is open.
        if (payload_->toPlainText() != data.payloadText) payload_->setPlainText(data.payloadText);
        payload_->setFixedHeight(payloadHeight(data.payloadText));
    }
    setFixedHeight(heightFor(data, width, font()));
}

// Mirrors fill without touching a widget. The parts that are always there add up to 126: 24 of
// padding, 28 + 16 + 18 + 22 for the rows and three gaps of 6. The error box and the payload each
// bring their own gap, as the layout leaves none for hidden widgets.
int SyncTaskCard::heightFor(const SyncTaskCardData& data, int width, const QFont& font) {
    int height = 2 * kPad + kHeaderHeight + kGap + kKeyHeight + kGap + kFactsHeight + kGap + kLinkHeight;
    if (data.task.lastError) {
        const QString errorText = syncErrorText(*data.task.lastError);
        if (!errorText.isEmpty()) {
            const ErrorShown shown = errorShown(data, errorText);
            height += kGap + 2 * kErrorPad + errorTextHeight(breakableError(shown.fold.text, width, font), width, font) +
                      (shown.link ? kMoreHeight : 0);
        }
    }
    if (data.payloadShown) height += kGap + payloadHeight(data.payloadText);
    return height;
}

// Presses the button under a point given in card coordinates. The hit may be a child inside a
// button, so the search climbs until it meets a button or the card. A disabled button counts as no
// hit.
bool SyncTaskCard::clickAt(const QPoint& pos) {
    QWidget* hit = childAt(pos);
    while (hit && hit != this) {
        if (auto* button = qobject_cast<QAbstractButton*>(hit)) {
            if (!button->isEnabled() || !button->isVisible()) return false;
            button->setFocus(Qt::MouseFocusReason);
            // The handlers run inside this call and may change the card, so nothing on it is used
            // afterwards.
            button->click();
            return true;
        }
        hit = hit->parentWidget();
    }
    return false;
}

// ---- SyncTaskDelegate ----

SyncTaskDelegate::SyncTaskDelegate(SyncTaskListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), now_([] { return zt_core::DateTimeUtils::now(); }) {
    // Has no parent, since a widget cannot be owned by a plain QObject; the destructor deletes it.
    painter_ = new SyncTaskCard;
    // Shown, though never on screen: a widget never shown paints none of
    // its children.
    painter_->setAttribute(Qt::WA_DontShowOnScreen);
    painter_->setVisible(true);
}

SyncTaskDelegate::~SyncTaskDelegate() { delete painter_; }

// The row must exist in the model. The payload text is fetched only when it is shown, so painting
// closed cards does not ask for it.
SyncTaskCardData SyncTaskDelegate::dataOf(int row) const {
    SyncTaskCardData data{model_->task(row), model_->payloadShown(row), model_->errorExpanded(row), {}};
    if (data.payloadShown) data.payloadText = model_->payloadText(row);
    return data;
}

void SyncTaskDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // sizeHint adds the spacing to the row's height; here it is taken off again and stays empty
    // below the card.
    const QRect card = option.rect.adjusted(0, 0, 0, -kSyncCardSpacing);
    painter_->fill(dataOf(index.row()), now_(), card.width());
    painter_->resize(card.size());
    // Layout changes normally wait for the event loop, but the card is rendered right away and
    // needs its children in place for this row.
    if (painter_->layout()) painter_->layout()->activate();
    painter->save();
    // render() draws in the device's coordinates: the viewport's offset in
    // the window's backing store is the painter's device transform.
    painter_->render(painter, painter->deviceTransform().map(card.topLeft()), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter->restore();
    if (option.state & QStyle::State_HasFocus) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(0x25, 0x63, 0xEB), 2));
        // The pen is 2 wide and centred on the line, so moving the outline in by 1 keeps the whole
        // focus ring inside the card.
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 10, 10);
        painter->restore();
    }
}

// Measuring wraps the error text, so the result is kept per task key, which still holds when rows
// move. An entry counts only for the width it was measured at, and another width replaces it. A
// change of content is not noticed here: rowChanged has to drop the entry.
QSize SyncTaskDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = width_ > 0 ? width_ : (option.rect.width() > 0 ? option.rect.width() : 400);
    const QString key = model_->task(index.row()).idempotencyKey;
    const auto it = heights_.constFind(key);
    if (it != heights_.constEnd() && it->first == width) return {width, it->second};
    const int height = SyncTaskCard::heightFor(dataOf(index.row()), width, painter_->font()) + kSyncCardSpacing;
    heights_.insert(key, {width, height});
    return {width, height};
}

QWidget* SyncTaskDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* card = new SyncTaskCard(parent);
    // Sent before the view gets the card, so a directly connected receiver can wire its signals
    // before it is used.
    emit cardCreated(card);
    return card;
}

void SyncTaskDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* card = qobject_cast<SyncTaskCard*>(editor); card && index.isValid()) {
        // The card may not have been placed yet, so this width can be provisional;
        // updateEditorGeometry fills it again with the real one.
        card->fill(dataOf(index.row()), now_(), std::max(100, card->width()));
    }
}

void SyncTaskDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect card = option.rect.adjusted(0, 0, 0, -kSyncCardSpacing);
    editor->setGeometry(card);
    // Filled after the geometry is set, because the texts and the fixed height depend on the new
    // width.
    if (auto* live = qobject_cast<SyncTaskCard*>(editor)) live->fill(dataOf(index.row()), now_(), card.width());
}

// Goes past QStyledItemDelegate on purpose of behaviour: its filter treats Tab, Enter, Escape and
// loss of focus as the end of editing, which would close a live card while the user moves between
// its buttons.
bool SyncTaskDelegate::eventFilter(QObject* object, QEvent* event) { return QObject::eventFilter(object, event); }

// Call when a task's content or its open parts change. A row that was never measured has no stale
// height to replace, so it returns early.
void SyncTaskDelegate::rowChanged(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const QString key = model_->task(row).idempotencyKey;
    const auto it = heights_.constFind(key);
    if (it == heights_.constEnd()) return;
    // Both values are copied out first, since removing the entry invalidates the iterator.
    const int width = it->first;
    const int before = it->second;
    heights_.remove(key);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, 0);
    option.font = painter_->font();
    // sizeHint measures afresh and stores the new height. The view is told only when the height
    // really differs, which spares it a new layout for changes such as another text of the same
    // size.
    if (sizeHint(option, model_->index(row)).height() != before) emit sizeHintChanged(model_->index(row));
}

}  // namespace zt_app_shell
