/*
 * Builds the shared parts of the cart option pages as free functions. The widget makers give each
 * new widget a parent, which owns it, so a page only has to place the result in a layout. section
 * and sectionLayout work as a pair: the first installs a column on the card and the second finds
 * it again. bindInputRules ties its handlers to the field's lifetime, and clearLayout empties a
 * layout in place so that the page can fill the same one again.
 */
#include "rodi/app/ui/common/cart_option_widgets.h"

#include <algorithm>
#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"

namespace rodi::cart_options {

QPushButton* mainButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(48);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0090F0; color: white; border: none; border-radius: 12px; font-size: 16px;"
        " font-weight: 600; padding: 10px 16px; }"
        " QPushButton:disabled { background: #D0D5DD; color: #667085; }"));
    return button;
}

QWidget* section(const QString& objectName, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object, so the white fill and round corners do not spread to the
    // widgets placed inside the card.
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 12px; }").arg(objectName));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    return card;
}

// Gives null when the widget has no layout or one of another type; the widget itself must not be
// null.
QVBoxLayout* sectionLayout(QWidget* section) { return qobject_cast<QVBoxLayout*>(section->layout()); }

QWidget* titleBar(const QString& title, bool withBack, QWidget* page) {
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("cartOptionTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#cartOptionTitleBar { background: white; }"));
    bar->setMinimumHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    if (withBack) {
        auto* back = new QPushButton(QStringLiteral("←"), bar);
        back->setObjectName(QStringLiteral("cartOptionBack"));
        back->setFlat(true);
        back->setCursor(Qt::PointingHandCursor);
        // The click closes the route of `page`, not of the bar, and does nothing once the page is
        // gone.
        QPointer<QWidget> target(page);
        QObject::connect(back, &QPushButton::clicked, bar, [target] { if (target) zt_core::AppNavigator::pop(target); });
        row->addWidget(back);
    }
    auto* label = new QLabel(title, bar);
    label->setObjectName(QStringLiteral("cartOptionTitle"));
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #1D1D1F;"));
    row->addWidget(label, 1);
    return bar;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: #344054;"));
    return label;
}

void bindInputRules(QLineEdit* field, std::function<zt_core::InputFormatters()> rules) {
    // Shared by both handlers: the text before the current edit. QLineEdit sends textEdited ahead
    // of textChanged, so the rules still find the old text here.
    auto last = std::make_shared<QString>(field->text());
    // The field's own text, not the signal's: a rule may have replaced it
    // while the edit's signals were still going out.
    QObject::connect(field, &QLineEdit::textChanged, field, [field, last] { *last = field->text(); });
    // setText does not send textEdited, so putting the result back cannot start this handler
    // again.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, last, rules](const QString& edited) {
        const int cursor = field->cursorPosition();
        const auto before = zt_core::TextEditingValue::collapsed(*last, static_cast<int>(last->size()));
        const auto result =
            zt_core::applyInputFormatters(rules(), before, zt_core::TextEditingValue::collapsed(edited, cursor));
        if (result.text == edited) return;
        field->setText(result.text);
        // setText leaves the cursor at the end, so it is put back where the rules want it, held
        // within the text: an extent of 7 in a text of 5 becomes 5.
        field->setCursorPosition(std::clamp(result.selectionExtent, 0, static_cast<int>(result.text.size())));
    });
}

QVBoxLayout* addScrollingBody(QVBoxLayout* outer, QWidget* page) {
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    // The column is already installed on the content here, as QScrollArea needs for a layout to be
    // taken into account.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    return body;
}

QWidget* screenOf(QWidget* page) {
    zt_core::Navigator* navigator = zt_core::Navigator::of(page);
    return navigator ? static_cast<QWidget*>(navigator) : page->window();
}

void clearLayout(QLayout* layout) {
    // Taking the first item each time moves the rest up, so the loop ends when takeAt finds
    // nothing. Deleting an item frees the layout's entry, spacers included, but never a widget,
    // which is why widgets are handled apart.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // A row laid out inside: its widgets belong to the page, not to it.
        if (QLayout* inner = item->layout()) clearLayout(inner);
        delete item;
    }
}

}  // namespace rodi::cart_options
