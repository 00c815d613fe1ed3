#pragma once

namespace zt_widgets {

// The desktop's shared OpenGL context, which the embedded browser and the
// camera preview draw through. The browser engine makes it while the
// application object is constructed, as soon as its library is loaded; on a
// till without a graphics card that is the software renderer's start (about
// 60 ms and some thirty threads) before the first frame, for pages most starts
// never open.
//
// deferSharedGraphicsContext(), called before the QApplication, puts a context
// not yet made in its place, so the engine leaves its start alone;
// ensureSharedGraphicsContext() makes the real one before the first browser
// page or camera preview. Without a deferral the second does nothing: the
// engine made the context itself, as before.
void deferSharedGraphicsContext();
void ensureSharedGraphicsContext();

}  // namespace zt_widgets
