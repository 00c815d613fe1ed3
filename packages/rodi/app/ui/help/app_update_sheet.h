#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace rodi {

class AppUpdateCubit;

// The update sheet over the help page's update holder: every state of the
// holder with its actions ("Later" and "Update Now" for an offer, "OK",
// "Close" and "Retry"). The close control (and Escape) is there except while
// checking or downloading; closing resets the holder, whose running flow goes
// on. The sheet does not own the holder.
class AppUpdateSheet : public QWidget {
    Q_OBJECT
public:
    explicit AppUpdateSheet(AppUpdateCubit* cubit, QWidget* parent = nullptr);

    AppUpdateCubit* cubit() const { return cubit_; }
    bool releaseNotesExpanded() const { return expanded_; }
    bool closable() const;
    // Closes the sheet and resets the holder.
    void close();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onStateChanged();
    void scheduleRebuild();
    void rebuild();
    void fillBody(QVBoxLayout* body);
    void fillBar(QHBoxLayout* bar);
    void retryCheck();
    void focusMainAction();

    QPointer<AppUpdateCubit> cubit_;
    bool expanded_ = false;
    bool rebuildPending_ = false;
    QWidget* closeControl_ = nullptr;
    QWidget* closeSpace_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* bar_ = nullptr;
};

// The determinate ring of the download with the percentage in its centre.
class UpdateProgressRing : public QWidget {
    Q_OBJECT
public:
    explicit UpdateProgressRing(double fraction, QWidget* parent = nullptr);
    double fraction() const { return fraction_; }
    QSize sizeHint() const override { return {132, 132}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_;
};

}  // namespace rodi
