/*
 * Turns typed text into a list of addresses shown as chips and mirrors that list into a line edit
 * the caller owns. A commit or removal changes emails_ first, then writes the joined text out,
 * then rebuilds every chip from the list. Text set from the caller's side takes the opposite path:
 * it is parsed into emails_ and the chips are rebuilt, with nothing written back. The syncing_
 * flag keeps the first path from setting off the second.
 */
#include "zt_widgets/textfields/multi_email_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include "zt_core/theme/text_styles.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/flow_layout.h"

namespace zt_widgets {

namespace {
// A chip's address: whole where the chip has room for it, else cut with an
// ellipsis (the whole address in its tooltip), so a long address never runs
// its chip and remove control past the box. text() stays the address.
class ChipAddress : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override {
        // A plain QLabel asks for its full text width as its minimum, which would stop the layout
        // from narrowing the chip. Three ellipsis widths let it shrink while leaving something to
        // draw.
        return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) * 3, QLabel::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Measured against the same contentsRect that paintEvent elides to, so the tooltip is
        // there just when the drawn address is cut.
        const bool cut = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
        setToolTip(cut ? text() : QString());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        // Cutting in the middle keeps both the start of the address and the end of its domain in
        // sight.
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }
};

// Holds the chips: none is wider than the holder (the flow would run a long
// address's chip and its remove control past the box).
class ChipsHolder : public QWidget {
public:
    using QWidget::QWidget;
    // A width of 0 or less would squeeze the chip away, so it lifts the limit instead.
    static void fit(QWidget* chip, int width) { chip->setMaximumWidth(width > 0 ? width : QWIDGETSIZE_MAX); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Chips wrapping onto another row change only the height; the limits depend on the width
        // alone, so that case is skipped.
        if (event->oldSize().width() == width()) return;
        // Matching on the name leaves out chips that rebuildChips has already renamed and that
        // only await deletion.
        for (QWidget* chip : findChildren<QWidget*>(QStringLiteral("emailChip"), Qt::FindDirectChildrenOnly)) {
            fit(chip, width());
        }
    }
};
}  // namespace

MultiEmailTextField::MultiEmailTextField(QLineEdit* external, const QString& label, const QString& info,
                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("multiEmailField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = new QLabel(label, this);
    caption->setTextFormat(Qt::PlainText);
    applyTextStyle(caption, zt_core::TextStyle{QColor(0xFF737491u), 500, 12});
    // The hint sits beside the caption, not in the box: the chips take the
    // box's whole width, so two addresses share a row in a 500 px sheet.
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->addWidget(caption);
    captionRow->addStretch(1);
    column->addLayout(captionRow);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("multiEmailBox"));
    box->setStyleSheet(QStringLiteral("#multiEmailBox { border: 1px solid #D1D5DB; border-radius: 8px; background: white; }"));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(8, 6, 8, 6);
    chips_ = new ChipsHolder(box);
    new FlowLayout(chips_, 6);
    boxRow->addWidget(chips_, 1);
    auto* infoButton = new QPushButton(QStringLiteral("i"), this);
    infoButton->setObjectName(QStringLiteral("multiEmailInfo"));
    infoButton->setFixedSize(20, 20);
    infoButton->setToolTip(info);
    infoButton->setStyleSheet(QStringLiteral("QPushButton { border: 1.5px solid #161747; border-radius: 10px; color: #161747; "
                                             "font-weight: 700; background: transparent; }"));
    // A click shows the tooltip at once, at the button's lower edge: 20 is its fixed height.
    connect(infoButton, &QPushButton::clicked, infoButton,
            [infoButton, info] { QToolTip::showText(infoButton->mapToGlobal(QPoint(0, 20)), info, infoButton); });
    captionRow->addWidget(infoButton, 0, Qt::AlignVCenter);
    column->addWidget(box);

    input_ = new QLineEdit(chips_);
    input_->setObjectName(QStringLiteral("multiEmailInput"));
    input_->setFrame(false);
    input_->setMinimumWidth(120);
    input_->setMaximumWidth(360);
    input_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText);
    input_->setStyleSheet(QStringLiteral("QLineEdit { color: #737491; font-size: 12px; font-weight: 500; background: transparent; }"));
    // textEdited fires for the user's edits only, so the clear() calls in this class do not
    // re-enter onInputEdited.
    connect(input_, &QLineEdit::textEdited, this, &MultiEmailTextField::onInputEdited);
    connect(input_, &QLineEdit::returnPressed, this, [this] { commitEmail(input_->text()); });

    errorLine_ = new QLabel(this);
    errorLine_->setObjectName(QStringLiteral("multiEmailError"));
    errorLine_->setTextFormat(Qt::PlainText);
    applyTextStyle(errorLine_, zt_core::TextStyle{QColor(0xFFEF4444u), 400, 12});
    errorLine_->hide();
    column->addWidget(errorLine_);

    // Comes last, because reading the external text rebuilds the chips, which needs chips_, its
    // layout and input_ in place.
    setExternal(external);
}

QStringList MultiEmailTextField::parseEmails(const QString& text) {
    QStringList out;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) out << trimmed;
    }
    return out;
}

void MultiEmailTextField::setExternal(QLineEdit* external) {
    // Passing the current editor again must not connect it a second time.
    if (external_ == external) return;
    // Cuts just the links from the old editor to this field; the caller's own connections on it
    // stay.
    if (external_) disconnect(external_, nullptr, this, nullptr);
    external_ = external;
    if (external_) {
        connect(external_, &QLineEdit::textChanged, this, [this] {
            // syncExternal's own setText lands here too; the chips are rebuilt after it anyway, so
            // it is ignored.
            if (!syncing_) parseExternal();
        });
    }
    parseExternal();
}

void MultiEmailTextField::parseExternal() {
    // The external text is left as the caller wrote it, spaces included, until the next commit or
    // removal writes the joined form.
    emails_ = external_ ? parseEmails(external_->text()) : QStringList();
    rebuildChips();
}

void MultiEmailTextField::syncExternal() {
    if (!external_) return;
    // setText emits textChanged before it returns, so the flag has to cover the whole call. The
    // caller's other listeners still hear the change.
    syncing_ = true;
    external_->setText(emails_.join(QLatin1Char(',')));
    external_->setCursorPosition(int(external_->text().size()));
    syncing_ = false;
}

std::optional<QString> MultiEmailTextField::validate() const {
    const QString pending = input_->text().trimmed();
    // An empty box passes even when there are no chips, so a form that requires an address must
    // check emails() itself.
    if (pending.isEmpty()) return std::nullopt;
    return zt_core::FormValidator::validateEmail(pending, true);
}

void MultiEmailTextField::commitEmail(const QString& text) {
    const QString email = text.trimmed();
    if (email.isEmpty()) return;
    // Refused text changes neither the list nor the box: after Enter it stays there to be
    // corrected.
    if (auto invalid = zt_core::FormValidator::validateEmail(email, true)) {
        showError(invalid);
        return;
    }
    if (!emails_.contains(email, Qt::CaseInsensitive)) emails_ << email;
    input_->clear();
    showError(std::nullopt);
    syncExternal();
    rebuildChips();
}

void MultiEmailTextField::removeEmail(const QString& email) {
    // Takes out the first exact match only, so of two equal chips read from external text one
    // remains.
    emails_.removeOne(email);
    showError(std::nullopt);
    syncExternal();
    rebuildChips();
    input_->setFocus();
}

void MultiEmailTextField::onInputEdited(const QString& text) {
    // Typing removes a shown message; a commit below may set a new one.
    if (error_) showError(std::nullopt);
    if (text.isEmpty()) return;
    const QChar last = text.back();
    if (last != QLatin1Char(',') && last != QLatin1Char(';')) return;
    // Only the last character is tested: the text before it is one candidate.
    const QString candidate = text.chopped(1).trimmed();
    // The candidate is copied before the box is cleared. Unlike after Enter, the box is then empty
    // even if commitEmail refuses the candidate.
    input_->clear();
    if (!candidate.isEmpty()) commitEmail(candidate);
}

void MultiEmailTextField::showError(std::optional<QString> error) {
    error_ = std::move(error);
    errorLine_->setText(error_.value_or(QString()));
    errorLine_->setVisible(bool(error_));
}

void MultiEmailTextField::rebuildChips() {
    QLayout* flow = chips_->layout();
    // Taken out here and added again at the end, so that the box follows the last chip.
    flow->removeWidget(input_);
    for (QWidget* chip : chips_->findChildren<QWidget*>(QStringLiteral("emailChip"), Qt::FindDirectChildrenOnly)) {
        flow->removeWidget(chip);
        // Deletion has to wait: removeEmail runs inside the clicked signal of a button in one of
        // these chips, and its email argument lives in that button's connection.
        chip->deleteLater();
        // Until it is really deleted the old chip is still a child of chips_; the new name keeps
        // later searches for "emailChip" from finding it.
        chip->setObjectName(QStringLiteral("emailChipGone"));
    }
    for (const QString& email : emails_) {
        auto* chip = new QFrame(chips_);
        chip->setObjectName(QStringLiteral("emailChip"));
        chip->setStyleSheet(QStringLiteral("#emailChip { background: #F2F9FA; border: 0.5px solid #D1D5DB; border-radius: 8px; }"));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(8, 2, 4, 2);
        row->setSpacing(4);
        auto* text = new ChipAddress(chip);
        text->setObjectName(QStringLiteral("emailChipText"));
        text->setTextFormat(Qt::PlainText);
        text->setText(email);
        // The address reads at the size it was typed in the box.
        text->setStyleSheet(QStringLiteral("color: #161747; font-size: 12px; font-weight: 400; background: transparent;"));
        row->addWidget(text, 1);
        auto* cross = new QPushButton(QStringLiteral("×"), chip);
        cross->setObjectName(QStringLiteral("emailChipRemove"));
        cross->setFixedSize(16, 16);
        cross->setStyleSheet(QStringLiteral("QPushButton { border: none; color: #737491; background: transparent; }"));
        // The address is captured by value, since the loop's reference points into emails_, which
        // changes later.
        connect(cross, &QPushButton::clicked, this, [this, email] { removeEmail(email); });
        row->addWidget(cross);
        // The holder applies limits only when its width changes, so a chip made in between needs
        // its limit now.
        ChipsHolder::fit(chip, chips_->width());
        flow->addWidget(chip);
        // A child made under a visible parent does not become visible with it.
        chip->show();
    }
    flow->addWidget(input_);
    input_->show();
    // The number of rows may have changed, so the cached layout is dropped and the parent layout
    // is asked to measure the holder again.
    flow->invalidate();
    chips_->updateGeometry();
}

}  // namespace zt_widgets

#include "moc_multi_email_field.cpp"
