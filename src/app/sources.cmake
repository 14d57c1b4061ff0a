list(APPEND CORE_SOURCES
  src/app/app_icon.cpp src/app/app_icon.h
)
# TextEditor's operations are defined in the folder of their subsystem; they
# are all listed here, with the shell.
list(APPEND UI_SOURCES
  src/app/dialogs.h
  src/app/qt_dialogs.cpp src/app/qt_dialogs.h
  src/app/menu_builder.cpp src/app/menu_builder.h
  src/app/text_area.cpp src/app/text_area.h
  src/app/text_editor.cpp src/app/text_editor.h
  src/app/text_editor_lifecycle.cpp
  src/colour/text_editor_theme.cpp
  src/highlight/text_editor_highlight.cpp
  src/files/text_editor_files.cpp
  src/view/text_editor_view.cpp
  src/editing/text_editor_editing.cpp
  src/search/text_editor_search.cpp
  src/dialogs/text_editor_colour_settings.cpp
)
