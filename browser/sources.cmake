# The rules of the page copy and the favourites need Qt Core only.
list(APPEND CORE_SOURCES
  browser/favoris.cpp
  browser/pagecopy.cpp
  browser/pageimport.cpp
)

# The dialogs that place an imported page need no web engine.
list(APPEND GUI_SOURCES
  browser/associercandidature.cpp
  browser/importchoice.cpp
  browser/importdialog.cpp
  browser/importercomme.cpp
)

# The browser page and the page conversion: the only code that links Qt
# WebEngine, built into the module Modules/Navigateur.so.
list(APPEND BROWSER_SOURCES
  browser/ajoutfavori.cpp
  browser/conversion.cpp
  browser/fetcher.cpp
  browser/html2pdf.cpp
  browser/module.cpp
  browser/navigateur.cpp
  browser/renderer.cpp
)
