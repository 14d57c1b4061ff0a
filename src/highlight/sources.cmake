list(APPEND CORE_SOURCES
  src/highlight/tag_table.cpp src/highlight/tag_table.h
  src/highlight/tag_names.cpp src/highlight/tag_names.h
  src/highlight/text_classes.cpp src/highlight/text_classes.h
  src/highlight/fullwidth_runs.cpp src/highlight/fullwidth_runs.h
  src/highlight/whitespace_marks.cpp src/highlight/whitespace_marks.h
)
# Lexer service on KSyntaxHighlighting.
list(APPEND CORE_SOURCES
  src/highlight/token_category.cpp src/highlight/token_category.h
  src/highlight/token_type_registry.cpp src/highlight/token_type_registry.h
  src/highlight/line_highlighter.cpp src/highlight/line_highlighter.h
  src/highlight/state_layout.cpp src/highlight/state_layout.h
  src/highlight/recent_states.cpp src/highlight/recent_states.h
  src/highlight/line_state.cpp src/highlight/line_state.h
  src/highlight/line_state_table.cpp src/highlight/line_state_table.h
  src/highlight/line_transitions.cpp src/highlight/line_transitions.h
  src/highlight/lexer.cpp src/highlight/lexer.h
  src/highlight/language_modes.cpp src/highlight/language_modes.h
  src/highlight/lexer_service.cpp src/highlight/lexer_service.h
)
# The incremental highlighter and the formats it lays.
list(APPEND CORE_SOURCES
  src/highlight/line_formatter.cpp src/highlight/line_formatter.h
  src/highlight/highlight_layer.cpp src/highlight/highlight_layer.h
  src/highlight/syntax_layer.cpp src/highlight/syntax_layer.h
  src/highlight/mark_layer.cpp src/highlight/mark_layer.h
  src/highlight/fullwidth_layer.cpp src/highlight/fullwidth_layer.h
  src/highlight/whitespace_layer.cpp src/highlight/whitespace_layer.h
  src/highlight/moving_ranges.cpp src/highlight/moving_ranges.h
  src/highlight/moving_range_layer.cpp src/highlight/moving_range_layer.h
  src/highlight/syntax_tags.cpp src/highlight/syntax_tags.h
  src/highlight/colour_refresh.cpp src/highlight/colour_refresh.h
  src/highlight/line_data.h
  src/highlight/formatted_lines.cpp src/highlight/formatted_lines.h
  src/highlight/buffer_highlighter.cpp src/highlight/buffer_highlighter.h
  src/highlight/selection_overlay.cpp src/highlight/selection_overlay.h
  src/highlight/preedit_formats.cpp src/highlight/preedit_formats.h
)
