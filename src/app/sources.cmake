list(APPEND UI_SOURCES
  src/app/dialogs.h
  src/app/qt_dialogs.cpp src/app/qt_dialogs.h
)
