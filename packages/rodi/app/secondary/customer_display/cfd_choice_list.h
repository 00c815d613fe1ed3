#pragma once

// The scrolling list of the add-on and bundle screens: a section per group
// (its name, the active mark, the hint pill) with its tiles under it. The
// list draws the tiles itself and only those in view, so a choice of
// hundreds of options takes a new message within a frame; it knows every
// tile's place from its own layout, whether drawn yet or not. It also moves
// itself: the glides of the auto cycle and the short scroll that brings a
// tile into view, both on one animation of its scroll bar.

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractScrollArea>
#include <QPointer>
#include <QPropertyAnimation>

#include "rodi/app/secondary/customer_display/cfd_choice_rules.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"

class QVariantAnimation;

namespace rodi {

// One tile as drawn: a tick box (an add-on) or a quantity box (a bundle
// item), the veg mark, the name, the price and, for a bundle item with
// add-ons, their summary on a second row.
struct CfdChoiceTile {
    QString key;    // "<group>::<name>"
    QString name;   // as shown
    QString price;  // empty: no price
    bool veg = false;
    bool picked = false;
    std::optional<QString> badge;  // the quantity box's text; none: a tick box
    QString summary;
    bool operator==(const CfdChoiceTile&) const = default;
};

struct CfdChoiceSection {
    QString name;  // as shown
    std::optional<CfdHintPill> hint;
    bool active = false;  // the group being chosen now
    std::vector<CfdChoiceTile> tiles;
    bool operator==(const CfdChoiceSection&) const = default;
};

// Pixel sizes of the list's texts and spaces.
struct CfdChoiceSizes {
    int groupName = 17;
    int tileName = 16;
    int price = 15;
    int summary = 13;
    int pill = 13;
    int padH = 22;       // the list's sides
    int tilePadV = 12;
    int tilePadH = 14;
    int tileGap = 8;
    int sectionGap = 20;
    int mark = 22;       // tick box or quantity box
    int veg = 14;
    bool operator==(const CfdChoiceSizes&) const = default;
};

inline constexpr int kCfdPickMs = 180;
inline constexpr int kCfdTickMs = 140;

class CfdChoiceList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CfdChoiceList(QWidget* parent);
    ~CfdChoiceList() override;

    void setSections(std::vector<CfdChoiceSection> sections, const CfdChoiceSizes& sizes);
    const std::vector<CfdChoiceSection>& sections() const { return sections_; }

    // The first tile with the key, in the list's content (not the view).
    std::optional<QRect> tileRect(const QString& key);
    // A section's heading row, in the content.
    QRect sectionRect(int index);
    // The greatest scroll offset; none while the list is hidden or has no view.
    std::optional<int> maxOffset();
    // How far a tile's pick is drawn now, 0 to 1 (animated both ways).
    double pickOf(const QString& key) const;

    enum class Motion { none, glide, reveal };
    // Glides from where the list stands, easing in and out; `onGlideEnded`
    // is told when it reaches its end, not when something stops it.
    void glide(const CfdGlide& glide);
    // Brings the tile to 40 % of the view over 260 ms, easing out, in place
    // of a glide under way; false when there is no such tile or no view.
    bool reveal(const QString& key);
    void stopMotion();
    Motion motion() const;
    QPropertyAnimation* scrollAnimation() const { return scroll_; }
    std::function<void(CfdGlide::Toward)> onGlideEnded;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Placed {
        int section;
        int tile;  // -1: the section's heading
        int flat;  // the tile's index in list order
        QRect rect;
    };
    struct Slot {
        double pick = 0;
        QVariantAnimation* fade = nullptr;
    };
    void relayout();
    bool laidOut() const { return laidWidth_ == viewport()->width(); }
    int tileHeight(const CfdChoiceTile& tile, int width) const;
    void paintHeading(QPainter& p, const CfdChoiceSection& section, const QRect& rect) const;
    void paintTile(QPainter& p, const CfdChoiceTile& tile, const QRect& rect, double pick) const;
    void animatePick(std::size_t flat, double to);
    void startScroll(int to, int ms, QEasingCurve::Type curve, Motion motion);

    std::vector<CfdChoiceSection> sections_;
    CfdChoiceSizes sizes_;
    std::vector<Placed> placed_;
    std::vector<Slot> slots_;   // one per tile, in list order
    std::vector<int> tileRow_;  // each tile's index in `placed_`
    int contentHeight_ = 0;
    int laidWidth_ = -1;
    QPointer<QPropertyAnimation> scroll_;
    Motion motion_ = Motion::none;
    CfdGlide::Toward toward_ = CfdGlide::Toward::end;
};

}  // namespace rodi
