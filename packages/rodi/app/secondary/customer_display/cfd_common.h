#pragma once

// What every screen of the customer display shares: the text style, the
// money text, the header with the store's round logo and the customer line,
// and the payment kinds' icons. The display keeps the English (United
// States) number format whatever the till's language. Nothing here reacts to
// touch, mouse or keyboard: the customer only looks.

#include <functional>
#include <optional>

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMargins>
#include <QString>
#include <QVariantAnimation>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_screen_rules.h"
#include "rodi/domain/customer_display/customer_display_state.h"

class QPainter;
class QPixmap;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;

namespace rodi {

inline constexpr const char* kCfdBrandBlue = "#2A6AB4";
inline constexpr const char* kCfdBrandBlueDeep = "#1F4F8A";
inline constexpr const char* kCfdIndigo = "#4338CA";

// The blue backdrop of a screen, shading from top left to bottom right.
void cfdUseBlueBackdrop(QWidget* screen);

// A text of the display: its colour, its font (the shipped family at a pixel
// size) and a line height of 1.2 times the size.
struct CfdTextStyle {
    QColor color;
    QFont font;
    double lineHeight = 0;
};

struct CfdText {
    static CfdTextStyle base(const QColor& color, double size, QFont::Weight weight = QFont::Normal);
    // Bold small capitals' style: the size with 1.5 pixels between letters.
    static CfdTextStyle spaced(const QColor& color, double size);
    // A plain-text label in the style: outside texts are never read as markup.
    static QLabel* label(const QString& text, const CfdTextStyle& style, QWidget* parent);
    static void apply(QLabel* label, const CfdTextStyle& style);
};

// The text wrapped within the box in the style, cut at the box's bottom.
void cfdDrawWrapped(QPainter& p, const CfdTextStyle& style, const QRect& box, const QString& text);

// The font shrunk until the text fits the width in at most `maxLines`
// wrapped lines (never below 8 pixels).
QFont cfdFitFont(QFont font, const QString& text, int width, int maxLines);

// A one-line plain-text label that cuts its text with an ellipsis.
class CfdElidedLabel : public QLabel {
    Q_OBJECT
public:
    CfdElidedLabel(const CfdTextStyle& style, QWidget* parent);
    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refit();
    QString full_;
};

// The product's own pictures, drawn at a size; a null image when one cannot
// be loaded (tests take them away to reach the text fallbacks).
struct CfdAssetLoader {
    std::function<QImage(QSize)> productLogo;  // the round logo's fallback
    std::function<QImage(QSize)> wordmark;     // the welcome plate's fallback
};
CfdAssetLoader& cfdAssets();
CfdAssetLoader cfdShippedAssets();

// Where a logo path leads: nowhere (the fallback), a local file, or a web
// address. The part from the first "?" on names no file; `key` joins a file's
// path, "@" and its modification time, so a replaced file reads afresh.
struct CfdLogoSource {
    enum class Kind { fallback, file, web };
    Kind kind = Kind::fallback;
    QString path;
    QString key;
};
CfdLogoSource cfdLogoSourceOf(const std::optional<QString>& logoPath);
// The welcome plate's logo: a local, non-empty file only (a web address
// names none).
std::optional<CfdLogoSource> cfdMerchantLogoFile(const std::optional<QString>& logoPath);
// The picture of a source key, decoded once and kept while the key holds.
QImage cfdLogoImage(const CfdLogoSource& source);

// The store's logo in a white circle with a soft shadow: the merchant's
// picture, else the product logo, else the store's initial.
class CfdBrandLogo : public QWidget {
    Q_OBJECT
public:
    enum class Shows { merchant, productLogo, letter, loading };
    CfdBrandLogo(int size, QWidget* parent);
    void setBrand(const std::optional<QString>& logoPath, const QString& storeName);
    Shows shows() const { return shows_; }
    // The initial drawn when nothing else can be ("B" for a blank name).
    QString letter() const { return letter_; }
    const QImage& picture() const { return picture_; }
    const CfdLogoSource& source() const { return source_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int shadowMargin() const { return qMax(3, size_ / 12); }
    void choose();
    void useFallback();
    int size_;
    std::optional<QString> logoPath_;
    QString storeName_;
    CfdLogoSource source_;
    QString shownKey_ = QStringLiteral("\x01");
    Shows shows_ = Shows::productLogo;
    QString letter_;
    QImage picture_;
};

// The sale's total as the screens show it: none while the sale cannot be priced.
inline std::optional<double> cfdShownCartTotal(const CustomerDisplayState& state) {
    return state.cartTotalKnown ? std::optional<double>(state.cartTotal) : std::nullopt;
}

// The top bar of the cart, payment, loyalty, form and choice screens; no
// amount leaves its place empty.
class CfdHeader : public QFrame {
    Q_OBJECT
public:
    explicit CfdHeader(QWidget* parent);
    void setContent(const CustomerDisplayBrand& brand, const std::optional<CustomerDisplayCustomer>& customer,
                    const QString& label, std::optional<double> amount);
    CfdBrandLogo* logo() const { return logo_; }
    QString storeName() const { return store_->fullText(); }
    // Empty and hidden without a customer line.
    QString customerLine() const { return customer_->isHidden() ? QString() : customer_->fullText(); }
    QString label() const { return label_->text(); }
    QString amount() const { return amount_->text(); }

private:
    CfdBrandLogo* logo_ = nullptr;
    CfdElidedLabel* store_ = nullptr;
    CfdElidedLabel* customer_ = nullptr;
    QLabel* label_ = nullptr;
    QLabel* amount_ = nullptr;
};

// One of the shared drawings ("check", "customers") in a colour, square.
QPixmap cfdWidgetIcon(const QString& name, const QColor& colour, int size);
QLabel* cfdIconLabel(const QString& name, const QColor& colour, int size, QWidget* parent);

// The display's slim scroll bar without arrows: it only tells that the list
// goes on, on a track of its own colour (transparent for none).
void cfdUseSlimScrollBar(QScrollBar* bar, const char* track, const char* handle);

// A vertical scroller on a transparent ground that its content fills, with
// no frame, no focus and no sideways scrolling.
QScrollArea* cfdScroller(QWidget* parent, const char* name);

// A thin grey rule across a card.
QFrame* cfdDivider(QWidget* parent);

// The frame of the screens that sit under the header: the blue backdrop, a
// column holding the header and, when one is asked for, a white card that
// takes the rest of the height, inset from the window by `around`.
struct CfdCardLayout {
    const char* name;  // the card's object name
    QMargins inside;
    int spacing = 0;
    QMargins around;
};
struct CfdHeaderedScreen {
    QVBoxLayout* column = nullptr;
    CfdHeader* header = nullptr;
    QFrame* card = nullptr;
    QVBoxLayout* inside = nullptr;  // the card's own column
};
CfdHeaderedScreen cfdHeaderedScreen(QWidget* screen, const std::optional<CfdCardLayout>& card = std::nullopt);

// A screen laid out for its size: it keeps the last state, shows it, and
// lays itself out again when the state comes or its size changes.
class CfdSizedScreen : public CfdScreenView {
    Q_OBJECT
public:
    using CfdScreenView::CfdScreenView;
    void setState(const CustomerDisplayStatePtr& state) final;

protected:
    // What follows the state alone, before the layout.
    virtual void showState(const CustomerDisplayState&) {}
    // Lays the screen out for its size; `stateChanged` after a new state.
    virtual void refit(bool stateChanged) = 0;
    void resizeEvent(QResizeEvent* event) override;
    const CustomerDisplayStatePtr& state() const { return state_; }

private:
    CustomerDisplayStatePtr state_;
};

// The colour `t` of the way from one to the other (t within 0..1).
QColor cfdMix(const QColor& from, const QColor& to, double t);

// A value between 0 and 1 moved over a time, each step handed to `step`;
// one animation kept for every change of what it drives.
class CfdFade : public QVariantAnimation {
public:
    CfdFade(QObject* owner, int ms, std::function<void(double)> step);
    // From `from` to `to`: over the time when `animate`, else at once.
    void moveTo(double from, double to, bool animate);
    // A move under way ends at its end value now.
    void finish();

protected:
    void updateCurrentValue(const QVariant& value) override;

private:
    std::function<void(double)> step_;
};

// A ring turning while something loads: an open arc painted at the angle a
// looping animation moves, one turn a second. It turns only while shown, so
// a hidden ring costs nothing; once stopped it stays still for good (its
// screen is being replaced).
class CfdSpinnerRing : public QWidget {
    Q_OBJECT
public:
    CfdSpinnerRing(int size, const QColor& colour, QWidget* parent);
    QVariantAnimation* turn() const { return turn_; }
    // Where the arc starts, in degrees clockwise from twelve o'clock.
    double angle() const { return angle_; }
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* turn_ = nullptr;
    QColor colour_;
    double angle_ = 0;
    bool stopped_ = false;
};

// The icon of a payment kind.
struct CfdPaymentIcons {
    // The drawing's name among the shared icons ("cash_icon").
    static QString iconName(PaymentMethodKey key);
    static QImage icon(PaymentMethodKey key, const QColor& colour, int size);
};

}  // namespace rodi
