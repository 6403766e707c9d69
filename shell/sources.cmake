list(APPEND CORE_SOURCES
  shell/version.cpp
)
# The windows that compose the program: only the executable and the tests
# that start the whole program link them.
list(APPEND SHELL_SOURCES
  shell/application.cpp
  shell/apropos.cpp
  shell/browserloader.cpp
  shell/formgeneral.cpp
  shell/langmodule.cpp
  shell/mdiparent.cpp
  shell/personnalisation.cpp
  shell/singleinstance.cpp
  shell/splash.cpp
)
