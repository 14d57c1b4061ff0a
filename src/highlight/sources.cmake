list(APPEND CORE_SOURCES
  src/highlight/code_points.cpp src/highlight/code_points.h
)
list(APPEND CORE_SOURCES
  src/highlight/tag_table.cpp src/highlight/tag_table.h
  src/highlight/text_classes.cpp src/highlight/text_classes.h
  src/highlight/fullwidth_runs.cpp src/highlight/fullwidth_runs.h
  src/highlight/whitespace_marks.cpp src/highlight/whitespace_marks.h
)
