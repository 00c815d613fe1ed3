/*
 * Shows headed sections of tiles whose picks fade in and out, and scrolls by animation when asked.
 * setSections takes the new content, carries over the fades of tiles that stay, and calls
 * relayout, which turns the sections into placed_, one list of headings and tiles from top to
 * bottom. Tiles are also numbered through all sections, and that flat number indexes both slots_,
 * the animated picks, and tileRow_, the way back into placed_, so these must stay in step. glide
 * and reveal share one scroll animation, with motion_ telling which of them runs.
 */
#include "rodi/app/secondary/customer_display/cfd_choice_list.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QVariantAnimation>

namespace rodi {

namespace {

const QColor kCfdChoiceDark("#101828");
const QColor kCfdChoiceGrey("#667085");
const QColor kCfdChoiceLine("#EAECF0");
const QColor kCfdChoiceBoxLine("#D0D5DD");
const QColor kCfdChoiceWash("#EEF2FF");
const QColor kCfdVegGreen("#16A34A");
const QColor kCfdVegRed("#DC2626");

// The height of a text line, rounded up: a size of 14 gives 16.8, so 17.
int cfdLine(int size) { return qCeil(size * 1.2); }

// The veg mark: a square with slightly rounded corners and a dot, green for
// veg and red for anything else (there is no third state).
void cfdPaintVegMark(QPainter& p, const QRectF& box, bool veg) {
    const QColor colour = veg ? kCfdVegGreen : kCfdVegRed;
    // A ninth of the side but no thinner than 1.5: a box of 18 gets a line of 2, and further down
    // a dot of 7.92.
    p.setPen(QPen(colour, qMax(1.5, box.width() / 9)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), box.width() / 7, box.width() / 7);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double dot = box.width() * 0.44;
    p.drawEllipse(QRectF(box.center().x() - dot / 2, box.center().y() - dot / 2, dot, dot));
}

}  // namespace

CfdChoiceList::CfdChoiceList(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("cfdChoiceList"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown: it tells the customer there is more below before the
    // list starts to move.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(false);
    cfdUseSlimScrollBar(verticalScrollBar(), "#F2F4F7", "#C4C9D4");
}

CfdChoiceList::~CfdChoiceList() = default;

void CfdChoiceList::setSections(std::vector<CfdChoiceSection> sections, const CfdChoiceSizes& sizes) {
    // Equal content leaves the layout and running fades alone, unless there is no layout yet,
    // which a negative laidWidth_ tells.
    if (sections == sections_ && sizes == sizes_ && laidWidth_ >= 0) return;
    // A tile keeps its drawn pick while the same identity stands at its place.
    std::vector<QString> oldKeys;
    for (const CfdChoiceSection& section : sections_)
        for (const CfdChoiceTile& tile : section.tiles) oldKeys.push_back(tile.key);
    std::vector<Slot> old = std::move(slots_);
    // A moved-from vector has no promised content, so it is emptied before being filled again.
    slots_.clear();
    std::vector<std::pair<std::size_t, double>> fades;
    std::size_t flat = 0;
    for (const CfdChoiceSection& section : sections) {
        for (const CfdChoiceTile& tile : section.tiles) {
            const double target = tile.picked ? 1.0 : 0.0;
            // Place and key must both match. When A, B, C becomes A, C, the C now stands where B
            // was, so it is drawn at its target at once, with no fade.
            if (flat < old.size() && oldKeys[flat] == tile.key) {
                slots_.push_back(old[flat]);
                // The animation now goes with the new slot; clearing it here keeps the clean-up
                // below from deleting it.
                old[flat].fade = nullptr;
                // Only noted here and started after relayout, because the fade's handler reads
                // tileRow_ and placed_, which must describe the new tiles by then.
                if (slots_.back().pick != target) fades.emplace_back(flat, target);
            } else {
                slots_.push_back(Slot{target, nullptr});
            }
            ++flat;
        }
    }
    for (Slot& left : old) delete left.fade;
    sections_ = std::move(sections);
    sizes_ = sizes;
    laidWidth_ = -1;
    relayout();
    for (const auto& [index, to] : fades) animatePick(index, to);
    viewport()->update();
}

// One row for the mark and name, then at most two lines of summary. With a name line of 20, a mark
// of 22 and a padding of 10 the tile is 22 + 20 = 42 high; two summary lines of 16 add 4 + 32,
// which makes 78. paintTile uses the same distances, so the two must change together.
int CfdChoiceList::tileHeight(const CfdChoiceTile& tile, int width) const {
    int height = qMax(cfdLine(sizes_.tileName), sizes_.mark) + 2 * sizes_.tilePadV;
    if (!tile.summary.isEmpty()) {
        // The summary starts past the mark, the veg mark and an icon as wide as the summary's
        // size. Wrapping has to be measured at the width this leaves, or the drawn text would need
        // another height.
        const int textLeft = sizes_.tilePadH + sizes_.mark + 10 + sizes_.veg + 10 + sizes_.summary + 6;
        const QFontMetrics metrics(CfdText::base(kCfdChoiceGrey, sizes_.summary).font);
        const QRect needed = metrics.boundingRect(QRect(0, 0, qMax(40, width - textLeft - sizes_.tilePadH), 100000),
                                                  Qt::TextWordWrap, tile.summary);
        const int lines = qBound(1, (needed.height() + metrics.lineSpacing() - 1) / qMax(1, metrics.lineSpacing()), 2);
        height += 4 + lines * cfdLine(sizes_.summary);
    }
    return height;
}

// Places a section's heading and then its tiles, with 14 above and below the whole. Two sections
// of two tiles and one give placed_ the order heading, tile, tile, heading, tile, and tileRow_
// becomes 1, 2, 4. Headings carry -1 as tile and flat number, which is how the other methods tell
// them apart.
void CfdChoiceList::relayout() {
    const int width = viewport()->width();
    const int inner = qMax(80, width - 2 * sizes_.padH);
    placed_.clear();
    tileRow_.clear();
    int y = 14;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        if (s > 0) y += sizes_.sectionGap;
        // The last 10 are space under the heading; paintHeading takes them off again before it
        // centres the name.
        const int heading = qMax(cfdLine(sizes_.groupName), cfdLine(sizes_.pill) + 8) + 10;
        placed_.push_back({int(s), -1, -1, QRect(sizes_.padH, y, inner, heading)});
        y += heading;
        for (std::size_t t = 0; t < sections_[s].tiles.size(); ++t) {
            if (t > 0) y += sizes_.tileGap;
            const int h = tileHeight(sections_[s].tiles[t], inner);
            placed_.push_back({int(s), int(t), int(tileRow_.size()), QRect(sizes_.padH, y, inner, h)});
            tileRow_.push_back(int(placed_.size()) - 1);
            y += h;
        }
    }
    contentHeight_ = y + 14;
    laidWidth_ = width;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(40);
    bar->setRange(0, qMax(0, contentHeight_ - viewport()->height()));
}

// The rectangle is in content coordinates, with the scroll offset not taken off. If a key occurs
// twice, the first tile answers, here and in pickOf.
std::optional<QRect> CfdChoiceList::tileRect(const QString& key) {
    if (!laidOut()) relayout();
    std::size_t flat = 0;
    for (const CfdChoiceSection& section : sections_) {
        for (const CfdChoiceTile& tile : section.tiles) {
            if (tile.key == key) return placed_[std::size_t(tileRow_[flat])].rect;
            ++flat;
        }
    }
    return std::nullopt;
}

// An index with no section gives a null rectangle.
QRect CfdChoiceList::sectionRect(int index) {
    if (!laidOut()) relayout();
    for (const Placed& row : placed_)
        if (row.section == index && row.tile < 0) return row.rect;
    return {};
}

// No value means that the list is hidden or has no height. That differs from 0, where everything
// fits and there is nothing to scroll.
std::optional<int> CfdChoiceList::maxOffset() {
    if (!isVisible() || viewport()->height() <= 0) return std::nullopt;
    if (!laidOut()) relayout();
    return verticalScrollBar()->maximum();
}

double CfdChoiceList::pickOf(const QString& key) const {
    std::size_t flat = 0;
    for (const CfdChoiceSection& section : sections_) {
        for (const CfdChoiceTile& tile : section.tiles) {
            if (tile.key == key) return slots_[flat].pick;
            ++flat;
        }
    }
    return 0;
}

void CfdChoiceList::animatePick(std::size_t flat, double to) {
    Slot& slot = slots_[flat];
    if (!slot.fade) {
        slot.fade = new QVariantAnimation(this);
        slot.fade->setDuration(kCfdPickMs);
        // The handler knows its tile by the animation, which setSections passes on with the slot.
        // A reference into slots_ would be lost when setSections rebuilds it.
        QVariantAnimation* fade = slot.fade;
        connect(fade, &QVariantAnimation::valueChanged, this, [this, fade](const QVariant& value) {
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                if (slots_[i].fade != fade) continue;
                slots_[i].pick = value.toDouble();
                if (laidOut()) {
                    const QRect rect = placed_[std::size_t(tileRow_[i])].rect;
                    // Moved into view coordinates and widened by 2, so that the antialiased
                    // outline is repainted whole.
                    viewport()->update(rect.translated(0, -verticalScrollBar()->value()).adjusted(-2, -2, 2, 2));
                }
                return;
            }
        });
    }
    slot.fade->stop();
    // Starts from the pick as drawn, so a tile unpicked halfway turns back without a jump.
    slot.fade->setStartValue(slot.pick);
    slot.fade->setEndValue(to);
    slot.fade->start();
}

// ---- moving ----

void CfdChoiceList::startScroll(int to, int ms, QEasingCurve::Type curve, Motion motion) {
    QScrollBar* bar = verticalScrollBar();
    if (!scroll_) {
        scroll_ = new QPropertyAnimation(bar, "value", this);
        scroll_->setObjectName(QStringLiteral("cfdChoiceScroll"));
        connect(scroll_, &QAbstractAnimation::finished, this, [this] {
            // motion_ is cleared before the callback, which may start the next glide; clearing it
            // afterwards would wipe the new glide's mark.
            const Motion ended = motion_;
            motion_ = Motion::none;
            if (ended == Motion::glide && onGlideEnded) onGlideEnded(toward_);
        });
    }
    // A scroll stopped before its end sends no finished signal, so onGlideEnded is not called for
    // a glide that a reveal or another glide replaces.
    scroll_->stop();
    motion_ = motion;
    // At least 1 ms, so that the end comes from the event loop and not from inside start().
    scroll_->setDuration(qMax(1, ms));
    scroll_->setEasingCurve(curve);
    scroll_->setStartValue(bar->value());
    scroll_->setEndValue(to);
    scroll_->start();
}

void CfdChoiceList::glide(const CfdGlide& glide) {
    // The target below is read from the bar's maximum, so the layout must be current first.
    if (!laidOut()) relayout();
    toward_ = glide.toward;
    const int to = glide.toward == CfdGlide::Toward::end ? verticalScrollBar()->maximum() : 0;
    startScroll(to, int(glide.over.count()), QEasingCurve::InOutCubic, Motion::glide);
}

// Returns false and moves nothing when the list is hidden or no tile has the key. Otherwise it
// takes over from a glide under way.
bool CfdChoiceList::reveal(const QString& key) {
    const std::optional<int> range = maxOffset();
    const std::optional<QRect> tile = tileRect(key);
    if (!range || !tile) return false;
    startScroll(cfdRevealOffset(tile->top(), viewport()->height(), *range), kCfdRevealMs, QEasingCurve::OutCubic,
                Motion::reveal);
    return true;
}

void CfdChoiceList::stopMotion() {
    // Cleared first, so that even a finished signal sent during stop() would not reach
    // onGlideEnded.
    motion_ = Motion::none;
    if (scroll_) scroll_->stop();
    for (Slot& slot : slots_)
        if (slot.fade) slot.fade->stop();
}

CfdChoiceList::Motion CfdChoiceList::motion() const {
    return scroll_ && scroll_->state() == QAbstractAnimation::Running ? motion_ : Motion::none;
}

// ---- drawing ----

void CfdChoiceList::paintHeading(QPainter& p, const CfdChoiceSection& section, const QRect& rect) const {
    const QColor indigo(kCfdIndigo);
    const int nameLine = cfdLine(sizes_.groupName);
    const int top = rect.top() + (rect.height() - 10 - nameLine) / 2;
    int left = rect.left();
    if (section.active) {
        p.setPen(Qt::NoPen);
        p.setBrush(indigo);
        // A name line of 20 gets a bar of 16, set 2 below the line's top.
        const int bar = qRound(nameLine * 0.8);
        p.drawRoundedRect(QRect(left, top + (nameLine - bar) / 2, 4, bar), 2, 2);
        left += 12;
    }
    int right = rect.right();
    if (section.hint) {
        const CfdTextStyle pill = CfdText::base(section.hint->ink, sizes_.pill, QFont::DemiBold);
        const int wide = QFontMetrics(pill.font).horizontalAdvance(section.hint->text) + 20;
        const int high = cfdLine(sizes_.pill) + 8;
        // right is the last pixel inside, hence the + 1: with right at 499 and a width of 80 the
        // pill covers 420 to 499, and the name must then end before 408.
        const QRect box(right - wide + 1, top + (nameLine - high) / 2, wide, high);
        p.setPen(Qt::NoPen);
        p.setBrush(section.hint->fill);
        p.drawRoundedRect(box, high / 2.0, high / 2.0);
        p.setFont(pill.font);
        p.setPen(pill.color);
        p.drawText(box, Qt::AlignCenter, section.hint->text);
        right = box.left() - 12;
    }
    const QFont name = CfdText::base(kCfdChoiceDark, sizes_.groupName, QFont::Bold).font;
    p.setFont(name);
    p.setPen(section.active ? indigo : kCfdChoiceDark);
    const QRect nameRect(left, top, qMax(0, right - left), nameLine);
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(name).elidedText(section.name, Qt::ElideRight, nameRect.width()));
}

// Colours blend by pick, from 0 for unpicked to 1 for picked, so they follow the fade. The name's
// weight goes by tile.picked and changes at once.
void CfdChoiceList::paintTile(QPainter& p, const CfdChoiceTile& tile, const QRect& rect, double pick) const {
    const QColor indigo(kCfdIndigo);
    p.setPen(QPen(cfdMix(kCfdChoiceLine, indigo, pick), 1.5));
    p.setBrush(cfdMix(Qt::white, kCfdChoiceWash, pick));
    p.drawRoundedRect(QRectF(rect).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);

    const int firstRow = qMax(cfdLine(sizes_.tileName), sizes_.mark);
    const int rowTop = rect.top() + sizes_.tilePadV;
    int x = rect.left() + sizes_.tilePadH;
    const QRectF mark(x, rowTop + (firstRow - sizes_.mark) / 2.0, sizes_.mark, sizes_.mark);
    p.setPen(QPen(cfdMix(kCfdChoiceBoxLine, indigo, pick), 2));
    p.setBrush(cfdMix(Qt::white, indigo, pick));
    p.drawRoundedRect(mark.adjusted(1, 1, -1, -1), sizes_.mark / 4.0, sizes_.mark / 4.0);
    // A badge takes the tick's place, even an empty one: the box then fills with nothing drawn in
    // it.
    if (tile.badge) {
        if (!tile.badge->isEmpty()) {
            QFont font = CfdText::base(Qt::white, sizes_.mark * 0.55, QFont::Bold).font;
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(mark, Qt::AlignCenter, *tile.badge);
        }
    } else if (pick > 0) {
        // The tick fades in a little faster than the box fills.
        QColor white(Qt::white);
        white.setAlphaF(std::clamp(pick * kCfdPickMs / kCfdTickMs, 0.0, 1.0));
        const double h = mark.height();
        QPainterPath check;
        // The points are shares of the mark's side: in a mark of 20 the tick runs from (4.8, 10.4)
        // down to (8.6, 14) and up to (15.4, 6.4).
        check.moveTo(mark.left() + h * 0.24, mark.top() + h * 0.52);
        check.lineTo(mark.left() + h * 0.43, mark.top() + h * 0.70);
        check.lineTo(mark.left() + h * 0.77, mark.top() + h * 0.32);
        p.setPen(QPen(white, qMax(2.0, h * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(check);
    }
    x += sizes_.mark + 10;
    cfdPaintVegMark(p, QRectF(x, rowTop + (firstRow - sizes_.veg) / 2.0, sizes_.veg, sizes_.veg), tile.veg);
    x += sizes_.veg + 10;

    int right = rect.right() - sizes_.tilePadH;
    if (!tile.price.isEmpty()) {
        const QFont price = CfdText::base(kCfdChoiceGrey, sizes_.price, QFont::DemiBold).font;
        const int wide = QFontMetrics(price).horizontalAdvance(tile.price) + 2;
        p.setFont(price);
        p.setPen(cfdMix(kCfdChoiceGrey, indigo, pick));
        p.drawText(QRect(right - wide, rowTop, wide, firstRow), Qt::AlignRight | Qt::AlignVCenter, tile.price);
        // The price takes its width first; the name is cut to what remains, ending 12 before it.
        right -= wide + 12;
    }
    const QFont name = CfdText::base(kCfdChoiceDark, sizes_.tileName, tile.picked ? QFont::DemiBold : QFont::Medium).font;
    p.setFont(name);
    p.setPen(kCfdChoiceDark);
    const QRect nameRect(x, rowTop, qMax(0, right - x), firstRow);
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(name).elidedText(tile.name, Qt::ElideRight, nameRect.width()));

    if (!tile.summary.isEmpty()) {
        const int top = rowTop + firstRow + 4;
        const int icon = sizes_.summary;
        p.drawPixmap(x, top + (cfdLine(sizes_.summary) - icon) / 2, cfdWidgetIcon(QStringLiteral("filter"), kCfdChoiceGrey, icon));
        const int textLeft = x + icon + 6;
        // bottom() is the last pixel inside, hence the + 1 in the height. A tile of 78 at top 0,
        // with the sizes used at tileHeight, leaves 77 - 10 - 36 + 1 = 32, just the two lines
        // measured there.
        const QRect box(textLeft, top, qMax(0, rect.right() - sizes_.tilePadH - textLeft),
                        rect.bottom() - sizes_.tilePadV - top + 1);
        cfdDrawWrapped(p, CfdText::base(kCfdChoiceGrey, sizes_.summary), box, tile.summary);
    }
}

void CfdChoiceList::paintEvent(QPaintEvent* event) {
    if (!laidOut()) relayout();
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const int offset = verticalScrollBar()->value();
    // The dirty area goes into content coordinates to be compared with placed_; the rows are moved
    // back by the same offset for drawing.
    const QRect dirty = event->rect().translated(0, offset);
    // The rows are in content order: skip to the first reaching the dirty area.
    auto first = std::lower_bound(placed_.begin(), placed_.end(), dirty.top(),
                                  [](const Placed& row, int top) { return row.rect.bottom() < top; });
    // Stops at the first row below the dirty area, so the cost of painting follows what is in view
    // and not the number of tiles.
    for (auto row = first; row != placed_.end() && row->rect.top() <= dirty.bottom(); ++row) {
        const QRect rect = row->rect.translated(0, -offset);
        const CfdChoiceSection& section = sections_[std::size_t(row->section)];
        if (row->tile < 0) {
            paintHeading(p, section, rect);
            continue;
        }
        const std::size_t flat = std::size_t(row->flat);
        paintTile(p, section.tiles[std::size_t(row->tile)], rect, flat < slots_.size() ? slots_[flat].pick : 0);
    }
}

void CfdChoiceList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new width can wrap the summaries differently and a new height changes the bar's range, so
    // either needs a new layout.
    relayout();
}

// paintEvent reads the bar's value itself, so a moved bar just asks for a repaint.
void CfdChoiceList::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace rodi
