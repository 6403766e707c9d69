#pragma once
// What the program asks of the browser module: the "Navigateur" page. The
// module (Modules/Navigateur.so beside the program) is the only code that
// links the web engine; the main window opens it the first time that page is
// shown, so that a session that does not browse never loads the web engine
// nor an OpenGL driver. This header needs no web engine.

#include <QWidget>
#include <functional>

class FrameServices;
class ProgramState;

// The page as the main window sees it.
class BrowserPage : public QWidget
{
public:
    using QWidget::QWidget;
    // The page comes on screen, or leaves it for another page.
    virtual void TabSheet3Show() = 0;
    virtual void TabSheet3Hide() = 0;
};

// What the page is made with. Its dialogs (the conversion, the favourite's
// name) belong to `dialogParent`, the main window.
struct BrowserContext {
    ProgramState* state = nullptr;
    FrameServices* frame = nullptr;
    QWidget* dialogParent = nullptr;
    // A page was made into a PDF for an application: where it goes is asked next.
    std::function<void()> importChoice;
};

// The module's one entry: makes the page inside `parent`.
using MakeBrowserPage = BrowserPage* (*)(const BrowserContext& context, QWidget* parent);
inline constexpr const char* kMakeBrowserPageSymbol = "orvaldis_make_browser_page";

extern "C" BrowserPage* orvaldis_make_browser_page(const BrowserContext& context, QWidget* parent);
