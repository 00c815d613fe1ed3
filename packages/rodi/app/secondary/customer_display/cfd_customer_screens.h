#pragma once

// The screens on which the customer checks what the cashier enters: the
// customer form mirrored field by field with the consent the operator ticks,
// and the loyalty balance with the points redeemed now. Nothing on them takes
// input; the customer's texts are shown as plain text only.

#include <optional>

#include <QFrame>
#include <QWidget>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace rodi {

// The white card of the form and loyalty screens: a scroller filling the
// card, its content's column, and the heading (the icon beside the title and
// the line under it) that every size class sizes again.
struct CfdCustomerCard {
    QScrollArea* scroll = nullptr;
    QVBoxLayout* column = nullptr;
    QLabel* icon = nullptr;
    QString iconName;
    QLabel* title = nullptr;
    QLabel* line = nullptr;
    QWidget* content() const;
    void fit(const CfdCustomerSizes& sizes) const;
};
CfdCustomerCard cfdCustomerCard(QFrame* card, QVBoxLayout* inside, const char* scrollName, const QString& icon,
                                const QString& title, const QString& line);

// One mirrored field: its caption above a box with an icon and the value, or
// "Awaiting input…" while it is empty.
class CfdFieldMirror : public QWidget {
    Q_OBJECT
public:
    CfdFieldMirror(const QString& caption, const QString& icon, QWidget* parent);
    void setValue(const QString& value);
    // The caption, the value and the box at the size class's sizes.
    void fit(const CfdCustomerSizes& sizes);
    // What the box shows.
    QString shown() const;
    bool filled() const { return filled_; }
    // The indigo dot of a filled field: shown, and how opaque it is now (it
    // fades in over 220 ms when the field fills on a shown screen).
    bool dotShown() const;
    double dotOpacity() const { return dotOpacity_; }
    CfdFade* dotFade() const { return dotFade_; }
    // Ends the fade where it was going.
    void settle();

private:
    QLabel* caption_ = nullptr;
    QFrame* box_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    QLabel* icon_ = nullptr;
    QString iconName_;
    int valueSize_ = 20;
    int iconSize_ = 24;
    CfdElidedLabel* value_ = nullptr;
    QWidget* dot_ = nullptr;
    CfdFade* dotFade_ = nullptr;
    double dotOpacity_ = 0;
    bool filled_ = false;
    bool first_ = true;
};

// The consent the operator ticks. On a shown screen the row's colours move
// between grey and indigo over 220 ms and the tick fades over 160 ms; a
// screen coming up shows the consent as it is at once.
class CfdConsentRow : public QFrame {
    Q_OBJECT
public:
    explicit CfdConsentRow(QWidget* parent);
    void setConsent(bool checked, const QString& storeName);
    void fit(const CfdCustomerSizes& sizes);
    bool checked() const { return checked_; }
    QString text() const;
    // 0 the unticked grey, 1 the ticked indigo, between while it changes.
    double tint() const { return tint_; }
    double tickOpacity() const { return tick_; }
    CfdFade* tintAnimation() const { return tintMove_; }
    CfdFade* tickAnimation() const { return tickFade_; }
    // Ends both changes where they were going.
    void settle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* row_ = nullptr;
    QWidget* box_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    CfdFade* tintMove_ = nullptr;
    CfdFade* tickFade_ = nullptr;
    double tint_ = 0;
    double tick_ = 0;
    bool checked_ = false;
};

class CfdCustomerFormScreen : public CfdSizedScreen {
    Q_OBJECT
public:
    explicit CfdCustomerFormScreen(QWidget* parent);
    void dispose() override;
    CfdHeader* header() const { return header_; }
    CfdFieldMirror* nameField() const { return name_; }
    CfdFieldMirror* phoneField() const { return phone_; }
    CfdConsentRow* consent() const { return consent_; }
    QScrollArea* scroller() const { return card_.scroll; }

protected:
    void showState(const CustomerDisplayState& state) override;
    void refit(bool stateChanged) override;

private:
    CfdHeader* header_ = nullptr;
    CfdCustomerCard card_;
    std::optional<CfdSizeClass> fittedFor_;
    CfdFieldMirror* name_ = nullptr;
    CfdFieldMirror* phone_ = nullptr;
    CfdConsentRow* consent_ = nullptr;
};

class CfdLoyaltyScreen : public CfdSizedScreen {
    Q_OBJECT
public:
    explicit CfdLoyaltyScreen(QWidget* parent);
    void dispose() override;
    CfdHeader* header() const { return header_; }
    bool loading() const { return !loadingBlock_->isHidden(); }
    CfdSpinnerRing* spinner() const { return spinner_; }
    QString points() const;
    // Empty while hidden.
    QString scheme() const;
    QString rate() const;
    QString redeeming() const;
    // Why the balance could not be had; empty unless it is shown.
    QString error() const;
    QScrollArea* scroller() const { return card_.scroll; }

protected:
    void showState(const CustomerDisplayState& state) override;
    void refit(bool stateChanged) override;

private:
    CfdHeader* header_ = nullptr;
    CfdCustomerCard card_;
    std::optional<CfdSizeClass> fittedFor_;
    QWidget* loadingBlock_ = nullptr;
    CfdSpinnerRing* spinner_ = nullptr;
    QLabel* wait_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* balance_ = nullptr;
    QVBoxLayout* balanceColumn_ = nullptr;
    QVBoxLayout* availableColumn_ = nullptr;
    QLabel* pointsLabel_ = nullptr;
    QLabel* points_ = nullptr;
    QWidget* schemeBlock_ = nullptr;
    QLabel* scheme_ = nullptr;
    QLabel* rate_ = nullptr;
    QWidget* redeemBlock_ = nullptr;
    QHBoxLayout* redeemRow_ = nullptr;
    QLabel* redeemIcon_ = nullptr;
    QLabel* redeemLabel_ = nullptr;
    QLabel* redeem_ = nullptr;
};

}  // namespace rodi
