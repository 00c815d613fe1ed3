#pragma once

// The few building blocks the cart option pages share: the full-width main
// button (disabled look included), a white rounded section and a page's own
// title bar with a back control.

#include <functional>

#include <QString>

#include "zt_core/utils/validation/text_input_formatter.h"

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace rodi::cart_options {

QPushButton* mainButton(const QString& text, const QString& objectName, QWidget* parent);
// A white rounded card; its layout is the returned widget's QVBoxLayout.
QWidget* section(const QString& objectName, QWidget* parent);
QVBoxLayout* sectionLayout(QWidget* section);
// Title and, when `withBack`, a back control that closes the page's route.
QWidget* titleBar(const QString& title, bool withBack, QWidget* page);
QLabel* heading(const QString& text, QWidget* parent);

// Runs the field's input rules on what the user types, as asked at each edit;
// a refused edit puts the text before it back. Text the program puts in (an
// on-screen keypad, a normalising step) passes no rule: a QValidator would
// refuse that too, since QLineEdit validates setText as well.
void bindInputRules(QLineEdit* field, std::function<zt_core::InputFormatters()> rules);

// A scrolling area added to `outer` with the rest of its height; its
// content's column (16 margins, 12 apart) is returned for the page to fill.
QVBoxLayout* addScrollingBody(QVBoxLayout* outer, QWidget* page);
// Where a page's messages go: its navigator, else its window.
QWidget* screenOf(QWidget* page);

// Empties a layout that a page fills anew on each state: its widgets are
// hidden at once and deleted later (a signal of one may still be running),
// those of the rows laid out inside it too.
void clearLayout(QLayout* layout);

}  // namespace rodi::cart_options
