list(APPEND CORE_SOURCES
  src/view/character_count.cpp src/view/character_count.h
  src/view/content_width.cpp src/view/content_width.h
  src/view/font_zoom.cpp src/view/font_zoom.h
  src/view/status_text.cpp src/view/status_text.h
  src/view/unchanged_words.cpp src/view/unchanged_words.h
  src/view/wheel_accumulator.cpp src/view/wheel_accumulator.h
)
list(APPEND UI_SOURCES
  src/view/line_number_gutter.cpp src/view/line_number_gutter.h
  src/view/line_repaint_layout.cpp src/view/line_repaint_layout.h
  src/view/kept_glyphs.cpp src/view/kept_glyphs.h
  src/view/status_bar.cpp src/view/status_bar.h
  src/view/text_area.cpp src/view/text_area.h
  src/view/widget_colours.cpp src/view/widget_colours.h
  src/view/wrap_white_space.cpp src/view/wrap_white_space.h
)
