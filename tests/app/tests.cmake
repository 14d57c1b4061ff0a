hekiken_add_test(app/tst_main_menus UI)
hekiken_add_test(app/tst_startup UI)
hekiken_add_test(app/tst_command_line_open UI)
hekiken_add_test(app/tst_app_icon_files CORE)
hekiken_add_test(app/tst_raster_only CORE)
hekiken_add_test(app/tst_session_only_settings UI)
hekiken_add_test(app/tst_bindings UI)
hekiken_add_test(app/tst_application_keys UI)
hekiken_add_test(app/tst_highlighting UI)
hekiken_add_test(app/tst_qt_japanese_texts UI)
hekiken_add_test(app/tst_input_method UI)
add_test(NAME app/command_line_program
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/check_command_line.sh $<TARGET_FILE:hekiken>)
hekiken_add_test(app/tst_allocator_settings CORE)
hekiken_add_test(app/tst_file_size_signal CORE)
add_test(NAME app/file_size_signal_program
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/check_file_size_signal.sh $<TARGET_FILE:hekiken>)
add_test(NAME app/huge_pages_restart
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/check_huge_pages.sh $<TARGET_FILE:hekiken>)
