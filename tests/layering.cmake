# The libraries of the program run one way: core <- report <- gui <- shell,
# and the browser module uses gui, report and core. A file may include only
# the headers of its own library and of those below it; core code includes
# no Qt header but Qt Core's; the report engine includes nothing of the
# program; nothing outside shell/ includes shell/.
# Run as: cmake -DSOURCE_DIR=<root> -DQTCORE_DIR=<QtCore include dir> -P layering.cmake

# Each file's library, from the lists every folder keeps of its files.
set(CORE_SOURCES)
set(GUI_SOURCES)
set(SHELL_SOURCES)
set(BROWSER_SOURCES)
foreach(dir store platform shell applications directory reports browser)
  if(EXISTS ${SOURCE_DIR}/${dir}/sources.cmake)
    include(${SOURCE_DIR}/${dir}/sources.cmake)
  endif()
endforeach()
set(rank_core 0)
set(rank_report 1)
set(rank_gui 2)
set(rank_shell 3)
set(rank_browser 3)
foreach(lib CORE GUI SHELL BROWSER)
  string(TOLOWER ${lib} name)
  foreach(f ${${lib}_SOURCES})
    string(REGEX REPLACE "\\.cpp$" "" stem ${f})
    set(layer_${stem} ${name})
  endforeach()
endforeach()
file(GLOB report_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/platform/report/*.cpp
  ${SOURCE_DIR}/platform/report/*.h)
foreach(f ${report_files})
  string(REGEX REPLACE "\\.(cpp|h)$" "" stem ${f})
  set(layer_${stem} report)
endforeach()

# A header without a source of its own belongs to the lowest library of
# its folder: the data layer's to core, the shared windows' to gui. The
# browser module's entry (browser/module.h) is what the shell knows of it.
function(layer_of file out)
  string(REGEX REPLACE "\\.(cpp|h)$" "" stem ${file})
  if(file STREQUAL "browser/module.h")
    set(${out} gui PARENT_SCOPE)
  elseif(DEFINED layer_${stem})
    set(${out} ${layer_${stem}} PARENT_SCOPE)
  elseif(stem MATCHES "^store/")
    set(${out} core PARENT_SCOPE)
  elseif(stem MATCHES "^shell/")
    set(${out} shell PARENT_SCOPE)
  elseif(stem MATCHES "^browser/")
    set(${out} browser PARENT_SCOPE)
  else()
    set(${out} gui PARENT_SCOPE)
  endif()
endfunction()

file(GLOB qtcore_headers RELATIVE ${QTCORE_DIR} ${QTCORE_DIR}/Q*)
set(offenders)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/store/*.h ${SOURCE_DIR}/store/*.cpp
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp
  ${SOURCE_DIR}/shell/*.h ${SOURCE_DIR}/shell/*.cpp
  ${SOURCE_DIR}/applications/*.h ${SOURCE_DIR}/applications/*.cpp
  ${SOURCE_DIR}/directory/*.h ${SOURCE_DIR}/directory/*.cpp
  ${SOURCE_DIR}/reports/*.h ${SOURCE_DIR}/reports/*.cpp
  ${SOURCE_DIR}/browser/*.h ${SOURCE_DIR}/browser/*.cpp)
foreach(f ${files})
  layer_of(${f} mine)
  file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    if(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      if(NOT header MATCHES "/" OR header MATCHES "\\.moc$")
        continue()
      endif()
      layer_of(${header} theirs)
      if(mine STREQUAL "report" AND NOT theirs STREQUAL "report")
        list(APPEND offenders "${f} (report engine) includes ${header} (${theirs})")
      elseif(rank_${theirs} GREATER rank_${mine}
             OR (mine STREQUAL "browser" AND theirs STREQUAL "shell")
             OR (mine STREQUAL "shell" AND theirs STREQUAL "browser"))
        list(APPEND offenders "${f} (${mine}) includes ${header} (${theirs})")
      endif()
    elseif(mine STREQUAL "core" AND line MATCHES "include[ \t]*<(Q[A-Za-z]+)>")
      list(FIND qtcore_headers ${CMAKE_MATCH_1} found)
      if(found EQUAL -1)
        list(APPEND offenders "${f} (core) includes <${CMAKE_MATCH_1}>, not a Qt Core header")
      endif()
    elseif(NOT mine STREQUAL "browser" AND line MATCHES "include[ \t]*<(QtWebEngine[A-Za-z]*/)?(QWebEngine[A-Za-z]*)>")
      list(APPEND offenders "${f} (${mine}) includes <${CMAKE_MATCH_2}>: only the browser uses the web engine")
    endif()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n  " list "${offenders}")
  message(FATAL_ERROR "These includes go against the libraries' order:\n  ${list}")
endif()
list(LENGTH files count)
message(STATUS "${count} files checked: every include follows the libraries' order")
