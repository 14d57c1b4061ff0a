# The search engine and what it needs of a document.
list(APPEND CORE_SOURCES
  src/search/search_match.h
  src/search/search_engine.cpp src/search/search_engine.h
  src/search/replacement_edits.cpp src/search/replacement_edits.h
  src/search/document_span.cpp src/search/document_span.h
  src/search/line_target.cpp src/search/line_target.h
)
# The search-and-replace window and the go-to-line window.
list(APPEND UI_SOURCES
  src/search/search_window.cpp src/search/search_window.h
  src/search/goto_line_window.cpp src/search/goto_line_window.h
  src/search/text_widths.cpp src/search/text_widths.h
)
