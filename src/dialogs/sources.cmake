list(APPEND CORE_SOURCES
  src/dialogs/colour_page_definition.cpp src/dialogs/colour_page_definition.h
  src/dialogs/colour_tables_of.h
  src/dialogs/colour_form_check.cpp src/dialogs/colour_form_check.h
  src/dialogs/sample_colour.cpp src/dialogs/sample_colour.h
)
# The colour settings dialog, its pages and the pickers of its rows.
list(APPEND UI_SOURCES
  src/dialogs/character_width.cpp src/dialogs/character_width.h
  src/dialogs/colour_swatch.cpp src/dialogs/colour_swatch.h
  src/dialogs/colour_entry.cpp src/dialogs/colour_entry.h
  src/dialogs/palette_button.cpp src/dialogs/palette_button.h
  src/dialogs/palette_popup.cpp src/dialogs/palette_popup.h
  src/dialogs/colour_pickers.cpp src/dialogs/colour_pickers.h
  src/dialogs/colour_settings_page.cpp src/dialogs/colour_settings_page.h
  src/dialogs/colour_settings_dialog.cpp src/dialogs/colour_settings_dialog.h
)
