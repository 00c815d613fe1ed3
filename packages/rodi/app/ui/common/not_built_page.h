#pragma once

#include <QString>
#include <QWidget>

namespace rodi {

// The page of a screen that is not in this build yet: it names the screen
// and says so, so a route or window never shows a blank page. Opened over
// another page, its back arrow and Escape return there.
class NotBuiltPage : public QWidget {
    Q_OBJECT
public:
    NotBuiltPage(const QString& title, const QString& note, QWidget* parent = nullptr);

    QString title() const { return title_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Whether a page or sheet lies under this one to return to.
    bool canGoBack() const;

    QString title_;
    QWidget* backBar_ = nullptr;
};

// A page that shows only a centred progress indicator.
QWidget* makeProgressPage(const QString& objectName);

}  // namespace rodi
