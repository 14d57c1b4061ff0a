# Line-range commands, auto-indent and trailing white space: pure logic in
# the core; the input prompt is a widget.
list(APPEND CORE_SOURCES
  src/editing/auto_indent.cpp src/editing/auto_indent.h
  src/editing/line_edits.cpp src/editing/line_edits.h
  src/editing/line_range.cpp src/editing/line_range.h
  src/editing/line_views.cpp src/editing/line_views.h
  src/editing/line_transforms.cpp src/editing/line_transforms.h
  src/editing/range_rewriter.cpp src/editing/range_rewriter.h
  src/editing/trailing_white_space.cpp src/editing/trailing_white_space.h
)
list(APPEND UI_SOURCES
  src/editing/input_prompt.cpp src/editing/input_prompt.h
)
