// The entry of the browser module.

#include "browser/module.h"
#include "browser/ajoutfavori.h"
#include "browser/html2pdf.h"
#include "browser/navigateur.h"

// Resolved by name when the main window loads the module; extern "C" keeps the symbol unmangled,
// so the lookup with kMakeBrowserPageSymbol finds it.
extern "C" Q_DECL_EXPORT BrowserPage* orvaldis_make_browser_page(const BrowserContext& context,
                                                                 QWidget* parent)
{
    auto* conversion = new THTML2PDF(*context.state, context.dialogParent);
    auto* favori = new TAjoutFavori(*context.state, context.dialogParent);
    auto* page = new TNavigateur(*context.state, *context.frame, *conversion, *favori, parent);
    // The handler is only connected when the context carries one, because calling an empty
    // std::function throws.
    if (context.importChoice)
        QObject::connect(page, &TNavigateur::importChoiceRequested, page, context.importChoice);
    return page;
}
