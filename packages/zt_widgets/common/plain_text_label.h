#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zt_widgets {

// A label styled by a style sheet whose text is always plain text: names and
// messages from the back office, a file or a peer are never read as markup.
// Named when a name is given.
QLabel* plainStyledLabel(const QString& text, const QString& style, QWidget* parent, const QString& objectName = {});

}  // namespace zt_widgets
