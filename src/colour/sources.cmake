list(APPEND CORE_SOURCES
  src/colour/hex_colour.cpp src/colour/hex_colour.h
  src/colour/colour_table.cpp src/colour/colour_table.h
  src/colour/default_colours.cpp src/colour/default_colours.h
  src/colour/theme_colours.cpp src/colour/theme_colours.h
  src/colour/tag_style.h
)
