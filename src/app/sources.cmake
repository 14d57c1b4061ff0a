list(APPEND CORE_SOURCES
  src/app/allocator_settings.cpp src/app/allocator_settings.h
  src/app/app_icon.cpp src/app/app_icon.h
  src/app/file_size_signal.cpp src/app/file_size_signal.h
  src/app/qt_japanese_texts.cpp src/app/qt_japanese_texts.h
  src/app/raster_only.cpp src/app/raster_only.h
  src/app/session_only_settings.cpp src/app/session_only_settings.h
)
# TextEditor: the shell, and one page of orchestration per subsystem.
list(APPEND UI_SOURCES
  src/app/qt_dialogs.cpp src/app/qt_dialogs.h
  src/app/main_window_icon.cpp src/app/main_window_icon.h
  src/app/application_keys.cpp src/app/application_keys.h
  src/app/menu_bar_style.cpp src/app/menu_bar_style.h
  src/app/menu_builder.cpp src/app/menu_builder.h
  src/app/text_editor.cpp src/app/text_editor.h
  src/app/text_editor_lifecycle.cpp
  src/app/text_editor_theme.cpp
  src/app/text_editor_highlight.cpp
  src/app/text_editor_files.cpp
  src/app/text_editor_view.cpp
  src/app/text_editor_editing.cpp
  src/app/text_editor_search.cpp
  src/app/text_editor_colour_settings.cpp
)
