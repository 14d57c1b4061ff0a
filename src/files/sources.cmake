list(APPEND CORE_SOURCES
  src/files/blank_text.cpp src/files/blank_text.h
  src/files/document_loader.cpp src/files/document_loader.h
  src/files/file_types.cpp src/files/file_types.h
  src/files/system_error.cpp src/files/system_error.h
  src/files/text_file_reader.cpp src/files/text_file_reader.h
  src/files/text_file_writer.cpp src/files/text_file_writer.h
  src/files/text_slices.cpp src/files/text_slices.h
)
list(APPEND UI_SOURCES
  src/files/busy_progress.cpp src/files/busy_progress.h
)
