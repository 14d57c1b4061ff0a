# Small helpers every folder may use.
list(APPEND CORE_SOURCES
  src/text/code_points.cpp src/text/code_points.h
  src/text/dialogs.h
  src/text/plain_text.cpp src/text/plain_text.h
  src/text/whole_number.cpp src/text/whole_number.h
)
