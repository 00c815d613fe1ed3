#pragma once

#include <vector>

#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/help/video_guide.h"

class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace rodi {

class ThumbnailLoader;
class VideoGuideLoader;

// One video: its thumbnail across the top (a drawn placeholder while it
// loads or when it cannot), the title below in at most three lines. Enter,
// Space or a tap opens it.
class VideoCard : public QWidget {
    Q_OBJECT
public:
    VideoCard(const VideoItem& video, ThumbnailLoader* thumbnails, QWidget* parent = nullptr);
    const VideoItem& video() const { return video_; }
    bool hasThumbnail() const { return hasThumbnail_; }

signals:
    void opened(const QString& videoId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setPicture(const QPixmap& picture);
    void layoutPicture();
    VideoItem video_;
    QLabel* picture_;
    QLabel* title_;
    QPixmap source_;
    bool hasThumbnail_ = false;
};

// "Video Guide": the guide playlists, each a grid of its videos, newest
// first; a card hands the watch page to the system's opener. Opened under
// "/video-guide".
class VideoGuidePage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context);
    explicit VideoGuidePage(QWidget* parent = nullptr);
    // Ends a load still running first, while every part of the page is here.
    ~VideoGuidePage() override;

    bool loading() const { return loading_; }
    const VideoPlaylists& playlists() const { return playlists_; }
    const VideoGuideResult& result() const { return result_; }
    std::vector<VideoCard*> cards() const;
    // The cards a row holds at the page's width: five on large windows, two otherwise.
    int columns() const;

    // The heading's product name and the sentence under it.
    static QString productHeading(bool rodiApp);
    static QString productLine(bool rodiApp);

    void openVideo(const QString& videoId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> loadVideos();
    void render();
    void layoutCards();

    VideoPlaylists playlists_;
    VideoGuideResult result_;
    bool loading_ = false;
    bool closing_ = false;
    QString watchHost_;
    VideoGuideLoader* loader_ = nullptr;
    ThumbnailLoader* thumbnails_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* spinner_ = nullptr;
    QLabel* message_ = nullptr;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* sections_ = nullptr;
    std::vector<QGridLayout*> grids_;
    std::vector<std::vector<VideoCard*>> gridCards_;
    int laidOutColumns_ = 0;
};

}  // namespace rodi
