#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "zt_auth/session/session_cubit.h"

class QSvgRenderer;

namespace rodi {

// The page of "/": the brand's splash picture on the brand colour. When it is
// first shown it asks the session's state holder to validate the stored
// session and moves the router to where the answer says; a token renewal that
// fails while it is shown opens the session-expired dialog.
class EntryPoint : public QWidget {
    Q_OBJECT
public:
    explicit EntryPoint(QWidget* parent = nullptr);
    ~EntryPoint() override;

    // What the picture is drawn from: "svg", "raster", or "logo" when the
    // configured picture cannot be loaded (the core text logo then stands in).
    QString pictureKind() const { return pictureKind_; }
    // The resource path of the configured picture of the current layout.
    QString picturePath() const { return picturePath_; }

    // The reaction to one state of the session's state holder.
    void listenState(const zt_auth::SessionState& state);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture of the layout the page has now (large from 1200 wide).
    void choosePicture();
    void showSessionExpired(const QString& message);

    bool started_ = false;
    QColor background_;
    bool large_ = false;
    bool chosen_ = false;
    QString pictureKind_;
    QString picturePath_;
    bool raster_ = false;  // a raster picture that can be read
    QSvgRenderer* svg_ = nullptr;
};

// The state's name, as the developer log shows it.
QString sessionStateName(const zt_auth::SessionState& state);

}  // namespace rodi
