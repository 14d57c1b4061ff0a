list(APPEND CORE_SOURCES
  src/files/atomic_file_writer.cpp src/files/atomic_file_writer.h
  src/files/background_call.h
  src/files/backward_slice_decoder.cpp src/files/backward_slice_decoder.h
  src/files/blank_text.cpp src/files/blank_text.h
  src/files/document_encoder.cpp src/files/document_encoder.h
  src/files/document_loader.cpp src/files/document_loader.h
  src/files/bounded_file_reader.cpp src/files/bounded_file_reader.h
  src/files/byte_size_text.cpp src/files/byte_size_text.h
  src/files/chunked_utf8_decoder.cpp src/files/chunked_utf8_decoder.h
  src/files/command_line.cpp src/files/command_line.h
  src/files/fd_io.cpp src/files/fd_io.h
  src/files/loaded_text_step.cpp src/files/loaded_text_step.h
  src/files/file_backup.cpp src/files/file_backup.h
  src/files/file_messages.cpp src/files/file_messages.h
  src/files/file_metadata.cpp src/files/file_metadata.h
  src/files/file_types.cpp src/files/file_types.h
  src/files/in_place_file_writer.cpp src/files/in_place_file_writer.h
  src/files/rename_replacement.cpp src/files/rename_replacement.h
  src/files/save_target.cpp src/files/save_target.h
  src/files/system_error.cpp src/files/system_error.h
  src/files/text_file_reader.cpp src/files/text_file_reader.h
  src/files/text_file_writer.cpp src/files/text_file_writer.h
  src/files/text_slices.cpp src/files/text_slices.h
  src/files/unique_fd.cpp src/files/unique_fd.h
  src/files/utf8_check.cpp src/files/utf8_check.h
  src/files/utf8_chunks.cpp src/files/utf8_chunks.h
)
list(APPEND UI_SOURCES
  src/files/busy_progress.cpp src/files/busy_progress.h
  src/files/input_block.cpp src/files/input_block.h
)
# The version the command line reports is the project's.
set_source_files_properties(src/files/command_line.cpp PROPERTIES
  COMPILE_DEFINITIONS HEKIKEN_VERSION="${PROJECT_VERSION}")
