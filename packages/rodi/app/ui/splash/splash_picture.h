#pragma once

#include <QPixmap>
#include <QString>

namespace rodi {

// The splash's raster picture, scaled to the height it is drawn at. Decoding
// it (a full-screen PNG) and scaling it took the first frame's longest share
// of the program's own start, so preload() does both on a worker while the
// start-up opens the database and builds the window; scaled() takes that
// result when it is of the same picture, and otherwise decodes as before.
// The picture as read is kept until release(), so a new height is scaled from
// it without reading it again, and each height once, not at every paint. GUI
// thread only.
class SplashPicture {
public:
    // Starts the decode of `resourcePath`, scaled to `height` (none: as it is).
    static void preload(const QString& resourcePath, int height);
    // The picture at `resourcePath` scaled to `height` (smoothly, the width
    // keeping the ratio); a null pixmap when it cannot be read.
    static QPixmap scaled(const QString& resourcePath, int height);
    // Lets go of the picture as read and its scaled copy (the splash is gone).
    static void release();
};

// The splash picture of the program's own app configuration, preloaded for the
// height of a window opened on the primary screen. Failures leave the splash
// to decode its picture itself.
void preloadProgramSplashPicture();

}  // namespace rodi
