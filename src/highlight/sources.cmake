list(APPEND CORE_SOURCES
  src/highlight/code_points.cpp src/highlight/code_points.h
)
# Lexer service on KSyntaxHighlighting.
list(APPEND CORE_SOURCES
  src/highlight/token_category.cpp src/highlight/token_category.h
  src/highlight/token_type_registry.cpp src/highlight/token_type_registry.h
  src/highlight/line_highlighter.cpp src/highlight/line_highlighter.h
  src/highlight/lexer.cpp src/highlight/lexer.h
  src/highlight/lexer_service.cpp src/highlight/lexer_service.h
)
