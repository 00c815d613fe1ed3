// The entry of the browser page's module (libzt_web_page_module.so), which the
// program loads at its first web page: zt_widgets' makeWebPage() resolves it.
#include "zt_widgets/web/common_web_view.h"

extern "C" Q_DECL_EXPORT zt_widgets::WebPageMaker zt_web_page_maker() { return &zt_widgets::makeCommonWebView; }
