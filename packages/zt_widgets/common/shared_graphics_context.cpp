#include "zt_widgets/common/shared_graphics_context.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// QtGui's own setter of the shared context (exported, declared in its private
// headers); the getter is public as QOpenGLContext::globalShareContext().
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace zt_widgets {

namespace {

QOpenGLContext*& placeholder() {
    static QOpenGLContext* context = nullptr;
    return context;
}

void deleteSharedContext() {
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
    if (shared != placeholder()) delete shared;
    delete placeholder();
    placeholder() = nullptr;
}

}  // namespace

void deferSharedGraphicsContext() {
    if (QCoreApplication::instance() || placeholder()) return;
    // What the engine would set before making its context: the pages' own
    // contexts share with the one made later.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    placeholder() = new QOpenGLContext;
    qt_gl_set_global_share_context(placeholder());
    qAddPostRoutine(deleteSharedContext);
}

void ensureSharedGraphicsContext() {
    if (!placeholder() || QOpenGLContext::globalShareContext() != placeholder()) return;
    // As the engine makes it: the default format, on the primary screen.
    auto* shared = new QOpenGLContext;
    shared->setFormat(QSurfaceFormat::defaultFormat());
    shared->setScreen(QGuiApplication::primaryScreen());
    shared->create();
    qt_gl_set_global_share_context(shared);
}

}  // namespace zt_widgets
