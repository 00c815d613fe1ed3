#pragma once

#include <QString>
#include <QWidget>

namespace rodi {

// The page of a screen that is not in this build yet: it names the screen
// and says so, so a route or window never shows a blank page.
class NotBuiltPage : public QWidget {
    Q_OBJECT
public:
    NotBuiltPage(const QString& title, const QString& note, QWidget* parent = nullptr);

    QString title() const { return title_; }

private:
    QString title_;
};

// A page that shows only a centred progress indicator.
QWidget* makeProgressPage(const QString& objectName);

}  // namespace rodi
