list(APPEND CORE_SOURCES
  src/files/file_types.cpp src/files/file_types.h
  src/files/system_error.cpp src/files/system_error.h
  src/files/text_file_reader.cpp src/files/text_file_reader.h
  src/files/text_file_writer.cpp src/files/text_file_writer.h
)
