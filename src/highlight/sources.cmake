list(APPEND CORE_SOURCES
  src/highlight/code_points.cpp src/highlight/code_points.h
)
